// A Ui that records everything shown and answers from queues: the test double of the system's
// tests. A box with no queued answer takes its default button; a dialog with no queued script
// is initialised and ended with OK.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/command_table.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::ui {

class RecordingUi : public Ui {
 public:
  struct Shown {
    MessageRequest request;
    Answer answer;
  };

  Answer ShowMessage(const MessageRequest& request) override;
  void SetStatusText(std::string_view text) override;
  void SetWaitCursor(bool on) override;
  void EnableMainWindow(bool enable) override;
  void BringMainWindowToFront() override { ++frontCount; }
  FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(std::string_view title,
                                          std::string_view initialFolder) override;
  int RunModal(Dialog& dialog) override;
  // Answers with the next queued command id (0 = dismissed); records the offered ids.
  int ShowPopupMenu(const std::vector<MenuEntry>& entries,
                    const std::function<bool(int commandId)>& enabled) override;
  void QueuePopupChoice(int commandId) { popupChoices.push_back(commandId); }
  void OpenHelp(const std::string& hostPath, const std::string& anchor) override {
    helpOpened.push_back(anchor.empty() ? hostPath : hostPath + "#" + anchor);
  }

  // Queues.
  void QueueAnswer(Answer answer) { answers.push_back(answer); }
  void QueueFiles(std::vector<std::string> paths);  // empty = the dialog is cancelled
  void QueueFolder(std::optional<std::string> folder) { folders.push_back(std::move(folder)); }
  // The next dialog with this caption is handed to the script instead of pressing OK; the
  // script drives it and RunModal returns its result.
  void QueueDialog(std::string caption, std::function<void(Dialog&)> script);

  // What was shown.
  std::vector<std::string> Texts() const;
  void Clear();

  std::vector<Shown> messages;
  std::vector<std::string> statusTexts;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<std::string> dialogsShown;  // captions, in order
  std::vector<std::string> helpOpened;    // manual pages, "path#anchor"
  // Per popup shown: the command ids offered, with '-' before a disabled one's number.
  std::vector<std::vector<int>> popupsShown;
  std::deque<int> popupChoices;
  std::deque<Answer> answers;
  std::deque<FileDialogResult> files;
  std::deque<std::optional<std::string>> folders;
  std::multimap<std::string, std::function<void(Dialog&)>> dialogScripts;
  int waitCursorDepth = 0;
  int enableCount = 0;
  int disableCount = 0;
  int frontCount = 0;
  bool mainWindowEnabled = true;
};

}  // namespace talmiro::ui
