/*
 * Stands in for the screen by logging requests and answering from queues filled beforehand. Each
 * queued answer, file choice, folder, popup choice or dialog script is used once, and an empty
 * queue falls back to a fixed reply. Tests queue first, run the code, then read the public logs
 * and counters.
 */
#include "ui/recording_ui.h"

namespace talmiro::ui {

Answer RecordingUi::ShowMessage(const MessageRequest& request) {
  Answer answer = DefaultAnswer(request);
  // A box with only OK leaves the queue alone, so queued answers line up with real questions: with
  // kNo queued, an OK box gets its default and the next yes/no box gets kNo.
  if (request.buttons != Buttons::kOk && !answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  messages.push_back({request, answer});
  return answer;
}

void RecordingUi::SetStatusText(std::string_view text) { statusTexts.emplace_back(text); }

void RecordingUi::SetWaitCursor(bool on) { waitCursorDepth += on ? 1 : -1; }

void RecordingUi::EnableMainWindow(bool enable) {
  mainWindowEnabled = enable;
  ++(enable ? enableCount : disableCount);
}

FileDialogResult RecordingUi::ShowFileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (files.empty()) return {};
  FileDialogResult result = files.front();
  files.pop_front();
  return result;
}

std::optional<std::string> RecordingUi::ChooseFolder(std::string_view, std::string_view) {
  // An empty queue and a queued nullopt both mean cancelled, but the latter is used up.
  if (folders.empty()) return std::nullopt;
  auto folder = folders.front();
  folders.pop_front();
  return folder;
}

int RecordingUi::RunModal(Dialog& dialog) {
  // Logged before Init but looked up after it, so a caption changed in OnInit decides which script
  // matches.
  dialogsShown.push_back(dialog.caption());
  dialog.Init();
  auto it = dialogScripts.find(dialog.caption());
  if (it != dialogScripts.end()) {
    // Taken out of the map before it runs, so a script that opens a dialog with the same caption
    // does not find itself again.
    auto script = std::move(it->second);
    dialogScripts.erase(it);
    script(dialog);
    return dialog.result();
  }
  dialog.Press(kIdOk);
  return dialog.result();
}

int RecordingUi::ShowPopupMenu(const std::vector<MenuEntry>& entries,
                               const std::function<bool(int)>& enabled) {
  std::vector<int> offered;
  for (const MenuEntry& entry : entries) {
    if (entry.commandId == 0) continue;
    // With ids 10 and 11 offered and 11 disabled, the log holds {10, -11}; without an enabled
    // function all ids stay positive.
    offered.push_back(enabled && !enabled(entry.commandId) ? -entry.commandId : entry.commandId);
  }
  popupsShown.push_back(std::move(offered));
  if (popupChoices.empty()) return 0;
  const int choice = popupChoices.front();
  popupChoices.pop_front();
  return choice;
}

void RecordingUi::QueueFiles(std::vector<std::string> paths) {
  FileDialogResult result;
  // Must be read before paths is moved from.
  result.accepted = !paths.empty();
  result.paths = std::move(paths);
  files.push_back(std::move(result));
}

void RecordingUi::QueueDialog(std::string caption, std::function<void(Dialog&)> script) {
  dialogScripts.emplace(std::move(caption), std::move(script));
}

std::vector<std::string> RecordingUi::Texts() const {
  std::vector<std::string> texts;
  for (const Shown& shown : messages) texts.push_back(shown.request.text);
  return texts;
}

// Queues, counters and popupsShown are kept.
void RecordingUi::Clear() {
  messages.clear();
  statusTexts.clear();
  fileDialogs.clear();
  dialogsShown.clear();
}

}  // namespace talmiro::ui
