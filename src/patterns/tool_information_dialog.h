// The Tool Information dialog (dialog 148) opened from Choose Pattern: the used tools of one
// pattern, of all patterns or of the selected ones; the tool priority, written into the current
// machine; and the Quadrant dialog. Also the Nested Parts List dialog (dialog 145).
#pragma once

#include <span>
#include <string>

#include "patterns/used_tools.h"
#include "ui/dialog.h"
#include "ui/grid.h"

namespace talmiro::patterns {

constexpr int kIdOnePattern = 1201;
constexpr int kIdAllPattern = 1202;
constexpr int kIdSelectedPatterns = 1203;
constexpr int kIdPriority = 1204;
constexpr int kIdQuadrant = 1205;
constexpr int kIdUsedToolGroup = 1206;
constexpr int kIdOtherGroup = 1207;

constexpr int kIdNestedPartsGrid = 1401;
constexpr int kIdChoiceGroup = 1402;

// The marks NsNtpGetQnty mode 2 takes: the byte 251 at the index of every selected pattern.
std::string SelectedPatternMarks();
bool AnyPatternSelected();

// The station array of the current machine rebuilt in the order the operator gave: the used
// tools with a positive station in their order, then every other station of the machine in slot
// order, each once and at most 99. False (the machine unchanged) when the result would not hold
// exactly the machine's stations.
bool RebuildTurretByPriority(std::span<const config::_tools> ordered);

class ToolInformationDialog : public ui::Dialog {
 public:
  explicit ToolInformationDialog(int pattern);

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void Selected();
  void Priority();
  void Quadrant();

  int pattern_;
  UsedToolList used_;
};

class NestedPartsListDialog : public ui::Dialog {
 public:
  explicit NestedPartsListDialog(int pattern);
  ui::Grid& grid() { return grid_; }

 protected:
  void OnInit() override;
  void OnChanged(int id) override;

 private:
  void Fill(int mode, bool clear);

  int pattern_;
  UsedToolList used_;
  ui::Grid grid_;
};

}  // namespace talmiro::patterns
