#include "batch/batch_dialog.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "batch/entry_views.h"
#include "batch/mrp_view.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "entry/dialog_folder.h"
#include "entry/file_list.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/extension_set.h"
#include "run/nesting_command.h"
#include "run/work_copies.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr size_t kSelectionMax = 1000;

void Show(const std::string& text) { ui::CurrentUi().Message(text); }

bool LessNoCase(const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }

// The rows that passed in one pass of the Run checks, by machine, file set, table and part path:
// a part that several entries share is resolved (collected into the work folder) once per
// machine; the nesting of each entry collects it again.
class PassedRows {
 public:
  bool Contains(const std::string& key) const { return keys_.contains(key); }
  void Add(std::string key) { keys_.insert(std::move(key)); }
  static std::string KeyOf(const std::string& path, int filler, bool toolData) {
    const run::ExtensionSet ext = run::CurrentExtensions();
    return Format("%s|%s|%s|%d|%d|%d|", ToUpperAscii(config::Machine().name).c_str(), ext.program.c_str(),
                  ext.toolData.c_str(), ext.combination ? 1 : 0, filler, toolData ? 1 : 0) +
           path;
  }

 private:
  std::unordered_set<std::string> keys_;
};

// Every row to nest of a table whose program file (and, with `toolData`, tool data file)
// resolves and exists.
int CheckRows(const entry::PartsTable& table, int filler, bool toolData, const entry::PartEntry* first,
              PassedRows& passed) {
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    if (row.nested() >= row.quantity()) continue;
    if (first && !(EqualsNoCase(row.material(), first->material()) && row.thickness() == first->thickness())) continue;
    std::string key = PassedRows::KeyOf(row.filePath, filler, toolData);
    if (passed.Contains(key)) continue;
    std::string resolved;
    if (!run::ResolvePartFiles(row.filePath, resolved, filler)) return 0;
    const std::string program = run::WorkFilePath(resolved, config::Extensions().code);
    if (!platform::Exists(program)) return Show(Format("File does't exist \n%s", program.c_str())), 0;
    if (toolData) {
      const std::string tool = run::WorkToolDataPath(resolved);
      if (!platform::Exists(tool)) return Show(Format("File does't exist \n%s", tool.c_str())), 0;
    }
    passed.Add(std::move(key));
  }
  return 1;
}

// The machines the entries switch to are read and made current one after another, but their
// files (NST.PR, NST.PSP), which nothing reads while checking, are written once, as the last
// switch leaves them, when the pass ends.
int CheckEntries(const std::vector<std::string>& entries, bool toolData) {
  entry::PartsEntry& parts = entry::Parts();
  PassedRows passed;
  PendingMachineFiles machineFiles(true);
  for (const std::string& entry : entries) {
    if (LoadBatchEntry(entry + ".mrp", &machineFiles) != 1) return 0;
    if (parts.count() == 0) continue;
    if (!CheckRows(parts.regularTable(), 0, toolData, nullptr, passed)) return 0;
    if (config::Configuration().fillerInUse() &&
        !CheckRows(parts.fillerTableAnywhere(), 1, toolData, &parts.regularTable().rows[0], passed)) {
      return 0;
    }
  }
  return machineFiles.Write();
}

}  // namespace

std::string BatchFolderOf(std::string_view path) {
  std::string machine;
  {
    entry::PartsEntry& parts = entry::Parts();
    const entry::PartsEntry::FreshActiveTable scratch(parts);
    if (entry::ReadMrpFile(path, parts) >= 0 && parts.count() > 0) machine = parts.row(0).machine();
  }
  if (!machine.empty()) {
    if (std::optional<std::string> folder = config::MachineBatchFolder(machine)) return *folder;
  }
  std::string stored;
  if (!suite::SysPath().NstRegistryGetBatchDir(stored)) {
    Show("Internal Error !!!\nOnBatchParts1()\nNstRegistryGetBatchDir");
    return {};
  }
  return stored;
}

int CheckBatchEntries(const std::vector<std::string>& entries) {
  if (config::Configuration().qtcMode() == 1 && !CheckEntries(entries, true)) return 0;
  return CheckEntries(entries, false);
}

std::optional<std::vector<std::string>> SelectPartsLists() {
  entry::EnterDialogFolder();
  ui::FileDialogRequest request;
  request.title = "Select";
  request.filter = "MRP files (*.mrp)|*.mrp||";
  request.initialFolder = entry::DialogFolder();
  request.initialName = "*.MRP";
  request.defaultExtension = "MRP";
  request.multiSelect = true;
  request.mustExist = true;
  request.extraButton = "MRP";
  request.onExtraButton = [](const std::vector<std::string>& chosen) {
    if (chosen.size() > 1) return Show("Please select single file to draw ");
    const std::string name = chosen.empty() ? std::string() : chosen.front();
    if (name.find('*') != std::string::npos) return Show("Please select a file to draw ");
    if (name.empty() || !platform::IsReadable(name)) return Show("file does not exist ");
    ShowMrpView(name);
  };
  const ui::FileDialogResult result = ui::CurrentUi().ShowFileDialog(request);
  if (!result.accepted) return std::nullopt;

  if (!result.paths.empty()) {
    std::string folder(EntryFolder(result.paths.front()));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    if (folder.size() <= entry::kDialogFolderMax && entry::MakeFolderCurrent(folder)) entry::DialogFolder() = folder;
  }
  entry::FileList& files = entry::Files();
  files.Clear();
  for (const std::string& chosen : result.paths) {
    std::string name = WithoutExtension(chosen);
    if (name.find(',') != std::string::npos) {
      Show(Format("Cannot load part file: %s \nComma character is not allowed in the nesting part file name or "
                  "folder name. ",
                  name.c_str()));
      continue;
    }
    if (files.size() >= kSelectionMax) {
      Show("Sorry !\nSelected too many files ! ");
      break;
    }
    files.Add(std::move(name));
  }
  return files.names();
}

BatchDialog::BatchDialog(BatchRunHost host) : Dialog("Batch Nesting", kResourceId), host_(std::move(host)) {
  AddList(kList, {}, true);
  AddButton(kFiles, "Files");
  AddButton(kDelete, "Delete");
  AddButton(kMrp, "MRP");
  AddButton(kParts, "Parts");
  AddButton(kPattern, "Pattern");
  AddButton(kRun, "Run");
  AddButton(kClose, "Close", true);
  AddList(kHiddenList, {}).visible = false;
  AddLabel(kHiddenText, "").visible = false;
  run_.onEntry = [this](size_t index) { ShowRunningEntry(index); };
}

void BatchDialog::OnInit() {
  At(kHiddenText).caption = ToLowerAscii(config::Folders().inputFolder);
  ApplyButtonRules();
}

bool BatchDialog::busy() const { return host_.running && host_.running(); }

void BatchDialog::AddEntries(const std::vector<std::string>& paths) {
  std::vector<std::string>& items = At(kList).items;
  for (const std::string& path : paths) {
    const bool present = std::any_of(items.begin(), items.end(), [&](const std::string& e) { return EqualsNoCase(e, path); });
    if (present) {
      Show(Format("Duiplicate Name \n%s ", path.c_str()));
      continue;
    }
    if (path.size() > kBatchEntryMax) {
      Show(Format("The name is too long for a batch entry: \n%s ", path.c_str()));
      continue;
    }
    if (items.size() >= kBatchCapacity) {
      Show("Sorry !\nSelected too many files ! ");
      break;
    }
    items.insert(std::upper_bound(items.begin(), items.end(), path, LessNoCase), path);
  }
  ui::Control& list = At(kList);
  list.selection.clear();
  list.selected = -1;
  ApplyButtonRules();
}

std::optional<std::string> BatchDialog::SelectedEntry() const {
  const ui::Control& list = Shown(kList);
  if (list.selection.size() != 1) return std::nullopt;
  const int caret = list.selected >= 0 ? list.selected : list.selection.front();
  if (caret < 0 || static_cast<size_t>(caret) >= list.items.size()) return std::nullopt;
  return list.items[static_cast<size_t>(caret)];
}

void BatchDialog::ApplyButtonRules(bool checkResults) {
  const ui::Control& list = At(kList);
  const bool running = busy();
  const size_t selected = list.selection.size();
  const bool any = !list.items.empty();
  bool results = true;
  if (checkResults && selected == 1 && !running) {
    const std::string entry = *SelectedEntry();
    const std::string folder = BatchFolderOf(entry + ".mrp");
    const std::string base(EntryBaseName(entry));
    const std::string join = folder.empty() || folder.back() == '\\' ? folder : folder + "\\";
    results = EntryFolder(entry).size() > 0 && !folder.empty() && platform::IsReadable(join + base + ".RES") &&
              platform::IsReadable(join + base + ".BER");
  }
  At(kFiles).enabled = !running;
  // Close during a run stops the batch after the entry being nested, once.
  At(kClose).enabled = !running || !run_.stopAfterEntry;
  At(kRun).enabled = any && !running;
  At(kDelete).enabled = any && selected >= 1 && !running;
  At(kMrp).enabled = any && selected == 1 && !running;
  At(kParts).enabled = any && selected == 1 && results && !running;
  At(kPattern).enabled = any && selected == 1 && results && !running;
}

void BatchDialog::Refresh() {
  const bool running = busy();
  if (running == wasRunning_) return;
  wasRunning_ = running;
  ApplyButtonRules();
  // The batch that Close stopped has ended: the dialog closes as Close closes it.
  if (!running && run_.stopAfterEntry) Dialog::OnCommand(kClose);
  ModelChanged();
}

void BatchDialog::ShowRunningEntry(size_t index) {
  // The run takes the entries in list order, and the list does not change while it runs.
  ui::Control& list = At(kList);
  list.selection = {static_cast<int>(index)};
  list.selected = static_cast<int>(index);
  ModelChanged();
}

bool BatchDialog::OnCommand(int id) {
  if (busy()) {
    // While the batch runs only Close acts: the batch stops after the entry being nested, and
    // the dialog closes when it has ended.
    if (id == kClose && !run_.stopAfterEntry) {
      run_.stopAfterEntry = true;
      ApplyButtonRules();
      ModelChanged();
    }
    return true;
  }
  switch (id) {
    case kFiles: FilesButton(); return true;
    case kDelete: DeleteButton(); return true;
    case kMrp:
    case kParts:
    case kPattern: ViewButton(id); return true;
    case kRun: RunButton(); return true;
    default: return Dialog::OnCommand(id);
  }
}

void BatchDialog::OnChanged(int id) {
  if (id == kList) ApplyButtonRules(true);
}

void BatchDialog::FilesButton() {
  if (std::optional<std::vector<std::string>> chosen = SelectPartsLists()) AddEntries(*chosen);
}

void BatchDialog::DeleteButton() {
  ui::Control& list = At(kList);
  std::vector<int> selection = list.selection;
  std::sort(selection.rbegin(), selection.rend());
  for (int i : selection) {
    if (i >= 0 && static_cast<size_t>(i) < list.items.size()) list.items.erase(list.items.begin() + i);
  }
  list.selection.clear();
  list.selected = -1;
  ApplyButtonRules();
}

void BatchDialog::ViewButton(int id) {
  const std::optional<std::string> entry = SelectedEntry();
  if (!entry) return;
  if (id == kMrp) return ShowEntryView(EntryView::kMrp, *entry);
  // The views read the results from the entry's own batch folder; the stored setting, which the
  // engine programs read, stays as it is.
  const config::BatchFolderOverride folder(BatchFolderOf(*entry + ".mrp"));
  ShowEntryView(id == kParts ? EntryView::kPartStatus : EntryView::kPatternList, *entry);
}

void BatchDialog::RunButton() {
  if (host_.mayStart && !host_.mayStart()) return;
  const std::vector<std::string>& items = At(kList).items;
  if (items.empty()) {
    if (host_.refillGrid) host_.refillGrid();
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (EqualsNoCase(EntryBaseName(items[i]), EntryBaseName(items[j]))) {
        Show(Format("Duiplicate Name ... %s  ", std::string(EntryBaseName(items[i])).c_str()));
        if (host_.refillGrid) host_.refillGrid();
        return;
      }
    }
  }
  if (!CheckBatchEntries(items)) return;
  run_.entries = items;
  run_.index = 0;
  run_.stopAfterEntry = false;
  if (host_.start) host_.start(run_);
  wasRunning_ = busy();
  ApplyButtonRules();
}

}  // namespace talmiro::batch
