// The file name lists FileNameList.txt (regular) and FileNameListFiller.txt (filler) in the
// FMS_DATA folder: line 1 the entry count "%03d", then "short name\tlong name\n" per row. They
// map the short work names the engines see back to the parts' real paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talmiro::run {

// "FileNameList.txt" or "FileNameListFiller.txt".
const char* FileNameListName(int filler);

// Writing a list: create it with the count 000, append one line per row, then rewrite the
// count. The list replaces the previous one only when it was closed whole. Each returns 1, or
// 0 after its message ("Unable to open", "Unable to write", "Unable to seek" ...).
int OpenCreateFileNameList(int filler);
int WriteFileNameList(std::string_view shortName, std::string_view longName, int filler);
int CloseCreateFileNameList(int count, int filler);
// After OpenCreateFileNameList: one line per (short name, long name) and the close. 1 when the
// list was written whole; 0 when a line or the close failed (the previous list then stays,
// and the caller must not take it for the new one).
int WriteFileNameListEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             int filler);

// A file name list read whole: its entries up to the first line without a tab.
struct FileNameListEntries {
  bool readable = false;  // false: the list could not be opened or its count line read
  bool endsInLineWithoutTab = false;
  std::vector<std::pair<std::string, std::string>> entries;  // short name, long name
};
// Reads the list of `filler`; a list that cannot be read is reported ("Unable to open" ...).
FileNameListEntries ReadFileNameList(int filler);
// The long name of a short name in a list read whole, reported as GetFullName reports it.
int FindFullName(const FileNameListEntries& list, std::string_view shortName, int filler,
                 std::string& out);

// The long name of a short name in the list of `filler`: the text after the tab without its
// last character (the line feed). 1 found; 0 with its message when the list cannot be read,
// a line has no tab or no line matches.
int GetFullName(std::string_view shortName, int filler, std::string& out);

// The real path of a work name: a base name (after the last '\', else the last ':') that
// begins with '~' is looked up in the list its second letter names ('N' regular, 'F' filler,
// else `filler`); any other name is its own path. 1 / 0; on failure out is the work name.
int GetLongFileName(std::string_view workName, std::string& out, int filler);

// GetLongFileName for many work names: each list is read (and a list that cannot be read is
// reported) once.
class LongNameLookup {
 public:
  int GetLongFileName(std::string_view workName, std::string& out, int filler);

 private:
  std::optional<FileNameListEntries> lists_[2];
};

// The text after the last '\' of a work name, else after its last ':'; empty when it has
// neither.
std::string_view WorkBaseName(std::string_view workName);

// The list a "~" base name belongs to: its second character 'N' or 'F', else `filler`.
int ListOfShortName(std::string_view baseName, int filler);

}  // namespace talmiro::run
