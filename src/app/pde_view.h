// CPDEView: the parts-entry view — form 101 with the parts grid, the Regular/Filler tabs, the
// folder, machine and mode labels and the "Machine:" button — its start-up, and the glue that
// hands the grid's and the commands' work to the subsystems that own it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/view_run_calls.h"
#include "config/config_view.h"
#include "entry/parts_editing.h"
#include "entry/parts_grid.h"
#include "run/run_controller.h"
#include "suite/qdb_client.h"
#include "ui/grid.h"
#include "ui/timer.h"
#include "unload/group_mode.h"
#include "unload/mzr_mode.h"

namespace talmiro::app {

class Profile;

// What the shell shows around the grid.
struct FormState {
  std::string folderLabel;   // label 1008: the dialog folder
  std::string machineLabel;  // label 1009: the machine name, upper case
  std::string modeLabel;     // label 1125: the MZR / group manager mode text
  int tab = 0;               // 0 "Regular Parts", 1 " Filler Parts"
  bool machineButtonEnabled = true;  // button 1005 "Machine:"
};

inline constexpr const char* kTabTexts[2] = {"Regular Parts", " Filler Parts"};

class CPDEView : public entry::PartsGridHost,
                 public entry::PartsEditingHost,
                 public config::ConfigView,
                 public unload::ModeView {
 public:
  CPDEView(Profile& profile, ui::Timer& timer);
  ~CPDEView() override;

  // The view's start-up, once, when it is first shown.
  void OnInitialUpdate();

  ui::Grid& grid() { return grid_; }
  entry::PartsGrid& partsGrid() { return partsGrid_; }
  entry::PartsEditor& editor() { return editor_; }
  run::RunController& controller() { return controller_; }
  ViewRunCalls& runCalls() { return runCalls_; }
  const FormState& form() const { return form_; }
  std::function<void()> onFormChanged;

  // The tab control's selection changed to `index`.
  void OnTabSelected(int index);
  // Button 1005.
  void OnMachineButton();
  // The grid's context menu (menu 174) was asked for; `commandRunner` runs a chosen id.
  std::function<void(int commandId)> runCommand;

  // Labels.
  void ShowFolderLabel();
  void ShowMachineLabel();
  void SetModeLabel(const std::string& text) override;

  // Commands the command table calls.
  void CommitPendingEdit() { grid_.CommitPendingEdit(); }
  void ChooserCommandAt(int row, int col);
  void MachineSelect();
  // The close of the main frame: the regular table back in place, both tables written. False
  // when any file of the write-back could not be written (its message has been shown).
  bool WritePartsTablesForClose();

  // PartsGridHost
  bool RunEditingGuards() override;
  void AddTypedFile(const std::string& path, int gridRow) override;
  void AddPartsCommand() override;
  void ChooserCommand() override;
  void DeleteCommand() override;
  void RecordCellChange(int index, const entry::PartEntry& before, const entry::PartEntry& after) override;
  void ClearUndoHistory() override;
  std::optional<int> ChooseBinForBulkChange() override;
  int ChooseCuttingSequence() override;
  std::string CommonLinePatternList(int index) override;
  std::string MzrQuantityText(int index) override;
  bool TakeMzrRefreshMark() override;
  void ShowContextMenu(int row, int col) override;

  // PartsEditingHost
  void ShowDialogFolder() override { ShowFolderLabel(); }
  void ClearProductionModes() override;
  void DrawGcode(const std::string& quotedPath) override;

  // config::ConfigView
  std::string CurrentInputFolder() override;
  void SetCurrentInputFolder(const std::string& folder) override;
  void ShowInputFolder(const std::string& folder) override;
  void ShowMachineName(const std::string& name) override;
  void WritePartsLists() override;
  void ReloadPartsLists() override;
  void RefreshGrid() override { partsGrid_.Fill(1); }
  void RefreshGridColumns() override { partsGrid_.ApplyVisibility(); }
  void ClearKvlBins() override;
  void ResetMzrResults() override;
  void LeaveProductionModes() override;

  // unload::ModeView
  void RefillGrid() override;

  // The group manager mode's view of the form: its label, the grid, the tabs.
  class GroupViewAdapter final : public unload::GroupView {
   public:
    explicit GroupViewAdapter(CPDEView& view) : view_(view) {}
    void SetGroupLabel(const std::string& text) override { view_.SetModeLabel(text); }
    void RefillGrid() override { view_.RefillGrid(); }
    bool FillerTabShown() override;
    void ShowRegularTab() override { view_.OnTabSelected(0); }

   private:
    CPDEView& view_;
  };
  GroupViewAdapter groupView_{*this};
  void MarkMzrColumnForRefresh() override { mzrRefreshMark_ = true; }

  // Reloads both tables from the engine parts files and fills the grid (start-up, mode switch).
  void ReloadFromEngineFiles();
  // The nesting commands and the drawing of the current row.
  void NestingCommand();
  void BlankPartsNestingCommand();
  void DrawingCommand();
  void UnloadingLayoutCommand();


 private:
  void FormChanged();
  bool mzrRefreshMark_ = false;

  Profile& profile_;
  ViewRunCalls runCalls_;
  run::RunController controller_;
  ui::Grid grid_;
  entry::PartsGrid partsGrid_;
  entry::PartsEditor editor_;
  FormState form_;
  std::string klpLibrary_;
  // The parts database client, made with the view when one is installed.
  std::unique_ptr<suite::QdbClient> qdbClient_;
};

}  // namespace talmiro::app
