/*
 * Turns DOS path texts into host paths and back, using a map from drive letters to host roots and
 * a remembered folder per drive. Parse does the purely textual part, choosing the drive and
 * applying the current folder, "." and ".."; FullPath prints its result, while Resolve carries it
 * on to the host. Resolve tries the exact spelling first and turns to the folder listings only
 * after a miss. ChangeFolder and SetCurrentDrive also go through Resolve, and move the host
 * working folder before they record the new state. A drive must be mapped before a path on it
 * parses.
 */
#include "platform/dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/ascii.h"
#include "platform/folder_listings.h"
#include "platform/host_text.h"

namespace talmiro::platform {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string JoinHost(const std::string& root, const std::string& name) {
  if (!root.empty() && root.back() == '/') return root + name;
  return root + "/" + name;
}

// Looks the resolved host path up once for the caller.
void StatInto(HostPath& result) {
  result.exists = ::stat(result.host.c_str(), &result.info) == 0;
  // errno means something only after a failed stat, so a success stores 0 instead of a stale
  // value.
  result.statError = result.exists ? 0 : errno;
}

std::string NormaliseHostFolder(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

std::vector<std::string> SplitDosComponents(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end so that the last component is closed like the others; doubled or
  // trailing separators add nothing.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\\' || text[i] == '/') {
      if (i > start) parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Only Z: is mapped at first while the current drive is C:, so a path without a letter fails with
// ENODEV until C: is mapped.
DosFileSystem::DosFileSystem() { drives_['Z'] = "/"; }
// Defined here because the unique_ptr needs the complete FolderListings type to delete it.
DosFileSystem::~DosFileSystem() = default;

int DosFileSystem::folderScans() const { return listings_ ? listings_->scans() : 0; }

void DosFileSystem::MapDrive(char letter, std::string hostRoot) {
  const char drive = AsciiUpper(letter);
  drives_[drive] = NormaliseHostFolder(std::move(hostRoot));
  // The remembered folder belonged to the old root, so the drive starts again at its root.
  currentFolders_.erase(drive);
}

void DosFileSystem::UnmapAll() {
  drives_.clear();
  currentFolders_.clear();
}

std::optional<std::string> DosFileSystem::DriveRoot(char letter) const {
  auto it = drives_.find(AsciiUpper(letter));
  if (it == drives_.end()) return std::nullopt;
  return it->second;
}

// With A\B current on C:, "c:..\X" starts from {A, B} and ends as {A, X}. The components are a
// copy, so the remembered folder stays as it was.
bool DosFileSystem::Parse(std::string_view dosPath, Parsed& parsed, int& error,
                          std::string* reason) const {
  std::string_view rest = dosPath;
  parsed.drive = currentDrive_;
  if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
    parsed.drive = AsciiUpper(rest[0]);
    rest.remove_prefix(2);
  }
  if (!drives_.count(parsed.drive)) {
    error = ENODEV;
    if (reason) *reason = std::string("drive ") + parsed.drive + ": is not mapped";
    return false;
  }
  parsed.components.clear();
  const bool rooted = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  if (!rooted) {
    auto it = currentFolders_.find(parsed.drive);
    if (it != currentFolders_.end()) parsed.components = it->second;
  }
  for (std::string& part : SplitDosComponents(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      // Climbing above the root is an error here, not silently ignored as in HostToDos.
      if (parsed.components.empty()) {
        error = ENOENT;
        if (reason) *reason = std::string(dosPath) + " leaves the root of drive " + parsed.drive + ":";
        return false;
      }
      parsed.components.pop_back();
      continue;
    }
    parsed.components.push_back(std::move(part));
  }
  return true;
}

bool DosFileSystem::FullPath(std::string_view dosPath, std::string& out, int& error,
                             std::string* reason) const {
  Parsed parsed;
  if (!Parse(dosPath, parsed, error, reason)) return false;
  out.assign(1, parsed.drive);
  out += ":\\";
  for (size_t i = 0; i < parsed.components.size(); ++i) {
    if (i) out += '\\';
    out += parsed.components[i];
  }
  error = 0;
  return true;
}

HostPath DosFileSystem::Resolve(std::string_view dosPath) const {
  HostPath result;
  Parsed parsed;
  if (!Parse(dosPath, parsed, result.error, &result.reason)) return result;
  const std::string& root = drives_.at(parsed.drive);

  // Fast path: the components as given already name an existing entry.
  std::string exact = root;
  // A Latin-1 byte takes at most two bytes in UTF-8.
  exact.reserve(root.size() + dosPath.size() * 2 + 1);
  for (const std::string& part : parsed.components) {
    if (exact.empty() || exact.back() != '/') exact += '/';
    AppendLatin1AsUtf8(part, exact);
  }
  result.host = exact;
  StatInto(result);
  // A drive root has no component to search for, so it is returned even when its stat failed.
  if (parsed.components.empty() || result.exists) return result;

  // A new name in a folder given in its stored case, the common miss: only the last
  // component is looked for. The stat of each folder reached vouches for its listing.
  std::string host = root;
  struct stat folder {};
  bool folderKnown = false;
  // While `host` is the exact text, each next component is looked at on the host; past the
  // first name found in another case, the folder's listing tells whether the exact name exists.
  bool asGiven = true;
  // Lets the loop below skip a second stat of the parent that has just failed.
  std::string missing;  // a path known not to exist
  size_t i = 0;
  const size_t last = parsed.components.size() - 1;
  if (last > 0) {
    std::string parent = exact.substr(0, exact.size() - Latin1ToUtf8(parsed.components[last]).size() - 1);
    if (::stat(parent.c_str(), &folder) == 0) {
      host = std::move(parent);
      folderKnown = true;
      i = last;
    } else {
      missing = std::move(parent);
    }
  }
  // Made on the first miss, which is why the member is mutable: exact hits never need it.
  if (!listings_) listings_ = std::make_unique<FolderListings>();
  listings_->Drain();
  for (; i < parsed.components.size(); ++i) {
    if (asGiven) {
      std::string next = JoinHost(host, Latin1ToUtf8(parsed.components[i]));
      struct stat found;
      // The last component is not tried again, since with the text still as given its path is
      // `exact`, whose stat has already failed.
      if (i != last && next != missing && ::stat(next.c_str(), &found) == 0) {
        host = std::move(next);
        folder = found;
        folderKnown = true;
        continue;
      }
    }
    auto match = listings_->FindNoCase(host, parsed.components[i], folderKnown ? &folder : nullptr, !asGiven);
    if (!match) break;
    if (*match != Latin1ToUtf8(parsed.components[i])) asGiven = false;
    host = JoinHost(host, *match);
    // `folder` described the folder just left, so it must not be passed along with the new `host`.
    folderKnown = false;
  }
  // With C: on /srv/c holding only "data", C:\DATA\NEW\X.TXT matches "data", stops at NEW and
  // becomes /srv/c/data/NEW/X.TXT.
  for (; i < parsed.components.size(); ++i) host = JoinHost(host, Latin1ToUtf8(parsed.components[i]));
  // Only a name found in another case needs a look of its own.
  if (host != exact) {
    result.host = std::move(host);
    StatInto(result);
  }
  return result;
}

std::string DosFileSystem::HostToDos(std::string_view hostPath) const {
  std::string absolute(hostPath);
  if (absolute.empty() || absolute[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) absolute = JoinHost(cwd, absolute);
  }
  // Lexical normalisation of the host path.
  std::vector<std::string> parts;
  for (std::string& part : SplitDosComponents(absolute)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  char bestDrive = 0;
  size_t bestDepth = 0;
  for (const auto& [letter, root] : drives_) {
    const auto rootParts = SplitDosComponents(root);
    if (rootParts.size() > parts.size()) continue;
    bool prefix = true;
    // Whole components are compared, so a root /srv/c does not claim /srv/cat.
    for (size_t i = 0; i < rootParts.size() && prefix; ++i) prefix = rootParts[i] == parts[i];
    if (!prefix) continue;
    // The first test lets a root of depth 0, such as "/", be chosen at all; on equal depth the
    // lower letter stays.
    if (!bestDrive || rootParts.size() > bestDepth) {
      bestDrive = letter;
      bestDepth = rootParts.size();
    }
  }
  if (!bestDrive) {
    bestDrive = 'Z';
    bestDepth = 0;
  }
  std::string dos(1, bestDrive);
  dos += ":\\";
  for (size_t i = bestDepth; i < parts.size(); ++i) {
    if (i > bestDepth) dos += '\\';
    dos += Utf8ToLatin1(parts[i]);
  }
  return dos;
}

std::string DosFileSystem::CurrentFolder(char drive) const {
  const char letter = drive ? AsciiUpper(drive) : currentDrive_;
  std::string out(1, letter);
  out += ":\\";
  auto it = currentFolders_.find(letter);
  if (it == currentFolders_.end()) return out;
  for (size_t i = 0; i < it->second.size(); ++i) {
    if (i) out += '\\';
    out += it->second[i];
  }
  return out;
}

bool DosFileSystem::ChangeFolder(std::string_view dosPath) {
  Parsed parsed;
  int error = 0;
  if (!Parse(dosPath, parsed, error, nullptr)) {
    errno = error;
    return false;
  }
  std::string full(1, parsed.drive);
  full += ":\\";
  for (size_t i = 0; i < parsed.components.size(); ++i) {
    if (i) full += '\\';
    full += parsed.components[i];
  }
  const HostPath host = Resolve(full);
  struct stat st;
  if (!host.ok() || ::stat(host.host.c_str(), &st) != 0) {
    errno = host.ok() ? errno : host.error;
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  // Done before the assignment, so a failed chdir leaves the remembered folder alone. For another
  // drive the folder is only remembered, and SetCurrentDrive enters it later.
  if (parsed.drive == currentDrive_ && ::chdir(host.host.c_str()) != 0) return false;
  currentFolders_[parsed.drive] = std::move(parsed.components);
  return true;
}

bool DosFileSystem::SetCurrentDrive(char letter) {
  const char drive = AsciiUpper(letter);
  if (!drives_.count(drive)) {
    errno = ENODEV;
    return false;
  }
  // The remembered folder may have vanished since it was set; the current drive then stays
  // unchanged.
  const HostPath host = Resolve(CurrentFolder(drive));
  if (!host.ok() || ::chdir(host.host.c_str()) != 0) {
    if (!host.ok()) errno = host.error;
    return false;
  }
  currentDrive_ = drive;
  return true;
}

DosFileSystem& Dos() {
  static DosFileSystem dos;
  return dos;
}

}  // namespace talmiro::platform
