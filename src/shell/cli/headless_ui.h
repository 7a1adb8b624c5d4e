// The Ui of the headless operator: every message box is one line on standard output
// ("MSG <KIND> <text>", the text as OutputText writes it, " => <BUTTON>" for a box with a
// choice); answers,
// file names and dialog actions come from the script's queues, defaults otherwise.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::cli {

// One queued action on a dialog: press "BUTTON", choose ID ITEM, set ID TEXT, check ID 0|1,
// edit ID ROW COL TEXT, list; on a grid of the Grid port cell ID ROW COL, select ID ROW...,
// rclick ID ROW COL; dump ID prints a grid's filled rows or a control's text.
struct DialogAction {
  std::string verb;
  std::vector<std::string> args;
};

// A queued dialog action that could not be performed, or a queued one no dialog took: the
// script line that queued it and why.
struct DialogFailure {
  int line = 0;
  std::string reason;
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
  int ShowPopupMenu(const std::vector<ui::MenuEntry>& entries,
                    const std::function<bool(int)>& enabled) override;
  // Prints "HELP <path>[#anchor]": a script learns which page the desktop would open.
  void OpenHelp(const std::string& hostPath, const std::string& anchor) override;
  // "OPEN <host path>" on standard output; a script's reader opens it if it wants.
  bool OpenDocument(std::string_view hostPath) override;

  void QueueAnswer(ui::Answer answer) { answers_.push_back(answer); }
  // Empty = the next file dialog is cancelled.
  void QueueFiles(std::vector<std::string> paths) { files_.push_back(std::move(paths)); }
  // The actions of script line `line` for the next dialog with this caption.
  void QueueDialog(const std::string& caption, std::vector<DialogAction> actions, int line) {
    dialogs_[caption].push_back({line, std::move(actions)});
  }
  // The first queued dialog action that failed since the last call, if any (the script fails
  // on the line that queued it); the dialog was cancelled.
  std::optional<DialogFailure> TakeDialogFailure();
  // The queued dialog actions no dialog has taken, in the order of their lines.
  std::vector<DialogFailure> UnusedDialogs() const;

  // Waits while the dialog's window is disabled (set by the session: it delivers ticks).
  std::function<void(ui::Dialog&)> waitForDialog;
  // Waits for the run started inside a dialog (0 = no limit); false when it did not end in time.
  std::function<bool(double seconds)> waitForRun;
  // A command starts what may be a new run: the pattern choices seen so far are forgotten.
  void NewRun() { lastPatternChoice_.clear(); }

 private:
  struct QueuedDialog {
    int line = 0;
    std::vector<DialogAction> actions;
  };

  bool Perform(ui::Dialog& dialog, const DialogAction& action, std::string& why);
  bool EditGridCell(ui::Dialog& dialog, ui::Control& control, const DialogAction& action, std::string& why);
  void List(const ui::Dialog& dialog);
  // "picture ROW FILE" of Choose Pattern: the row's pattern drawn into FILE.
  bool Picture(ui::Dialog& dialog, const DialogAction& action, std::string& why);
  void Defaults(ui::Dialog& dialog);
  // False when the dialog ended while the operator waited for it.
  bool WaitUntilEnabled(ui::Dialog& dialog);

  std::ostream& out_;
  std::deque<ui::Answer> answers_;
  std::deque<std::vector<std::string>> files_;
  std::map<std::string, std::deque<QueuedDialog>> dialogs_;
  std::optional<DialogFailure> failure_;
  std::set<int> chosenLists_;  // the lists of several choices chosen in by the open dialog's actions
  // What the last pattern choice of this run showed when it opened.
  std::string lastPatternChoice_;
};

// A DOS path for a script's path: host paths (beginning with '/') through the drive map.
std::string ScriptPath(const std::string& text);

// A text as talmiro-cli prints it in its MSG, ROW, HELP, TEXT, GRID, CONTROL and ITEM lines:
// always one line that cannot drive a terminal. A line feed is written as \n, a backslash as \\, every other byte below 32
// and byte 127 as \xHH; all other bytes unchanged.
std::string OutputText(std::string_view text);

}  // namespace talmiro::cli
