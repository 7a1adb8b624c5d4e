// The Ui port: everything the system asks of the operator's screen — message boxes, the status
// text, the wait cursor, the main window's state, file and folder dialogs and modal dialogs.
// The Qt shell draws it, talmiro-cli answers it from a script, tests record it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::ui {

class Dialog;
struct MenuEntry;

enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk, kCancel, kYes, kNo };
enum class Icon { kNone, kError, kWarning, kInformation, kQuestion };

struct MessageRequest {
  std::string text;
  std::string caption = "Talmiro";
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  // The button that Enter presses; unset = the first button of the kind.
  std::optional<Answer> defaultAnswer;
};

// The button a box answers with when nobody chooses: the request's default, else its first.
Answer DefaultAnswer(const MessageRequest& request);
// The icon a box shows: its own; else a question for a box with a choice, an error for a text
// that reports a failure, a warning for one that refuses or alarms ("... !"), information for
// the rest.
Icon IconOf(const MessageRequest& request);
// "OK", "OKCANCEL", "YESNO", "YESNOCANCEL" and "OK", "CANCEL", "YES", "NO".
const char* ButtonsName(Buttons buttons);
const char* AnswerName(Answer answer);

struct FileDialogRequest {
  bool save = false;
  std::string title;
  // Filter pairs in the framework's form: "MRP Files (*.mrp)|*.mrp|All Files (*.*)|*.*||".
  std::string filter;
  std::string initialFolder;  // DOS path
  std::string initialName;
  std::string defaultExtension;  // without the dot
  std::string acceptLabel;  // the confirming button's text; empty: the platform's own
  bool multiSelect = false;
  bool mustExist = true;
  // An extra button (e.g. "MRP", "Draw G-code") and what it does with the names chosen so far.
  std::string extraButton;
  std::function<void(const std::vector<std::string>& chosen)> onExtraButton;
};

struct FileDialogResult {
  bool accepted = false;
  std::vector<std::string> paths;  // full DOS paths, in the order chosen
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual Answer ShowMessage(const MessageRequest& request) = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  virtual void EnableMainWindow(bool enable) = 0;
  virtual void BringMainWindowToFront() = 0;
  virtual FileDialogResult ShowFileDialog(const FileDialogRequest& request) = 0;
  // A folder chosen by the operator (DOS path), or nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(std::string_view title,
                                                  std::string_view initialFolder) = 0;
  // Shows a dialog modally and returns its result (the value passed to Dialog::End).
  virtual int RunModal(Dialog& dialog) = 0;
  // Shows a context menu at the mouse position; the chosen command id, 0 when none. Disabled
  // entries are those whose update rule says so (the caller passes `enabled` per entry).
  virtual int ShowPopupMenu(const std::vector<MenuEntry>& entries,
                            const std::function<bool(int commandId)>& enabled) = 0;
  // Lets the shell handle the events that are waiting (the busy indication of long steps).
  virtual void ProcessPendingEvents() {}
  // Opens a host file with the desktop's program for it (a web page in the browser); false
  // when the shell cannot.
  virtual bool OpenDocument(std::string_view hostPath) {
    (void)hostPath;
    return false;
  }
  // Opens a page of the operator's manual (a host file; `anchor` without '#', may be empty) in
  // the desktop's browser.
  virtual void OpenHelp(const std::string& /*hostPath*/, const std::string& /*anchor*/) {}

  // Shorthand for a box with the caption "Talmiro".
  Answer Message(std::string_view text, Buttons buttons = Buttons::kOk, Icon icon = Icon::kNone,
                 std::string_view caption = "Talmiro");
};

// The Ui of the running program; a silent one that takes every default until a shell sets its
// own.
Ui& CurrentUi();
void SetCurrentUi(Ui* ui);

// Sets the current Ui for a scope (tests, the headless operator).
class ScopedUi {
 public:
  explicit ScopedUi(Ui& ui);
  ~ScopedUi();
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  Ui* previous_;
};

}  // namespace talmiro::ui
