#include "run/nesting_command.h"

#include <cctype>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/material_file.h"
#include "config/mode_predicates.h"
#include "records/nest_config.h"
#include "config/nesting_mode.h"
#include "config/system_folders.h"
#include "entry/part_file_check.h"
#include "entry/parts_entry.h"
#include "patterns/name_dialogs.h"
#include "patterns/nesting_results.h"
#include "patterns/real_output.h"
#include "platform/file_system.h"
#include "platform/file.h"
#include "run/engine_parts_file.h"
#include "run/nesting_steps.h"
#include "run/storage_exclusions.h"
#include "run/run_controller.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/err_box_lib.h"
#include "suite/sys_path_lib.h"
#include "tools/special_tool_files.h"
#include "tools/special_tool_names.h"
#include "tools/tool_data_file.h"
#include "ui/ui.h"
#include "unload/production_modes.h"

namespace talmiro::run {
namespace {

using entry::PartEntry;
using entry::PartsTable;

// The limit is on table rows still to be nested, not on pieces: a row with quantity 50 counts
// once.
constexpr int kMaxRunParts = 200;

// Returns 0 so that a check can show its message and fail in a single return statement.
int Fail(const std::string& text) {
  ui::CurrentUi().Message(text);
  return 0;
}

entry::PartsEntry& Parts() { return entry::Parts(); }
PartsTable& Regular() { return Parts().regularTable(); }
PartsTable& Filler() { return Parts().fillerTableAnywhere(); }
const PartEntry& Row(const PartsTable& table, int i) { return table.rows[static_cast<size_t>(i)]; }

// Row 0 of the regular table is the reference for filler rows too, so callers must make sure that
// table is not empty. The material is compared without regard to case, the thickness exactly.
bool SameMaterialAsFirst(const PartEntry& row) {
  const PartEntry& first = Row(Regular(), 0);
  return EqualsNoCase(row.material(), first.material()) && row.thickness() == first.thickness();
}

// In HWT mode 'Y' and 'N' are cleared to 0 and other values stay; outside it, everything except
// 'Y' and 'N' becomes 'N'. A row marked 'Y' that passes through HWT mode therefore comes back as
// 'N'.
void NormalizeCommonLine(PartsTable& table, bool hwt) {
  for (int i = 0; i < table.count; ++i) {
    PartEntry& row = table.rows[static_cast<size_t>(i)];
    const uint8_t cl = row.commonLine();
    if (hwt && (cl == 'Y' || cl == 'N')) row.set_commonLine(0);
    if (!hwt && cl != 'Y' && cl != 'N') row.set_commonLine('N');
  }
}

// The extensions of a program file and its tool data file, which are looked up as a pair; the
// laser flag allows a second search place in ReadPartMachine.
struct FileSet {
  std::string program;
  std::string toolData;
  bool laser;
};

FileSet LaserSet() { return {config::Configuration().srcExtension() ? "LRC" : "LCD", "LMT", true}; }

FileSet PunchSet() {
  // A laser machine type gets the laser files even here, so callers that are not in combination
  // nesting can ask for this set without testing the machine first.
  if (config::IsLaserMachineType(config::Machine().classification.machineType)) return LaserSet();
  return {config::Configuration().srcExtension() ? "SRC" : "GCD", "GMT", false};
}

// Reads the machine data of a part with a file set; false with `failing` the path that failed.
bool ReadPartMachine(const std::string& resolved, const FileSet& set, config::_machine& machine,
                     std::string& failing) {
  std::string program = config::NsInputPathExt(resolved, set.program);
  // Only laser sets have this second place to look. If it fails as well, the path reported is the
  // one tried last.
  if (!platform::IsReadable(program) && set.laser) program = config::NsLaserInputPathExt(resolved, set.program);
  if (!platform::IsReadable(program)) {
    failing = program;
    return false;
  }
  // The tool data file is expected beside the program that was actually found, so a hit in the
  // second place also moves this path: "X.LCD" leads to "X.LMT" in the same folder.
  const size_t dot = program.rfind('.');
  const std::string toolData = program.substr(0, dot) + "." + set.toolData;
  if (!platform::IsReadable(toolData) ||
      config::NsReadPartMachineData(toolData, nullptr, &machine, {}, nullptr) != 0) {
    failing = toolData;
    return false;
  }
  return true;
}

// The schedule step shared by both commands: 1 confirmed, 0 cancelled.
int AskScheduleNameForRun() {
  patterns::NestingResults& results = patterns::Results();
  std::string name;
  patterns::NsGetScheduleName(name);
  name = ToUpperAscii(name);
  if (!patterns::AskScheduleName(name)) return 0;
  // Converted again because the question can leave new text in the name. The operator's name goes
  // into the results, cut to 127 characters, while the machine header carries the fixed work name
  // "~TEMP".
  results.scheduleName = ToUpperAscii(name).substr(0, 127);
  config::Machine().header.set_scheduleWorkName("~TEMP");
  patterns::NsSetScheduleName(results.scheduleName);
  return 1;
}


int CheckToolChange(const PartsTable& table, int filler) {
  for (int i = 0; i < table.count; ++i) {
    const PartEntry& row = Row(table, i);
    // Finished rows are passed over, and so are filler rows of another material or thickness than
    // the first regular row. These are the same conditions by which CheckPartsCount selects rows
    // for the run.
    if (row.nested() >= row.quantity()) continue;
    if (filler && !SameMaterialAsFirst(row)) continue;
    std::string resolved;
    if (!ResolvePartFiles(row.filePath, resolved, filler)) return 0;
    const std::string path = WorkToolDataPath(resolved);
    if (!platform::Exists(path)) return Fail(Format("File does't exist \n%s", path.c_str()));
    tools::ToolDataHeader header;
    if (tools::ReadToolDataHeader(path, header) && header.toolChange() == 1) {
      return Fail(filler ? Format("Tool Change Deteced in Filler parts \n%03d  %s", i + 1, row.filePath.c_str())
                         : Format("Tool Change Deteced in Regular parts  \n%03d  %s", i + 1, row.filePath.c_str()));
    }
  }
  return 1;
}

}  // namespace

void SetOutputLocation() {
  config::NestConfig& nc = config::Configuration();
  std::string zelta;
  // Only the first letter of the value is used: "d:\zelta" gives 'D', and a missing or empty value
  // gives 'C'.
  nc.set_outputDrive(suite::SysPath().NstRegi_getenv("Zelta", zelta) && !zelta.empty() ? AsciiUpper(zelta[0]) : 'C');
  nc.set_outputFolderName("~SYS");
  suite::SysPath().NstRegistryGetOutputDir(patterns::Results().outputFolder);
}

std::string WorkFilePath(const std::string& resolved, const std::string& extension) {
  std::string path = WorkRoot();
  if (!path.empty() && !resolved.empty()) path[0] = resolved[0];
  path += resolved.size() > 2 ? resolved.substr(2) : std::string();
  return ToLowerAscii(path) + "." + extension;
}

std::string WorkToolDataPath(const std::string& resolved) { return WorkFilePath(resolved, config::Extensions().geometry); }

int CheckPartFilesAll() {
  entry::ArmPartFileQuestion();
  const PartsTable& regular = Regular();
  for (int i = 0; i < regular.count; ++i) {
    if (!entry::CheckPartFile(Row(regular, i).filePath, false, i + 1)) return 0;
  }
  // Filler rows are checked only while filler is in use, so a bad path in an unused filler table
  // does not stop a run.
  if (config::Configuration().fillerInUse()) {
    const PartsTable& filler = Filler();
    for (int i = 0; i < filler.count; ++i) {
      if (!entry::CheckPartFile(Row(filler, i).filePath, true, i + 1)) return 0;
    }
  }
  return 1;
}

int CheckPartsData() {
  // Has to come first: both the reference type below and the file set chosen by PunchSet read the
  // classification made here.
  config::NsClassifyCurrentMachine();
  const config::NestConfig& nc = config::Configuration();
  const bool combination = nc.machineKind() == 3;
  // Combination nesting accepts laser and punch parts side by side, so it has no reference type
  // and the machine type comparison further down is skipped.
  const int referenceType = combination ? 0 : config::Machine().classification.machineType;
  const PartsTable& table = Regular();
  if (table.count == 0) return 1;
  const PartEntry& first = Row(table, 0);
  const std::string material = first.material();
  // A material that begins with white space counts as blank. The cast is needed because isspace is
  // undefined for negative char values.
  if (material.empty() || std::isspace(static_cast<unsigned char>(material[0]))) {
    return Fail("Error \n Material is blank");
  }
  if (first.thickness() <= 0) return Fail("Error \n Thickness is zero");
  for (int i = 0; i < table.count; ++i) {
    if (Row(table, i).quantity() == 0) return Fail("Error \n Check the Quantity");
  }
  // Marks rows already reported, so the operator is asked once per path. For the paths A, B, A, A,
  // the first row marks the third and fourth, the message says 3 because it includes the first row
  // itself, and the marked rows are then skipped.
  std::vector<bool> duplicate(static_cast<size_t>(table.count), false);
  for (int i = 0; i < table.count; ++i) {
    if (duplicate[static_cast<size_t>(i)]) continue;
    int marked = 0;
    for (int j = i + 1; j < table.count; ++j) {
      if (!duplicate[static_cast<size_t>(j)] && EqualsNoCase(Row(table, j).filePath, Row(table, i).filePath)) {
        duplicate[static_cast<size_t>(j)] = true;
        ++marked;
      }
    }
    if (marked > 0 &&
        ui::CurrentUi().Message(Format("%s \n\n%d duplicate parts entered.  \nAccept anyway ?\n",
                                       Row(table, i).filePath.c_str(), marked + 1),
                                ui::Buttons::kYesNo) != ui::Answer::kYes) {
      return 0;
    }
  }
  for (int i = 0; i < table.count; ++i) {
    const PartEntry& row = Row(table, i);
    std::string resolved;
    if (!ResolvePartFiles(row.filePath, resolved, 0)) return 0;
    config::_machine machine;
    std::string failing;
    // In combination nesting the laser files are tried first and the punch set only if they cannot
    // be read, so a message about a missing file names the path from the second attempt.
    bool read = combination && ReadPartMachine(resolved, LaserSet(), machine, failing);
    if (!read) read = ReadPartMachine(resolved, PunchSet(), machine, failing);
    if (!read) return Fail(Format("Error:\nPart File Does Not Exist\n%s ", failing.c_str()));
    if (machine.unit() != config::Machine().machine.unit()) return Fail("Error \n Inconsistent unit");
    // The test works in one direction: on a machine of type 4 each part must classify as 4 too,
    // while on other machines the part's type is not compared.
    if (!combination && referenceType == 4 &&
        config::NsClassifyMachine(nc, config::Machine().header, machine).machineType != 4) {
      return Fail("Error \n machine type does not match");
    }
  }
  // Reached only when all rows have passed, so a failed check leaves the header's material and
  // thickness as they were. The header takes at most 6 characters of the material.
  config::Machine().header.set_material(first.material().substr(0, 6));
  config::Machine().header.set_thickness(first.thickness());
  config::PendingWrites().configuration = true;
  return 1;
}

int CheckMaterial() {
  const PartEntry& first = Row(Regular(), 0);
  if (!config::FindMaterial(first.material(), first.thickness())) {
    return Fail("Material or Thickness Error \nCheck the Material file");
  }
  return 1;
}

// Makes one pass over the rows for each priority, so rows of equal priority keep their relative
// order: priorities 3, 0, 1, 3 come out as 1, 3, 3, 0. The filler table is sorted whether or not
// filler is in use.
int PartsDataOrder() {
  int changed = 0;
  for (PartsTable* table : {&Regular(), &Filler()}) {
    std::vector<PartEntry> ordered;
    ordered.reserve(static_cast<size_t>(table->count));
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
      for (int i = 0; i < table->count; ++i) {
        const PartEntry& row = Row(*table, i);
        if (!row.filePath.empty() && row.priority() == p) ordered.push_back(row);
      }
    }
    if (static_cast<int>(ordered.size()) != table->count) {
      ui::CurrentUi().Message(Format("Internal Error !\nPartsDataOrder\nCount does not much ! %d : %d", table->count,
                                     static_cast<int>(ordered.size())));
      // Rows the order cannot place (no path, or a priority above 9) keep their place at the
      // end, so that no row is lost.
      for (int i = 0; i < table->count; ++i) {
        const PartEntry& row = Row(*table, i);
        if (row.filePath.empty() || row.priority() > 9) ordered.push_back(row);
      }
    }
    bool differs = false;
    for (size_t i = 0; i < ordered.size(); ++i) {
      if (ordered[i].filePath != Row(*table, static_cast<int>(i)).filePath) differs = true;
    }
    // The table is overwritten only if the new order holds as many rows as the old, so a row that
    // could not be placed is not lost.
    if (differs && static_cast<int>(ordered.size()) == table->count) {
      for (size_t i = 0; i < ordered.size(); ++i) table->rows[i] = ordered[i];
      changed = 1;
    }
  }
  return changed;
}

// Counts rows whose nested number is below their quantity: 5 of 5, 2 of 5 and 0 of 1 give two. The
// test for nothing to nest comes before the filler rows are added, so filler alone cannot start a
// run; filler only counts towards the limit.
int CheckPartsCount() {
  const PartsTable& regular = Regular();
  if (regular.count == 0) return Fail("No parts to nest ! ");
  int toNest = 0;
  for (int i = 0; i < regular.count; ++i) {
    if (Row(regular, i).nested() < Row(regular, i).quantity()) ++toNest;
  }
  if (toNest == 0) return Fail("No parts to nest !\nPlease check quantity vs. nested. ");
  if (config::Configuration().fillerInUse()) {
    const PartsTable& filler = Filler();
    for (int i = 0; i < filler.count; ++i) {
      const PartEntry& row = Row(filler, i);
      if (row.nested() < row.quantity() && SameMaterialAsFirst(row)) ++toNest;
    }
  }
  if (toNest > kMaxRunParts) return Fail(Format("Total number of (regular & filler) parts exceeds %d ", kMaxRunParts));
  return 1;
}

int CheckToolChangeRegular() {
  if (config::Configuration().qtcMode() == 1 || Regular().count == 0) return 1;
  return CheckToolChange(Regular(), 0);
}

int CheckToolChangeFiller() {
  if (config::Configuration().qtcMode() == 1 || !config::Configuration().fillerInUse()) return 1;
  // CheckToolChange compares filler rows with the first regular row, so there must be one.
  if (Regular().count == 0) return 1;
  return CheckToolChange(Filler(), 1);
}

int NestingCommand(RunController& controller, const NestingCommandView& view) {
  if (view.commitEdit) view.commitEdit();
  EnsureWorkFolders();
  ClearWorkFiles();
  patterns::Results().layoutEdited = false;
  const bool hwt = config::IsHwtMode();
  NormalizeCommonLine(Regular(), hwt);
  NormalizeCommonLine(Filler(), hwt);
  if (!CheckPartFilesAll() || !CheckPartsData() || !CheckMaterial()) return 0;
  NestingSteps& steps = Steps();
  if (!steps.CheckCommonLinePatterns() || !steps.CheckKvlBins()) return 0;
  if (PartsDataOrder() && view.refill) view.refill();
  if (!CheckPartsCount()) return 0;

  const bool mzr = unload::Modes().mzrMode;
  const config::NestConfig& nc = config::Configuration();
  if (mzr) {
    if (!steps.AnyMzrQuantity()) return Fail("No quantity in the MZR Nesting mode. ");
    if (!nc.scheduleMode()) return Fail("Must be schedule mode. ");
  }
  if ((mzr || nc.scheduleMode()) && !AskScheduleNameForRun()) return 0;
  if (!CheckToolChangeRegular() || !CheckToolChangeFiller()) return 0;
  if (!PrepareFillerParts() || !PrepareRegularParts()) return 0;
  if (!tools::NsMakeNstPsp() || !tools::NsAssignSpToolCodes()) return 0;
  steps.ApplyMzrQuantities();
  storageExclusions().clear();
  if (!steps.ToolStorageStep()) {
    steps.RestoreMzrQuantities();
    return 0;
  }
  steps.SaveMachineFile();
  if (!steps.TurretGeneration()) {
    steps.RestoreMachineFile();
    steps.RestoreMzrQuantities();
    return 0;
  }
  SetOutputLocation();
  config::PendingWrites().curMachine = true;
  config::PendingWrites().configuration = true;
  config::Machine().header.set_batchRun(0);
  const int started = controller.DosNesting();
  if (!started) {
    steps.RestoreMachineFile();
    steps.RestoreMzrQuantities();
  }
  steps.ReleaseCommonLineLibrary();
  return started;
}

int BlankPartsNestingCommand(RunController& controller, const NestingCommandView& view) {
  if (view.commitEdit) view.commitEdit();
  EnsureWorkFolders();
  ClearWorkFiles();
  patterns::Results().layoutEdited = false;
  WriteRegularParts();
  WriteFillerParts();
  if (!tools::NsMakeNstPsp() || !tools::NsAssignSpToolCodes()) return 0;
  config::Machine().header.set_batchRun(0);
  config::Machine().header.set_blankNesting(1);
  SetOutputLocation();
  config::NsWriteConfig();
  config::NsWriteCurMachine();
  return controller.StartNestingRun();
}

int BlankNestingSetup() {
  config::NstPrHeader& header = config::Machine().header;
  const bool schedule = config::Configuration().scheduleMode() != 0;
  if (schedule && !AskScheduleNameForRun()) return 0;
  header.set_batchRun(0);
  header.set_blankNesting(1);
  // Without schedule mode a work name left from an earlier run, such as "~TEMP", is removed from
  // the header.
  if (!schedule && !header.scheduleWorkName().empty()) header.set_scheduleWorkName("");
  const std::string& path = config::Folders().dataFiles.nstBlank;
  platform::File in = platform::File::Open(path, "rb");
  int32_t count = 0;
  // The count is read only to reach the first record, and its value is not examined. A file that
  // cannot be opened or read brings a message, but the setup goes on with the header's present
  // material and thickness.
  if (!in || !in.ReadExact(&count, sizeof count)) {
    suite::disp_error(platform::RtlErrorText(path));
  } else {
    uint8_t record[64];
    if (!in.ReadExact(record, sizeof record)) {
      suite::disp_error("NsRead_NSTBLANK" + platform::RtlErrorText(path));
    } else {
      FixedRecord<64> blank;
      blank.Assign(record);
      // The material takes bytes 38 to 45 of the record and the thickness follows directly at 46.
      // The text is cut to 6 characters, as CheckPartsData does for the same header field.
      header.set_material(blank.Text(38, 8).substr(0, 6));
      header.set_thickness(blank.I32(46));
    }
    if (!in.Close()) suite::disp_error(platform::RtlErrorText(path));
  }
  // Also runs after a read error, so the blank nesting mark set above is written in either case.
  config::NsWriteCurMachine();
  return 1;
}

}  // namespace talmiro::run
