// The group manager mode: the group library chooses the regular parts nested together; while
// the mode lasts the filler table is set aside and the storage database path the group gave is
// in use. GenMode.txt (FMS_DATA) carries the storage and nesting counts and the schedule name.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::unload {

// What the mode asks of the parts view.
class GroupView {
 public:
  virtual ~GroupView() = default;
  virtual void SetGroupLabel(const std::string& /*text*/) {}
  virtual void RefillGrid() {}
  virtual bool FillerTabShown() { return false; }
  virtual void ShowRegularTab() {}
};
GroupView& CurrentGroupView();
void SetGroupView(GroupView* view);

std::string GenModePath();
// The storage database path of the registry kept while the mode lasts (NSTQTCDB.TXT in the data
// folder), put back at start-up after a program that did not end the mode.
std::string KeptStoragePathFile();

// 1 group built, 2 leave, 4 leave at the main window's close; any other code writes the regular
// engine files only.
void ApplyGroupResult(int code, std::string_view text = {});
// Outside the mode true. Otherwise Yes leaves (ApplyGroupResult(2)) and gives true, No true,
// Cancel false.
bool ConfirmLeaveGroupMode();
// "Nesting &Group...": GenMode.txt's schedule line, then GrpMake and its result.
void NestingGroup();
// At start-up: GenMode.txt removed, a kept storage path put back into the registry.
void GroupStartUp();

}  // namespace talmiro::unload
