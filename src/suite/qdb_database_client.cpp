#include "suite/qdb_database_client.h"

#include <algorithm>

#include "base/ascii.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace talmiro::suite {

void QdbDatabaseClient::SetServer(std::string_view server) {
  if (server == server_) return;
  server_ = std::string(server);
  database_.Close();
  listing_.clear();
  chosen_.clear();
}

bool QdbDatabaseClient::Connect() {
  database_.Close();
  listing_.clear();
  chosen_.clear();
  error_.clear();
  if (TrimAscii(server_).empty()) {
    error_ = "No parts database is named.";
    return false;
  }
  if (!database_.Open(TrimAscii(server_), busyMillis_)) {
    error_ = database_.error();
    return false;
  }
  Refresh();
  return true;
}

void QdbDatabaseClient::SetFolders(std::vector<std::string> folders) {
  folders_.clear();
  for (std::string& folder : folders) {
    if (folders_.size() == kQdbMaxFolders) break;
    if (folder.size() > kQdbMaxFolderText) folder.resize(kQdbMaxFolderText);
    folders_.push_back(std::move(folder));
  }
}

std::vector<std::string> QdbDatabaseClient::DatabaseFolders() {
  return database_.IsOpen() ? database_.Folders() : std::vector<std::string>{};
}

void QdbDatabaseClient::SetCurrentFolder(std::string_view folder) {
  currentFolder_ = std::string(folder);
  // The folder goes to the front of the recent ones.
  if (folder.empty()) return;
  std::erase_if(folders_, [&](const std::string& f) { return EqualsNoCase(f, folder); });
  folders_.insert(folders_.begin(), std::string(folder.substr(0, kQdbMaxFolderText)));
  if (folders_.size() > kQdbMaxFolders) folders_.resize(kQdbMaxFolders);
}

void QdbDatabaseClient::Refresh() {
  listing_.clear();
  firstChosenId_ = 0;
  read_.reset();
  listingFailed_ = false;
  if (!database_.IsOpen()) return;
  if (!database_.ListParts(currentFolder_, family_, listing_)) {
    listingFailed_ = true;
    error_ = database_.error();
  }
  // A chosen part stays chosen only while it is listed.
  std::erase_if(chosen_, [&](const QdbListedPart& part) {
    return std::none_of(listing_.begin(), listing_.end(), [&](const QdbListedPart& p) { return p.id == part.id; });
  });
}

int QdbDatabaseClient::Families() const {
  if (listingFailed_) return kQdbFamiliesError;
  if (listing_.empty()) return kQdbNothingToReport;
  int flags = 0;
  for (const QdbListedPart& part : listing_) {
    flags |= part.family == kQdbLaser ? kQdbHasLaser : part.family == kQdbFenora ? kQdbHasFenora : kQdbHasPunch;
  }
  return flags;
}

void QdbDatabaseClient::Choose(const std::vector<int>& listingRows) {
  chosen_.clear();
  for (const int row : listingRows) {
    if (row < 0 || row >= static_cast<int>(listing_.size())) continue;
    const QdbListedPart& part = listing_[static_cast<size_t>(row)];
    if (std::none_of(chosen_.begin(), chosen_.end(), [&](const QdbListedPart& p) { return p.id == part.id; })) {
      chosen_.push_back(part);
    }
  }
  // The comment is the first chosen part's; an operator widening a choice row by row keeps
  // the same first part, which is read once.
  comment_.clear();
  if (chosen_.empty()) return;
  if (firstChosenId_ != chosen_.front().id) {
    QdbPartData data;
    firstChosenId_ = database_.Part(chosen_.front().id, data) ? chosen_.front().id : 0;
    firstChosenComment_ = data.comment;
  }
  if (firstChosenId_ == chosen_.front().id) comment_ = firstChosenComment_;
}

bool QdbDatabaseClient::Chosen(int i, int64_t& id, std::string& name) const {
  if (i < 0 || i >= static_cast<int>(chosen_.size())) return false;
  id = chosen_[static_cast<size_t>(i)].id;
  name = chosen_[static_cast<size_t>(i)].name;
  return true;
}

bool QdbDatabaseClient::MakeLocalCopy(int64_t id, std::string_view folder) {
  QdbPartData data;
  std::string ncd;
  std::string utl;
  if (!database_.IsOpen()) {
    error_ = "Not connected to a parts database.";
    return false;
  }
  if (read_ && read_->id == id) {
    // The part's data was just read, its files with it.
    data = std::move(read_->data);
    ncd = std::move(read_->ncd);
    utl = std::move(read_->utl);
    read_.reset();
  } else if (!database_.Part(id, data, &ncd, &utl)) {
    error_ = database_.error();
    return false;
  }
  if (!IsSafeQdbName(data.name)) {
    error_ = "\"" + data.name + "\" cannot be a file name.";
    return false;
  }
  std::string base(folder);
  if (!base.empty() && base.back() != '\\') base += '\\';
  if (!platform::IsFolder(folder) && !platform::MakeFolders(folder)) {
    error_ = platform::RtlErrorText(folder);
    return false;
  }
  // The copies live only until the load has made its setup sheet from them: a plain write is
  // enough, and a copy that could not be written whole is removed.
  for (const auto& [extension, bytes] : {std::pair{".ncd", &ncd}, std::pair{".utl", &utl}}) {
    const std::string path = base + data.name + extension;
    platform::File file = platform::File::Open(path, "wb");
    bool written = file && file.Write(bytes->data(), bytes->size()) == bytes->size();
    written = file.Close() && written;
    if (!written) {
      error_ = platform::RtlErrorText(path);
      platform::DeleteFile(path);
      return false;
    }
  }
  return true;
}

bool QdbDatabaseClient::PartData(int64_t id, QdbPartData& data) {
  // A load asks for a part's data and then for its local copy: one read gives both, which
  // saves a server a round trip per part.
  read_.reset();
  ReadPart part;
  part.id = id;
  if (database_.IsOpen() && database_.Part(id, part.data, &part.ncd, &part.utl)) {
    data = part.data;
    read_ = std::move(part);
    return true;
  }
  error_ = database_.IsOpen() ? database_.error() : "Not connected to a parts database.";
  return false;
}

std::vector<std::string> QdbDatabaseClient::SpecialTools() {
  return database_.IsOpen() ? database_.SpecialTools() : std::vector<std::string>{};
}

bool QdbDatabaseClient::SpecialToolSpo(std::string_view name, std::string& contents) {
  if (database_.IsOpen() && database_.SpecialToolSpo(name, contents)) return true;
  error_ = database_.IsOpen() ? database_.error() : "Not connected to a parts database.";
  return false;
}

}  // namespace talmiro::suite
