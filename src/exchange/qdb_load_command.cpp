/*
 * Carries a QDB load from the dialog to the parts list. QdbLoadCommand runs the dialog, which has
 * the client copy each chosen part to disk and fills the shared list behind QdbParts();
 * ProduceQdbSetupSheets turns those copies into setup sheets and deletes them, and the resulting
 * names go to the insert callback. The folder functions derive the working folders from the
 * configured input folder. QdbStartUpCheck stands apart and thins out a work folder that has
 * filled up.
 */
#include "exchange/qdb_load_command.h"

#include <set>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "exchange/qdb_load_dialog.h"
#include "exchange/qdb_parts.h"
#include "platform/file.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "run/extension_set.h"
#include "run/work_names.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "tools/setup_sheet.h"
#include "ui/ui.h"

namespace talmiro::exchange {
namespace {

constexpr int kStartUpFileLimit = 100;

enum class NcCopy { kMissing, kNotText, kText };

// An NC program is text: an empty file or one with NUL bytes is refused before it is converted.
NcCopy CheckNcCopy(const std::string& path) {
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return NcCopy::kMissing;
  char buffer[4096];
  size_t total = 0;
  for (size_t got; (got = file.Read(buffer, sizeof buffer)) > 0;) {
    if (std::string_view(buffer, got).find('\0') != std::string_view::npos) return NcCopy::kNotText;
    total += got;
  }
  // A read error counts as kNotText even when some text was read, so a partly read file is not
  // converted.
  return total > 0 && !file.Error() ? NcCopy::kText : NcCopy::kNotText;
}

void DeleteLocalCopies(const QdbPart& part) {
  platform::DeleteFile(part.copyFolder + "\\" + part.name + ".ncd");
  platform::DeleteFile(part.copyFolder + "\\" + part.name + ".utl");
}

}  // namespace

std::string QdbLocalBase() {
  const config::SystemFolders& folders = config::Folders();
  std::string base = folders.inputFolder;
  while (!base.empty() && base.back() == '\\') base.pop_back();
  // With an input tail of "input", "C:\Jobs\Input\" keeps its last name and gives
  // "c:\jobs\input\", while "C:\Jobs\Parts" is cut back to "c:\jobs\". A path without a backslash
  // has nothing to cut and is kept whole.
  const size_t slash = base.rfind('\\');
  const std::string last = slash == std::string::npos ? base : base.substr(slash + 1);
  if (!EqualsNoCase(last, folders.inputTail) && slash != std::string::npos) base.resize(slash);
  return ToLowerAscii(base + "\\");
}

std::string QdbExactCase(const std::string& folder) {
  const platform::HostPath host = platform::Dos().Resolve(folder);
  return host.ok() && platform::IsFolder(folder) ? platform::Dos().HostToDos(host.host) : folder;
}

std::string QdbLocalCopyFolder() { return QdbLocalBase() + "~nc"; }
std::string QdbPartFolder() { return QdbLocalBase() + "~qdb"; }

bool ProduceQdbSetupSheets(bool inch, std::vector<std::string>& names) {
  names.clear();
  const std::string partFolder = QdbPartFolder();
  if (!platform::IsFolder(partFolder) && !platform::MakeFolders(partFolder)) {
    suite::disp_error(platform::RtlErrorText(partFolder));
    // No sheet can be written without the folder, so the copies already made are removed here
    // rather than left behind.
    for (const QdbPart& part : QdbParts()) DeleteLocalCopies(part);
    return false;
  }
  // The list names the parts by the folder's own text; the files go through its exact case.
  const std::string sheetFolder = QdbExactCase(partFolder);
  // A copy of the list, so the loop does not depend on the shared one staying unchanged while
  // messages are shown.
  const std::vector<QdbPart> parts = QdbParts();
  bool cancelled = false;
  for (const QdbPart& part : parts) {
    // After a cancel the loop still runs to its end, since each remaining part has local copies to
    // delete.
    if (cancelled) {
      DeleteLocalCopies(part);
      continue;
    }
    const std::string ncd = Format("%s\\%s.ncd", part.copyFolder.c_str(), part.name.c_str());
    const std::string utl = Format("%s\\%s.utl", part.copyFolder.c_str(), part.name.c_str());
    const NcCopy copy = CheckNcCopy(ncd);
    if (copy == NcCopy::kMissing) {
      ui::CurrentUi().Message(Format(".NCD file does not exist \n%s ", part.name.c_str()));
      DeleteLocalCopies(part);
      continue;
    }
    if (copy == NcCopy::kNotText) {
      ui::CurrentUi().Message(Format("File cannot convert: \n%s is empty or not an NC program ", part.name.c_str()));
      DeleteLocalCopies(part);
      continue;
    }
    platform::MakeWritable(ncd);
    platform::MakeWritable(utl);
    // The sheet is written as the part's NC program, which the parts list converts into the
    // current mode's part program as it does any NC file.
    const std::string target = sheetFolder + "\\" + part.name + run::NcFileExtension();
    const int result = tools::WriteSetupSheet(ncd, utl, target, part.name, inch);
    // The copies go whatever the result, as the sheet has been written or given up by now.
    DeleteLocalCopies(part);
    if (result == tools::kSheetFailed) {
      cancelled = true;
    } else if (result != tools::kSheetSkipped) {
      // The path goes out without the extension that the sheet file on disk has.
      names.push_back(partFolder + "\\" + part.name);
    }
  }
  if (cancelled) names.clear();
  return !cancelled;
}

void QdbLoadCommand(const InsertParts& insert) {
  suite::QdbClient* client = QdbClientObject();
  if (client == nullptr) {
    ui::CurrentUi().Message("The parts database client is not available.\nNo parts can be loaded from QDB.");
    return;
  }
  // Punch mode holds if the registry call leaves the variable untouched.
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  QdbLoadDialog dialog(*client, mode != config::kPunchMode, config::Machine().machine.model(), QdbLocalCopyFolder());
  const int result = ui::CurrentUi().RunModal(dialog);
  dialog.SaveSettings();
  if (result != 1) return;
  // The dialog also ends with 1 when each chosen part was refused, so the list can be empty here.
  if (QdbParts().empty()) return;
  std::vector<std::string> names;
  if (!ProduceQdbSetupSheets(dialog.displayUnit() != 0, names)) return;
  if (!names.empty()) insert(names);
}

void QdbStartUpCheck(entry::PartsEntry& parts) {
  const std::string folder = run::WorkFolder(run::kQdbFolder) + "\\";
  // The names are collected before anything is deleted, so the search is finished before the
  // folder changes.
  std::vector<std::string> files;
  platform::Finder finder;
  platform::FindData data;
  for (bool found = finder.First(folder + "*.*", data); found; found = finder.Next(data)) {
    if (!data.folder) files.push_back(data.name);
  }
  if (static_cast<int>(files.size()) < kStartUpFileLimit) return;
  if (ui::CurrentUi().Message("Over 100 nc parts on your qdb folder. \nDo you want delete all? ", ui::Buttons::kYesNo,
                              ui::Icon::kQuestion) != ui::Answer::kYes) {
    return;
  }
  // The restored parts lists may still name part programs here: those are kept.
  std::set<std::string> kept;
  for (const entry::PartsTable* table : {&parts.regularTable(), &parts.fillerTableAnywhere()}) {
    for (int i = 0; i < table->count; ++i) {
      const std::string& path = table->rows[static_cast<size_t>(i)].filePath;
      const size_t slash = path.find_last_of("\\/");
      kept.insert(ToUpperAscii(slash == std::string::npos ? path : path.substr(slash + 1)));
    }
  }
  for (const std::string& name : files) {
    // Only the file's extension is removed, as names go into the parts list without one: "A1.B.nc"
    // has the stem "A1.B", so a row for "a1.b" protects it.
    const std::string stem = ToUpperAscii(name.substr(0, name.rfind('.')));
    if (kept.count(stem) != 0) continue;
    platform::DeleteFile(folder + name);
  }
}

}  // namespace talmiro::exchange
