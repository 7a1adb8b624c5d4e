#include "batch/batch_run.h"

#include <string>

#include "base/ascii.h"
#include "base/format.h"
#include "batch/batch_error_files.h"
#include "batch/entry_result_files.h"
#include "config/config_files.h"
#include "config/config_view.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "config/system_folders.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "patterns/nesting_results.h"
#include "patterns/real_output.h"
#include "records/nest_config.h"
#include "run/nesting_command.h"
#include "run/work_copies.h"
#include "suite/conf_dlg_lib.h"
#include "suite/sys_path_lib.h"
#include "suite/unloader_calls.h"
#include "tools/special_tool_files.h"
#include "tools/special_tool_names.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

// The list's rows read anew into the active table: 1 when read (empty or not), -2 after a
// failed read.
int ReadEntryList(std::string_view path) {
  entry::PartsEntry& parts = entry::Parts();
  parts.set_count(0);
  const int read = entry::ReadMrpFile(path, parts);
  // Rows of another material in an entry are nested as the file holds them; the flag belongs to
  // the operator's loads.
  parts.incompatible = false;
  return read < 0 ? -2 : 1;
}

// The first row's machine made current when it differs (its files left to `pending`): 1, 0 when
// the row has none (shown), -1 when the selection failed; `switched` tells whether it changed.
int SwitchToMachineOf(std::string_view path, PendingMachineFiles* pending, bool& switched) {
  switched = false;
  const std::string machine = entry::Parts().row(0).machine();
  if (machine.empty()) {
    ui::CurrentUi().Message(Format("No machine name in MRP file\n%s", std::string(path).c_str()));
    return 0;
  }
  if (EqualsNoCase(machine, config::Machine().name)) return 1;
  if (!(pending ? pending->Select(machine) : config::NsSelectMachine(machine))) return -1;
  switched = true;
  return 1;
}

void TakeMachineConfiguration() {
  suite::ConfDlg().CopyMacToConfExp(config::Machine().name, true);
  config::NsReadConfig();
  config::NsCheckOutputFolder();
}

class NoUpkeepUnloader final : public suite::UnloaderCalls {};

}  // namespace

std::string_view EntryFolder(std::string_view entry) {
  const size_t slash = entry.rfind('\\');
  return slash == std::string_view::npos ? std::string_view() : entry.substr(0, slash);
}

std::string_view EntryBaseName(std::string_view entry) {
  const size_t slash = entry.rfind('\\');
  return slash == std::string_view::npos ? entry : entry.substr(slash + 1);
}

std::string WithoutExtension(std::string_view path) {
  const size_t slash = path.rfind('\\');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
  if (path.size() - dot > 4) return std::string(path);
  return std::string(path.substr(0, dot));
}

int PendingMachineFiles::Select(std::string_view name) {
  if (!config::NsSelectMachine(name, config::MachineFiles::kLeftToCaller)) return 0;
  machine_ = config::Machine();
  if (specialTools_) pendingSpecialTools_ = true;
  else config::View().LoadMachineSpecialTools();
  return 1;
}

int PendingMachineFiles::Write() {
  int written = 1;
  if (machine_) {
    written = config::NsWriteMachineFile(*machine_);
    machine_.reset();
  }
  // The machine last selected is still the current one: nothing else changes machine in a pass.
  if (pendingSpecialTools_ && written) config::View().LoadMachineSpecialTools();
  pendingSpecialTools_ = false;
  return written;
}

int LoadBatchEntry(std::string_view path, PendingMachineFiles* pending) {
  if (ReadEntryList(path) < 0) return -2;
  if (entry::Parts().count() == 0) return 1;
  bool switched = false;
  const int machine = SwitchToMachineOf(path, pending, switched);
  if (machine <= 0) return -2;
  if (switched) TakeMachineConfiguration();
  return 1;
}

int NextBatchEntry(BatchList& list) {
  entry::PartsEntry& parts = entry::Parts();
  for (;;) {
    if (list.stopAfterEntry || list.index >= list.entries.size()) return -1;
    ResetBatchErrorFiles();
    const size_t index = list.index++;
    const std::string& entry = list.entries[index];
    const std::string path = entry + ".mrp";
    if (ReadEntryList(path) < 0) return -2;
    // An entry without rows has nothing to nest: the engine files still hold the previous
    // entry's parts, which must not be nested again under this entry's name. It gets an empty
    // result of its own, whose error file says why, and the next entry is taken.
    if (parts.count() == 0) {
      if (list.onEntry) list.onEntry(index);
      if (!WriteEmptyEntryResult(entry)) return -2;
      continue;
    }
    // NST.PR is written once, at the end of the step; a failure before it writes what the
    // change of machine left.
    PendingMachineFiles machineFiles(false);
    bool switched = false;
    if (SwitchToMachineOf(path, &machineFiles, switched) <= 0) return -2;
    TakeMachineConfiguration();
    if (list.onEntry) list.onEntry(index);
    if (!run::PrepareRegularParts()) return -2;

    const entry::PartEntry& first = parts.row(0);
    config::NstPrHeader& header = config::Machine().header;
    header.set_blankNesting(0);
    header.set_batchRun(1);
    header.set_material(first.material().substr(0, 6));
    header.set_thickness(first.thickness());

    const std::string baseName(EntryBaseName(entry));
    header.set_scheduleWorkName("~TEMP");
    patterns::NsSetScheduleName(baseName);
    patterns::Results().scheduleName = baseName;
    if (!tools::NsMakeNstPsp() || !tools::NsAssignSpToolCodes()) return -2;

    config::Folders().inputFolder = std::string(EntryFolder(entry));
    config::NsReadConfig();
    config::NsCheckOutputFolder();

    run::SetOutputLocation();

    config::NsWriteConfig();
    const int machineWritten = config::NsWriteCurMachine();
    machineFiles.Superseded();
    // The engines must not nest on the file of the previous machine.
    if (switched && !machineWritten) return -2;
    return 1;
  }
}

NoBinUpkeep::NoBinUpkeep() : previous_(&suite::Unloader()) {
  static NoUpkeepUnloader none;
  suite::SetUnloader(&none);
}

NoBinUpkeep::~NoBinUpkeep() { suite::SetUnloader(previous_); }

}  // namespace talmiro::batch
