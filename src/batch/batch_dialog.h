// Dialog 152 "Batch Nesting": the batch list (sorted without regard to case), the parts list
// selection that fills it, the views of an entry's results, the checks before a run and the run
// itself, which nests the entries one after another while the dialog stays open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "ui/dialog.h"

namespace talmiro::batch {

// What the dialog needs of the run controller.
struct BatchRunHost {
  // The main channel is in phase 0 or 99 (a run may start).
  std::function<bool()> mayStart;
  // A batch run is in progress.
  std::function<bool()> running;
  // Starts the batch run (mode 7 or 8) over `list`, which lives until the run ends.
  std::function<void(BatchList& list)> start;
  std::function<void()> refillGrid;
};

// The batch folder the results of the parts list at `path` (extension included) go to: the third
// line of PERM\<machine of its first row>.Pcnf when there is one, else the stored batch folder
// (empty when there is none). The stored setting is never changed by it.
std::string BatchFolderOf(std::string_view path);

class BatchDialog : public ui::Dialog {
 public:
  static constexpr int kResourceId = 152;
  static constexpr int kList = 1059;
  static constexpr int kFiles = 1153;
  static constexpr int kDelete = 1098;
  static constexpr int kMrp = 1099;
  static constexpr int kParts = 1100;
  static constexpr int kPattern = 1101;
  static constexpr int kRun = 1096;
  static constexpr int kClose = 1;
  static constexpr int kHiddenList = 1095;
  static constexpr int kHiddenText = 1008;

  explicit BatchDialog(BatchRunHost host);

  const std::vector<std::string>& entries() const { return Shown(kList).items; }
  // Adds parts lists (full paths without extension): a path already in the list (without regard
  // to case) shows "Duiplicate Name \n%s " and is not added; past kBatchCapacity entries
  // "Sorry !\nSelected too many files ! " and nothing more is added.
  void AddEntries(const std::vector<std::string>& paths);
  // The button rules; `checkResults` also asks for the one selected entry's result files.
  void ApplyButtonRules(bool checkResults = false);
  // The run's progress and end, from the run controller's timer tick; a batch that Close stopped
  // closes the dialog when it has ended.
  void Refresh();
  bool busy() const override;

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;
  void OnChanged(int id) override;

 private:
  const ui::Control& Shown(int id) const { return *Find(id); }
  void FilesButton();
  void DeleteButton();
  void ViewButton(int id);
  void RunButton();
  // The entry with the caret when exactly one is selected.
  std::optional<std::string> SelectedEntry() const;
  void ShowRunningEntry(size_t index);

  BatchRunHost host_;
  BatchList run_;
  bool wasRunning_ = false;
};

// Checks every entry before a run, in list order; the first failure is shown and ends it (0).
int CheckBatchEntries(const std::vector<std::string>& entries);

// The parts list selection of "Files": the chosen paths without their extension, commas refused,
// at most 1000; nothing when cancelled.
std::optional<std::vector<std::string>> SelectPartsLists();

}  // namespace talmiro::batch
