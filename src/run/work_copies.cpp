/*
 * Brings the files of the parts into the folders the engines work on and turns work names back
 * into part paths. PrepareWorkCopies walks the active parts table: ResolvePartFiles finds a part's
 * files or converts its NC file, normally leaving them in ~NC, and they are then copied into the
 * system work folder under a short name. The row receives its work name, and the short names go
 * with the original paths into the file name list, through which GetLongFileNameRel finds the way
 * back. The last three functions empty and create the work folders.
 */
#include "run/work_copies.h"

#include <iterator>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "exchange/nc_file_conversion.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "run/engine_parts_file.h"
#include "run/extension_set.h"
#include "run/file_name_list.h"
#include "run/part_program_filter.h"
#include "run/work_copy_list.h"
#include "run/work_names.h"
#include "suite/sys_path_lib.h"
#include "tools/special_tool_files.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

void Show(std::string_view text) { ui::CurrentUi().Message(text); }

std::string Dotted(std::string_view extension) { return "." + std::string(extension); }

// Two DOS paths that name the same host file: a part kept in ~NC itself is not copied onto
// itself (the copy would empty it).
bool SameFile(std::string_view a, std::string_view b) {
  // Names compare without regard to case, so two paths whose full forms differ beyond case
  // name different files; only a match is confirmed on the host.
  std::string fullA, fullB;
  // A path whose full form cannot be made counts as a different file, which leaves it to the copy
  // to succeed or fail.
  int error = 0;
  if (!platform::Dos().FullPath(a, fullA, error) || !platform::Dos().FullPath(b, fullB, error) ||
      !EqualsNoCase(fullA, fullB)) {
    return false;
  }
  const platform::HostPath x = platform::Dos().Resolve(a);
  const platform::HostPath y = platform::Dos().Resolve(b);
  return x.ok() && y.ok() && x.host == y.host;
}

// Copies a part file into a work folder; the copy is writable by its owner. `source` and
// `target`: the resolutions of `from` and `to` when the caller has made them (none: empty ones).
bool CopyOver(const std::string& from, const std::string& to, const platform::HostPath& source = {},
              const platform::HostPath& target = {}) {
  // Source and target are one file here, so it is just made writable, as a copy would be.
  if (SameFile(from, to)) {
    platform::MakeWritable(to);
    return true;
  }
  return platform::CopyFile(from, source, to, target, platform::CopiedMode::kOwnerWritable);
}

// For files a part may lack: an absent one is skipped, and the resolution made by the existence
// test serves the copy. Nothing is returned, so the caller goes on either way.
void CopyIfPresent(const std::string& from, const std::string& to) {
  platform::HostPath source;
  if (platform::Exists(from, source)) CopyOver(from, to, source);
}

// The file name a path ends in: its last component after splitting at '\' and '/', so that a
// name can never carry a folder of its own.
std::string LastComponent(std::string_view path) {
  // A path that ends in a separator gives an empty name, which UsableName refuses.
  const size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// "." and ".." name folders, and a ':' would make a drive or a stream of it: such a component
// is never used as the name of a work copy.
bool UsableName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find(':') == std::string_view::npos;
}

// The target of a work copy lies in the work folder itself, whatever links or names lie on the
// way (checked on the host before anything is written). `file`: the target's resolution.
bool LiesInFolder(std::string_view target, std::string_view folder, platform::HostPath& file) {
  // Filled even when the answer is false; the caller passes it on to CopyOver, which saves
  // resolving the target again.
  file = platform::Dos().Resolve(target);
  const platform::HostPath dir = platform::Dos().Resolve(folder);
  if (!file.ok() || !dir.ok()) return false;
  const size_t slash = file.host.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string parent = file.host.substr(0, slash);
  // The same text names the same folder; only different texts need the links followed.
  return parent == dir.host ||
         platform::CanonicalHostPath(parent) == platform::CanonicalHostPath(dir.host);
}

// The resolutions of a part's program and tool data file, made when they were found.
struct FoundPart {
  platform::HostPath program;
  platform::HostPath toolData;
};

// CollectPartFiles for a part whose program and tool data file were just found.
int CollectFoundPartFiles(std::string_view path, std::string& out, const FoundPart& found = {}) {
  out = std::string(path);
  // Without a backslash there is no folder to collect from: the path is handed back as it came and
  // counts as success.
  if (path.rfind('\\') == std::string_view::npos) return 1;
  const std::string name = LastComponent(path);
  const ExtensionSet ext = CurrentExtensions();
  const std::string base(path);
  const std::string program = base + Dotted(ext.program);
  const std::string toolData = base + Dotted(ext.toolData);
  const std::string ncFolder = WorkFolder(kNcFolder);
  auto target = [&](std::string_view extension) {
    return Format("%s\\%s%s", ncFolder.c_str(), name.c_str(), std::string(extension).c_str());
  };
  const std::string programTarget = target(Dotted(ext.program));
  const std::string toolDataTarget = target(Dotted(ext.toolData));
  platform::HostPath programTargetHost;
  // Decided before the first write. The program's target is the one tested; the other targets
  // share its folder and name and differ in the extension.
  if (!UsableName(name) || !LiesInFolder(programTarget, ncFolder, programTargetHost)) {
    Show(Format("Copy File Error: \n%s -> %s", program.c_str(), programTarget.c_str()));
    return 0;
  }
  // Both copies are tried before either result is examined; when both fail, the message names the
  // program.
  const bool programCopied = CopyOver(program, programTarget, found.program, programTargetHost);
  const bool toolDataCopied = CopyOver(toolData, toolDataTarget, found.toolData);
  CopyIfPresent(base + Dotted(ext.commonLine), target(Dotted(ext.commonLine)));
  CopyIfPresent(base + Dotted(ext.special), target(Dotted(ext.special)));
  if (ext.combination && platform::Exists(base + ".LCD")) {
    CopyIfPresent(base + ".LCD", target(".LCD"));
    CopyIfPresent(base + ".LMT", target(".LMT"));
  }
  if (programCopied && toolDataCopied) {
    // There is no backslash after the colon: with a work root on C and the name a1, out becomes
    // C:~NC\A1. The extension is left off because callers append their own.
    out = ToUpperAscii(Format("%c:%s\\%s", WorkRoot()[0], "~NC", name.c_str()));
    return 1;
  }
  if (!programCopied) {
    Show(Format("Copy File Error: \n%s -> %s", program.c_str(), programTarget.c_str()));
  } else {
    Show(Format("Copy File Error: \n%s -> %s", toolData.c_str(), toolDataTarget.c_str()));
  }
  return 0;
}

}  // namespace

// Reports the first missing file, program before tool data, before anything is copied. Unlike
// ResolvePartFiles it does not fall back to an NC file.
int CollectPartFiles(std::string_view path, std::string& out) {
  if (path.rfind('\\') != std::string_view::npos) {
    const ExtensionSet ext = CurrentExtensions();
    for (const std::string_view extension : {ext.program, ext.toolData}) {
      const std::string source = std::string(path) + Dotted(extension);
      if (!platform::Exists(source)) {
        out = std::string(path);
        Show(Format("File Not Found:\n%s", source.c_str()));
        return 0;
      }
    }
  }
  return CollectFoundPartFiles(path, out);
}

// Three cases: both files readable, they are collected into ~NC; one readable, the other is
// reported and the part fails; neither readable, the NC file is converted into ~NC. The filler
// flag affects just the wording of the messages.
int ResolvePartFiles(std::string_view path, std::string& out, int filler) {
  const char* prefix = filler ? "FILLER " : "";
  const ExtensionSet ext = CurrentExtensions();
  const std::string base(path);
  FoundPart found;
  const bool program = platform::IsReadable(base + Dotted(ext.program), found.program);
  const bool toolData = platform::IsReadable(base + Dotted(ext.toolData), found.toolData);
  if (program && toolData) return CollectFoundPartFiles(path, out, found);
  if (toolData || program) {
    const std::string missing = Dotted(program ? ext.toolData : ext.program);
    Show(Format("%s File Not Found !\n%s%s", missing.c_str(), prefix, base.c_str()));
    return 0;
  }
  const std::string nc = base + ext.nc;
  if (!platform::IsReadable(nc)) {
    Show(Format("File Not Found !\n%s%s", prefix, base.c_str()));
    return 0;
  }
  const std::string ncFolder = WorkFolder(kNcFolder);
  if (exchange::ConvertNcFile(config::Machine().name, ncFolder, nc) != 1) return 0;
  // The colon is a separator here too, so C:A1 gives the name A1.
  const size_t slash = base.find_last_of("\\/:");
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  const std::string converted = ToUpperAscii(ncFolder + "\\" + name + Dotted(ext.toolData));
  const size_t at = converted.find("~NC");
  if (at == std::string::npos) {
    Show(Format("Internal Error !\nDoes not search : or \\\n%s", base.c_str()));
    return 0;
  }
  // Cuts off the extension and its dot, to match the form CollectFoundPartFiles returns. For
  // C:\W\~NC\A1.XYZ, at is 5 and end is 15 - 3 - 1 = 11, which leaves ~NC\A1 and, with the drive,
  // C:~NC\A1.
  const size_t end = converted.size() - ext.toolData.size() - 1;
  out = ToUpperAscii(WorkRoot().substr(0, 2)) + converted.substr(at, end - at);
  return 1;
}

// Works on the active table, so the caller must have made the right one active; filler itself
// selects names and lists, not the table. It stops at the first part that fails, and the rows
// before it keep their copies and work names.
int PrepareWorkCopies(int filler) {
  entry::PartsTable& table = entry::Parts().active();
  const ExtensionSet ext = CurrentExtensions();
  const std::string sysFolder = WorkFolder(kSysFolder) + "\\";
  // Removes the earlier copies of this table alone, so that preparing the filler parts leaves the
  // regular ones in place. Without it, copies of rows that no longer exist would remain.
  config::NsDeleteFiles(sysFolder + (filler ? "~F*.*" : "~N*.*"));

  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(static_cast<size_t>(table.count));
  for (int i = 0; i < table.count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    std::string resolved;
    if (!ResolvePartFiles(row.filePath, resolved, filler)) return 0;
    const std::string source = ResolveDriveRelative(resolved);
    auto from = [&](std::string_view extension) { return source + Dotted(extension); };
    // Checked although ResolvePartFiles succeeded, because its conversion branch returns without
    // looking for the two files. The order matters: found[1] is used below as the tool data file.
    const std::string required[] = {from(ext.program), from(ext.toolData)};
    platform::HostPath found[std::size(required)];
    for (size_t k = 0; k < std::size(required); ++k) {
      if (!platform::IsReadable(required[k], found[k])) {
        Show(Format("File does't exist \n%s", required[k].c_str()));
        return 0;
      }
    }
    const platform::HostPath& toolDataHost = found[1];
    const std::string shortName = ShortName(i + 1, filler);
    auto to = [&](std::string_view extension) { return sysFolder + shortName + Dotted(extension); };

    if (!CopyPartProgram(from(ext.program), to(ext.program))) {
      Show(Format("Copy Error \n%s -> %s", from(ext.program).c_str(), to(ext.program).c_str()));
      return 0;
    }
    if (!platform::CopyFile(from(ext.toolData), toolDataHost, to(ext.toolData), platform::CopiedMode::kOwnerWritable)) {
      Show(Format("Copy Error \n%s -> %s", from(ext.toolData).c_str(), to(ext.toolData).c_str()));
      return 0;
    }
    CopyIfPresent(from(ext.commonLine), to(ext.commonLine));
    // Runs before the special file is copied, so that the copy takes the state this call leaves.
    tools::CreateGspByGmt(from(ext.toolData), true);
    CopyIfPresent(from(ext.special), to(ext.special));
    if (ext.combination && platform::IsReadable(from("LCD"))) {
      CopyIfPresent(from("LCD"), to("LCD"));
      CopyIfPresent(from("LMT"), to("LMT"));
      config::FnConfig fnConfig;
      // An unreadable configuration leaves the machine header as it is, while a readable one
      // without a laser machine ends the preparation.
      if (config::NsReadFnConfig(fnConfig)) {
        if (fnConfig.laserMachine().empty()) {
          Show("Laser machine parameter for Combination nest is not set. ");
          return 0;
        }
        config::Machine().header.set_laserMachine(fnConfig.laserMachine());
      }
    }
    entries.emplace_back(shortName, row.filePath);
    // Set after the copies, with the same number ShortName got: row index 0 is number 1.
    row.set_workName(SysWorkName(i + 1, filler));
    CollectedWorkCopies().Append(to(ext.toolData));
  }
  // Opened after the loop, so a failing part leaves the list untouched.
  if (!OpenCreateFileNameList(filler)) {
    Show("Error \nOpenCreateFileNameList");
    return 0;
  }
  return WriteFileNameListEntries(entries, filler);
}

int PrepareRegularParts() {
  // The copies come first because they give the rows their work names; if they fail, the engine
  // parts file is not written.
  if (!PrepareWorkCopies(0)) return 0;
  WriteEngineParts(0);
  return 1;
}

int PrepareFillerParts() {
  // Has to stand before PrepareWorkCopies, which reads the active table, and lasts until the
  // function returns, on failure as well.
  entry::PartsEntry::FillerSwap swap(entry::Parts());
  if (!PrepareWorkCopies(1)) return 0;
  WriteEngineParts(1);
  return 1;
}

// Maps the path of a work copy to the original part path, shortened to the part below the input
// folder. A name that does not begin with '~' is no work copy and comes back unchanged with 1.
int GetLongFileNameRel(std::string_view path, std::string& out, int filler) {
  size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) cut = path.rfind(':');
  const size_t dot = path.rfind('.');
  if (cut == std::string_view::npos || dot == std::string_view::npos || dot < cut) {
    Show("Error: Internal Error \n GetLongFileName 1");
    return 0;
  }
  // The name between the last separator and the last dot: in C:\SYS\~N1.ABC, cut is 6 and dot is
  // 10, so three characters, ~N1, are taken.
  const std::string_view base = path.substr(cut + 1, dot - cut - 1);
  if (base.empty() || base[0] != '~') {
    out = std::string(path);
    return 1;
  }
  std::string longName = "NoData";
  // An unknown short name returns 0 with out set to path and no message from here; the other
  // failures show one and leave out as it was.
  if (!GetFullName(base, ListOfShortName(base, filler), longName)) {
    out = std::string(path);
    return 0;
  }
  longName = ToUpperAscii(longName);
  const size_t tail = longName.find(ToUpperAscii(config::Folders().inputTail));
  if (tail == std::string::npos) {
    Show("Error: Internal Error \nGetLongFileName 3\nInRootCust");
    return 0;
  }
  const size_t slash = longName.find('\\', tail);
  if (slash == std::string::npos) {
    Show("Error: Internal Error \n GetLongFileName 4");
    return 0;
  }
  // Keeps the drive and what follows the first backslash from the tail on. If inputTail were
  // INPUT, C:\CUST\INPUT\P\A1 would become C:P\A1.
  out = longName.substr(0, 2) + longName.substr(slash + 1);
  return 1;
}

// In ~NC this removes just the tool data, program and special files; ClearNcFolder takes
// everything.
void ClearWorkFiles() {
  const ExtensionSet ext = CurrentExtensions();
  const std::string ncPattern = WorkFolder(kNcFolder) + "\\*.";
  config::NsDeleteFiles(ncPattern + ext.toolData);
  config::NsDeleteFiles(ncPattern + ext.program);
  config::NsDeleteFiles(ncPattern + ext.special);
  config::NsDeleteFiles(config::NsTempPath("*.*"));
  std::string root;
  if (!suite::SysPath().NstRegi_getenv("Zelta", root)) root = "C:\\ZELTA\\";
  if (root.empty() || root.back() != '\\') root += '\\';
  config::NsDeleteFiles(root + "QORM\\PATHSORT.QUD");
}

void EnsureWorkFolders() {
  for (const std::string_view folder : {kSysFolder, kNcFolder, kQdbFolder}) {
    const std::string path = WorkFolder(folder);
    if (!platform::Exists(path)) platform::MakeFolders(path);
  }
}

// Also deletes parts whose own path lies in ~NC, and the files ResolvePartFiles put there, so it
// must not run between resolving a part and copying it.
void ClearNcFolder() { config::NsDeleteFiles(WorkFolder(kNcFolder) + "\\*.*"); }

}  // namespace talmiro::run
