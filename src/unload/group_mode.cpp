#include "unload/group_mode.h"

#include <cstdio>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "entry/parts_entry.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "run/engine_parts_file.h"
#include "run/work_copies.h"
#include "suite/group_gen_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"
#include "unload/filler_aside.h"
#include "unload/production_modes.h"

namespace talmiro::unload {
namespace {

GroupView*& ViewSlot() {
  static GroupView* view = nullptr;
  return view;
}

constexpr const char* kSection = "QTC File Path";
constexpr const char* kKey = "Storage Database";
constexpr size_t kLineMax = 256;

// The first line's two counts; false when it cannot be read.
bool ReadCounts(int& storage, int& nesting, std::string& line) {
  platform::File file = platform::File::Open(GenModePath(), "r");
  if (!file || !file.GetLine(line, kLineMax)) return false;
  storage = nesting = 0;
  return std::sscanf(line.c_str(), "%d %d", &storage, &nesting) == 2;
}

std::string FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void Leave() {
  if (Modes().groupMode) {
    SetAsideFillers().Restore();
    std::string kept;
    platform::File file = platform::File::Open(KeptStoragePathFile(), "r");
    if (file && file.GetLine(kept, kLineMax) && !kept.empty()) {
      if (kept.back() == '\n') kept.pop_back();
      if (!kept.empty()) suite::SysPath().NstSetRegistryCharStrValue(kSection, kKey, kept);
    }
    file.Close();
    platform::DeleteFile(KeptStoragePathFile());
  }
  Modes().groupMode = false;
  CurrentGroupView().SetGroupLabel("");
  run::WriteEngineParts(0);
  run::WriteEngineParts(1);
  platform::DeleteFile(GenModePath());
}

}  // namespace

GroupView& CurrentGroupView() {
  static GroupView none;
  return ViewSlot() ? *ViewSlot() : none;
}
void SetGroupView(GroupView* view) { ViewSlot() = view; }

std::string GenModePath() { return config::NsDataPath("GenMode.txt"); }
std::string KeptStoragePathFile() { return config::NsDataPath("NSTQTCDB.TXT"); }

void ApplyGroupResult(int code, std::string_view text) {
  if (code == 1) {
    if (!Modes().groupMode) {
      SetAsideFillers().SetAside();
      std::string path;
      if (!suite::SysPath().NstGetRegistryCharStrValue(kSection, kKey, path)) {
        ui::CurrentUi().Message(Format("ERROR: Registry Not Found \n%s\n%s", kSection, kKey));
      } else {
        const std::string line = path + "\n";
        platform::WriteWholeFile(KeptStoragePathFile(), line.data(), line.size());
      }
    }
    if (!text.empty()) suite::SysPath().NstSetRegistryCharStrValue(kSection, kKey, text);
    CurrentGroupView().RefillGrid();
    Modes().groupMode = true;
    int storage = 0, nesting = 0;
    std::string line;
    const bool counts = ReadCounts(storage, nesting, line) && storage != 0 && nesting != 0;
    CurrentGroupView().SetGroupLabel(counts ? Format("Group Manager Mode ... Storage:%d Nesting:%d %s", storage, nesting,
                                                     FileNameOf(text).c_str())
                                            : std::string("Group Manager Mode"));
    run::WriteEngineParts(0);
    return;
  }
  if (code == 4) {
    if (CurrentGroupView().FillerTabShown()) CurrentGroupView().ShowRegularTab();
    Leave();
    return;
  }
  if (code == 2) {
    Leave();
    return;
  }
  run::WriteEngineParts(0);
}

bool ConfirmLeaveGroupMode() {
  if (!Modes().groupMode) return true;
  const ui::Answer a = ui::CurrentUi().Message(
      "You're in Group Manager mode. \nThe operation you've attempted may cause a discrepancy in the group. \nDo you "
      "want to EXIT the Group Manager mode ? ",
      ui::Buttons::kYesNoCancel);
  if (a == ui::Answer::kCancel) return false;
  if (a == ui::Answer::kYes) ApplyGroupResult(2);
  return true;
}

void NestingGroup() {
  run::EnsureWorkFolders();
  run::WriteEngineParts(0);
  if (platform::Exists(GenModePath())) {
    int storage = 0, nesting = 0;
    std::string line;
    if (!ReadCounts(storage, nesting, line)) {
      ui::CurrentUi().Message("Internal Error\nfgets GenMode.txt");
    } else if (storage <= 200 && nesting <= 200) {
      if (line.empty() || line.back() != '\n') line += '\n';
      if (config::Configuration().scheduleMode()) {
        std::string schedule;
        suite::SysPath().NstGetRegistryCharStrValue("System data", "Schedule name", schedule);
        line += ToUpperAscii(schedule) + "\n";
      }
      platform::WriteWholeFile(GenModePath(), line.data(), line.size());
    }
  }
  entry::PartsTable& table = entry::Parts().regularTable();
  int count = table.count;
  std::string text;
  const int code = suite::GroupGen().GrpMake(table.rows, count, text);
  // The library edits the table in place: a count outside the table is taken as the table's
  // edge, and a row without a part program is dropped.
  if (count < 0) count = 0;
  if (count > entry::kPartsCapacity) count = entry::kPartsCapacity;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (table.rows[static_cast<size_t>(i)].filePath.empty()) continue;
    if (kept != i) table.rows[static_cast<size_t>(kept)] = table.rows[static_cast<size_t>(i)];
    ++kept;
  }
  table.count = kept;
  if (text.size() > 255) text.resize(255);
  ApplyGroupResult(code, text);
}

void GroupStartUp() {
  Modes().groupMode = false;
  platform::DeleteFile(GenModePath());
  std::string kept;
  platform::File file = platform::File::Open(KeptStoragePathFile(), "r");
  if (file && file.GetLine(kept, kLineMax)) {
    if (!kept.empty() && kept.back() == '\n') kept.pop_back();
    if (!kept.empty()) suite::SysPath().NstSetRegistryCharStrValue(kSection, kKey, kept);
  }
  file.Close();
  platform::DeleteFile(KeptStoragePathFile());
}

}  // namespace talmiro::unload
