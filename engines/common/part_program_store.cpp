/*
 * Manages part programs as pairs of files, a code file and an optional tool data file, whose paths
 * both derive from one name below the input folder. The class keeps no state: its methods look at
 * the disk anew, so a listing can be out of date as soon as something else changes the folder.
 * Copy and Rename share CheckNewName and handle the code file first, taking that step back if the
 * tool data file fails. Failures come back as text in error, and file errors are worded from
 * errno, so that text must be fetched before another file call.
 */
#include "common/part_program_store.h"

#include <algorithm>
#include <cerrno>

#include "base/ascii.h"
#include "base/format.h"
#include "common/engine_context.h"
#include "common/record_table.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "exchange/nc_file_conversion.h"
#include "config/nesting_mode.h"
#include "patterns/file_name_check.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "records/tool_data_header.h"
#include "ui/recording_ui.h"

namespace talmiro::engines {
namespace {

void ListFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names) {
  platform::Finder finder;
  platform::FindData found;
  const std::string& ext = config::Extensions().codeDot;
  for (bool more = finder.First(folder + "*" + ext, found); more; more = finder.Next(found)) {
    // A folder can match the pattern too, and a name no longer than the extension would leave an
    // empty program name.
    if (found.folder || found.name.size() <= ext.size()) continue;
    names.push_back(prefix + found.name.substr(0, found.name.size() - ext.size()));
  }
}

// The result keeps its trailing backslash, so a name can be appended directly; a path without a
// backslash gives an empty string.
std::string FolderOf(std::string_view path) {
  const size_t at = path.find_last_of('\\');
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

}  // namespace

std::string PartProgramStore::CodePath(const std::string& name) const {
  return config::NsInputPath(name) + config::Extensions().codeDot;
}

std::string PartProgramStore::ToolDataPath(const std::string& name) const {
  return config::NsInputPath(name) + config::Extensions().geometryDot;
}

std::vector<std::string> PartProgramStore::Folders() const {
  std::vector<std::string> folders{""};
  platform::Finder finder;
  platform::FindData found;
  // The name X is only a placeholder: FolderOf cuts it off again and leaves the input folder
  // itself.
  for (bool more = finder.First(FolderOf(config::NsInputPath("X")) + "*", found); more; more = finder.Next(found))
    // Folders beginning with '~' are the system's work folders (work copies of a run).
    if (found.folder && !found.hidden && found.name.front() != '~') folders.push_back(found.name + "\\");
  return folders;
}

std::vector<StoredProgram> PartProgramStore::List() const {
  std::vector<std::string> names;
  const std::string root = FolderOf(config::NsInputPath("X"));
  for (const std::string& folder : Folders()) ListFolder(root + folder, folder, names);
  // Names are compared in upper case with their folder prefix, so programs of one folder stay
  // together and case does not affect the order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ToUpperAscii(a) < ToUpperAscii(b);
  });
  std::vector<StoredProgram> programs;
  for (const std::string& name : names) {
    StoredProgram p;
    p.name = name;
    p.codeSize = platform::FileSize(CodePath(name)).value_or(0);
    tools::ToolDataHeader header;
    platform::File file = platform::File::Open(ToolDataPath(name), "rb");
    // A missing tool data file, or one shorter than the header, leaves toolData false and the
    // other fields at their defaults; the program is still listed.
    if (file && file.ReadExact(header.data(), header.size())) {
      p.toolData = true;
      p.material = header.material();
      p.thickness = header.thickness();
      p.sizeX = header.partSizeX();
      p.sizeY = header.partSizeY();
      p.tools = header.usedToolCount();
    }
    programs.push_back(p);
  }
  return programs;
}

bool PartProgramStore::CheckNewName(const std::string& name, const std::string& to, std::string& error) const {
  if (!platform::Exists(CodePath(name))) return error = "There is no part program " + name + ".", false;
  const std::string base = to.substr(to.find_last_of('\\') == std::string::npos ? 0 : to.find_last_of('\\') + 1);
  if (to.empty() || base.empty()) return error = "Type the new name of the part program.", false;
  if (const char* fault = patterns::FileNameFault(base)) return error = fault, false;
  if (to.find_first_of("/:") != std::string::npos) return error = "A part program is named below the input folder.", false;
  if (platform::Exists(CodePath(to)) || platform::Exists(ToolDataPath(to)))
    return error = "A part program " + to + " exists already.", false;
  return true;
}

bool PartProgramStore::Copy(const std::string& name, const std::string& to, std::string& error) const {
  if (!CheckNewName(name, to, error)) return false;
  if (!platform::CopyFile(CodePath(name), CodePath(to))) return error = FileErrorText(CodePath(to)), false;
  // A program without tool data is copied as its code file alone. If the second copy fails, the
  // new code file is deleted so that no half program remains.
  if (platform::Exists(ToolDataPath(name)) && !platform::CopyFile(ToolDataPath(name), ToolDataPath(to))) {
    error = FileErrorText(ToolDataPath(to));
    platform::DeleteFile(CodePath(to));
    return false;
  }
  return true;
}

bool PartProgramStore::Rename(const std::string& name, const std::string& to, std::string& error) const {
  if (!CheckNewName(name, to, error)) return false;
  if (!platform::RenameFile(CodePath(name), CodePath(to))) return error = FileErrorText(CodePath(name)), false;
  if (platform::Exists(ToolDataPath(name)) && !platform::RenameFile(ToolDataPath(name), ToolDataPath(to))) {
    // The message is taken before the code file is renamed back, as that call could change errno.
    error = FileErrorText(ToolDataPath(name));
    platform::RenameFile(CodePath(to), CodePath(name));
    return false;
  }
  return true;
}

bool PartProgramStore::Delete(const std::string& name, std::string& error) const {
  // A read-only file is refused before either file goes, so a program is never half deleted
  // for it.
  for (const std::string& path : {ToolDataPath(name), CodePath(name)}) {
    if (platform::Exists(path) && platform::IsReadOnly(path)) {
      // The attribute check is not a failed file call and leaves no reason behind, so errno is set
      // by hand for FileErrorText to word.
      errno = EACCES;
      return error = FileErrorText(path), false;
    }
  }
  for (const std::string& path : {ToolDataPath(name), CodePath(name)}) {
    // A file that does not exist is passed over, so a program without tool data can be deleted
    // too.
    if (platform::Exists(path) && !platform::DeleteFile(path)) return error = FileErrorText(path), false;
  }
  return true;
}

std::string PartProgramStore::ConvertedName(const std::string& ncPath, const std::string& folder) {
  std::string base = ncPath.substr(ncPath.find_last_of("\\/:") == std::string::npos ? 0 : ncPath.find_last_of("\\/:") + 1);
  if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  return folder + base;
}

bool PartProgramStore::ConvertNc(const std::string& ncPath, const std::string& folder, bool replace,
                                 std::string& error) const {
  const std::string name = ConvertedName(ncPath, folder);
  const std::string base = name.substr(folder.size());
  if (!platform::Exists(ncPath)) return error = FileErrorText(ncPath), false;
  // The base is empty for a file such as .NC, whose name is nothing but an extension.
  if (const char* fault = base.empty() ? "Type the new name of the part program." : patterns::FileNameFault(base))
    return error = fault, false;
  // With replace set, only this check is skipped; the name rule above still applies.
  if (!replace && (platform::Exists(CodePath(name)) || platform::Exists(ToolDataPath(name))))
    return error = "A part program " + name + " exists already.", false;
  // The conversion shows its problems in boxes; here they are its answer.
  ui::RecordingUi said;
  int result = 0;
  {
    // The recording stands in for the user interface only within this block, and its texts are
    // read afterwards.
    ui::ScopedUi scope(said);
    result = exchange::ConvertNcFile(config::Machine().name, FolderOf(config::NsInputPath(name)), ncPath);
  }
  // Only 1 counts as success. Otherwise the first recorded message becomes the error, without its
  // trailing line breaks, or a general text if none was shown.
  if (result == 1) return true;
  const std::vector<std::string> texts = said.Texts();
  error = texts.empty() ? "The NC file " + ncPath + " was not converted." : texts.front();
  while (!error.empty() && error.back() == '\n') error.pop_back();
  return false;
}

std::string PartProgramStore::ListText(const std::vector<StoredProgram>& programs) {
  std::string text = "Name\tSize\tMaterial\tThickness\tPart X\tPart Y\tTools\n";
  for (const StoredProgram& p : programs) {
    text += p.name + "\t" + std::to_string(p.codeSize) + "\t";
    // Without tool data the four tabs keep five empty columns, so the line still matches the
    // title.
    text += p.toolData ? p.material + "\t" + ThousandthsText(p.thickness) + "\t" + ThousandthsText(p.sizeX) + "\t" +
                             ThousandthsText(p.sizeY) + "\t" + std::to_string(p.tools)
                       : std::string("\t\t\t\t");
    text += "\n";
  }
  return text;
}

}  // namespace talmiro::engines
