// The Ui of the headless operator: every message box is one line on standard output
// ("MSG <KIND> <text>", line feeds as \n, " => <BUTTON>" for a box with a choice); answers,
// file names and dialog actions come from the script's queues, defaults otherwise.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::cli {

// One queued action on a dialog: press "BUTTON", choose ID ITEM, set ID TEXT, check ID 0|1,
// edit ROW COL TEXT.
struct DialogAction {
  std::string verb;
  std::vector<std::string> args;
};

class HeadlessUi final : public ui::Ui {
 public:
  explicit HeadlessUi(std::ostream& out);

  ui::Answer ShowMessage(const ui::MessageRequest& request) override;
  void SetStatusText(std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void EnableMainWindow(bool) override {}
  void BringMainWindowToFront() override {}
  ui::FileDialogResult ShowFileDialog(const ui::FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder) override;
  int RunModal(ui::Dialog& dialog) override;
  // "OPEN <host path>" on standard output; a script's reader opens it if it wants.
  bool OpenDocument(std::string_view hostPath) override;
  int ShowPopupMenu(const std::vector<ui::MenuEntry>& entries,
                    const std::function<bool(int)>& enabled) override;

  void QueueAnswer(ui::Answer answer) { answers_.push_back(answer); }
  // Empty = the next file dialog is cancelled.
  void QueueFiles(std::vector<std::string> paths) { files_.push_back(std::move(paths)); }
  void QueueDialog(const std::string& caption, std::vector<DialogAction> actions) {
    dialogs_[caption].push_back(std::move(actions));
  }
  // A dialog action that could not be performed (the script line fails).
  const std::string& dialogError() const { return dialogError_; }
  void ClearDialogError() { dialogError_.clear(); }

 private:
  bool Perform(ui::Dialog& dialog, const DialogAction& action);
  // "picture ROW FILE" of Choose Pattern: the row's pattern drawn into FILE.
  bool Picture(ui::Dialog& dialog, const DialogAction& action);
  void Defaults(ui::Dialog& dialog);

  std::ostream& out_;
  std::deque<ui::Answer> answers_;
  std::deque<std::vector<std::string>> files_;
  std::map<std::string, std::deque<std::vector<DialogAction>>> dialogs_;
  std::string dialogError_;
  std::string pictureError_;
};

// A DOS path for a script's path: host paths (beginning with '/') through the drive map.
std::string ScriptPath(const std::string& text);

}  // namespace talmiro::cli
