#include "run/file_name_list.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/ascii.h"
#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

// A list line holds the short name, a tab, a path of up to 255 characters and the line feed.
constexpr size_t kListLineMax = 311;

// The list being written, per table.
std::array<std::unique_ptr<platform::AtomicFile>, 2>& OpenLists() {
  static std::array<std::unique_ptr<platform::AtomicFile>, 2> lists;
  return lists;
}

// Any non-zero filler selects slot 1, which keeps the index inside the two-slot array and agrees
// with the choice FileNameListName makes.
size_t Index(int filler) { return filler ? 1 : 0; }

// The file concerned with the cause of its failure: "<file>: <reason>".
std::string WithCause(std::string_view file) {
  const int error = errno ? errno : EIO;
  return std::string(file) + ": " + std::strerror(error);
}

bool ListFolder(std::string& folder) {
  return suite::SysPath().NstGetRegistryCharStrValue("File Path", "FMS_DATA", folder) != 0;
}

}  // namespace

const char* FileNameListName(int filler) {
  return filler ? "FileNameListFiller.txt" : "FileNameList.txt";
}

int OpenCreateFileNameList(int filler) {
  const char* name = FileNameListName(filler);
  std::string folder;
  if (!ListFolder(folder)) {
    suite::wfcermsg("Cannot find FMS_DATA in registry to create file", name);
    return 0;
  }
  const std::string path = folder + name;
  auto list = std::make_unique<platform::AtomicFile>();
  if (!list->Begin(path, true)) {
    suite::wfcermsg("Unable to open", WithCause(path));
    return 0;
  }
  if (!list->file().WriteText(Format("%03d\n", 0))) {
    suite::wfcermsg("Unable to write", WithCause(name));
    list->Abandon();
    return 0;
  }
  OpenLists()[Index(filler)] = std::move(list);
  return 1;
}

int WriteFileNameList(std::string_view shortName, std::string_view longName, int filler) {
  auto& list = OpenLists()[Index(filler)];
  const char* name = FileNameListName(filler);
  if (!list) {
    suite::wfcermsg("Unable to write", name);
    return 0;
  }
  const std::string line = std::string(shortName) + '\t' + std::string(longName) + '\n';
  if (!list->file().WriteText(line)) {
    suite::wfcermsg("Unable to write", WithCause(name));
    return 0;
  }
  return 1;
}

int CloseCreateFileNameList(int count, int filler) {
  std::unique_ptr<platform::AtomicFile> list = std::move(OpenLists()[Index(filler)]);
  const char* name = FileNameListName(filler);
  if (!list) {
    suite::wfcermsg("Unable to write", name);
    return 0;
  }
  if (!list->file().Seek(0, SEEK_SET)) {
    suite::wfcermsg("Unable to seek", WithCause(name));
    list->Abandon();
    return 0;
  }
  if (!list->file().WriteText(Format("%03d\n", count)) || !list->Commit()) {
    suite::wfcermsg("Unable to write", WithCause(name));
    list->Abandon();
    return 0;
  }
  return 1;
}

int WriteFileNameListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             int filler) {
  for (const auto& [shortName, longName] : entries) {
    if (!WriteFileNameList(shortName, longName, filler)) {
      OpenLists()[Index(filler)].reset();  // reported once; the previous list stays
      return 0;
    }
  }
  // Taking the count from the vector keeps it equal to the rows written; an empty vector gives
  // "000" and no rows.
  return CloseCreateFileNameList(static_cast<int>(entries.size()), filler);
}

FileNameListEntries ReadFileNameList(int filler) {
  FileNameListEntries list;
  const char* name = FileNameListName(filler);
  std::string folder;
  if (!ListFolder(folder)) {
    suite::wfcermsg("Cannot find FMS_DATA in registry to create file path", name);
    return list;
  }
  const std::string path = folder + name;
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    suite::wfcermsg("Unable to open", path);
    suite::wfcermsg("Unable to open", name);
    return list;
  }
  std::string line;
  if (!file.GetLine(line, kListLineMax + 1)) {
    suite::wfcermsg("Unable to read", name);
    return list;
  }
  list.readable = true;
  while (file.GetLine(line, kListLineMax + 1)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      list.endsInLineWithoutTab = true;
      break;
    }
    // The last character is taken for the line feed, whether or not the line has one.
    std::string longName = line.substr(tab + 1);
    if (!longName.empty()) longName.pop_back();
    list.entries.emplace_back(line.substr(0, tab), std::move(longName));
  }
  return list;
}

int FindFullName(const FileNameListEntries& list, std::string_view shortName, int filler,
                 std::string& out) {
  if (!list.readable) return 0;
  for (const auto& [entryShort, entryLong] : list.entries) {
    if (EqualsNoCase(entryShort, shortName)) {
      out = entryLong;
      return 1;
    }
  }
  const char* name = FileNameListName(filler);
  if (list.endsInLineWithoutTab) {
    suite::wfcermsg("Illegal file format found (no tab) in", name);
    return 0;
  }
  suite::wfcermsg("Unable to find target file name in", name);
  suite::wfcermsg("GetFullName - fail to find FullName for", shortName);
  return 0;
}

int GetFullName(std::string_view shortName, int filler, std::string& out) {
  return FindFullName(ReadFileNameList(filler), shortName, filler, out);
}

int ListOfShortName(std::string_view baseName, int filler) {
  // "~N12" gives 0 and "~F12" gives 1; a lone "~" or a lower-case letter falls through to the
  // caller's choice.
  const char kind = baseName.size() > 1 ? baseName[1] : '\0';
  if (kind == 'N') return 0;
  if (kind == 'F') return 1;
  return filler;
}

std::string_view WorkBaseName(std::string_view workName) {
  size_t cut = workName.rfind('\\');
  if (cut == std::string_view::npos) cut = workName.rfind(':');
  if (cut == std::string_view::npos) return {};
  return workName.substr(cut + 1);
}

int LongNameLookup::GetLongFileName(std::string_view workName, std::string& out, int filler) {
  if (workName.find_first_of("\\:") == std::string_view::npos) {
    ui::CurrentUi().Message("Error: Internal Error \n GetLongFileName 1");
    return 0;
  }
  const std::string_view base = WorkBaseName(workName);
  if (base.empty() || base[0] != '~') {
    out = std::string(workName);
    return 1;
  }
  const int list = ListOfShortName(base, filler);
  std::optional<FileNameListEntries>& entries = lists_[list ? 1 : 0];
  if (!entries) entries = ReadFileNameList(list);
  std::string longName = "NoData";
  if (!FindFullName(*entries, base, list, longName)) {
    out = std::string(workName);
    return 0;
  }
  out = longName;
  return 1;
}

int GetLongFileName(std::string_view workName, std::string& out, int filler) {
  LongNameLookup lookup;
  return lookup.GetLongFileName(workName, out, filler);
}

}  // namespace talmiro::run
