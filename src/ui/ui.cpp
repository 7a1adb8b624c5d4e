/*
 * Holds the current Ui and the rules for boxes nobody answers by hand. Callers reach the screen
 * through CurrentUi(), which yields SilentUi until SetCurrentUi or a ScopedUi puts another in the
 * slot. Ui::Message only packs its arguments into a MessageRequest and passes it to the virtual
 * ShowMessage, so each shell has one place to handle boxes.
 */
#include "ui/ui.h"

#include "base/ascii.h"
#include "base/service_slot.h"

#include "ui/command_table.h"
#include "ui/dialog.h"

namespace talmiro::ui {
namespace {

// Until a shell sets its own: takes every default, shows nothing.
class SilentUi final : public Ui {
 public:
  Answer ShowMessage(const MessageRequest& request) override { return DefaultAnswer(request); }
  void SetStatusText(std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void EnableMainWindow(bool) override {}
  void BringMainWindowToFront() override {}
  FileDialogResult ShowFileDialog(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseFolder(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  int RunModal(Dialog& dialog) override {
    dialog.Init();
    // Follows Init, so the dialog's own Cancel handling sees an initialised model.
    dialog.Press(kIdCancel);
    return dialog.result();
  }
  int ShowPopupMenu(const std::vector<MenuEntry>&, const std::function<bool(int)>&) override {
    return 0;
  }
};

ServiceSlot<Ui, SilentUi>& Slot() {
  static ServiceSlot<Ui, SilentUi> slot;
  return slot;
}

}  // namespace

Icon IconOf(const MessageRequest& request) {
  if (request.icon != Icon::kNone) return request.icon;
  // Comes before the text is searched: a Yes/No box stays a question even when it mentions an
  // error.
  if (request.buttons != Buttons::kOk) return Icon::kQuestion;
  const std::string text = ToLowerAscii(request.text);
  // Failure words go before the '!' test, so "Cannot open file!" is an error, not a warning.
  for (const char* failure : {"error", "fail", "cannot", "can't", "unable", "not found", "not exist", "does't exist",
                              "doesn't exist", "invalid", "illegal"}) {
    if (text.find(failure) != std::string::npos) return Icon::kError;
  }
  // Skips trailing blanks and line feeds, so "Done !\n" still counts as ending in '!'; a text of
  // nothing else gives npos.
  const size_t last = text.find_last_not_of(" \n");
  if (last != std::string::npos && text[last] == '!') return Icon::kWarning;
  // The blank in "no " keeps words such as "note" from matching.
  for (const char* refusal : {"not available", "please", "at least", "only", "must", "too many", "no "}) {
    if (text.find(refusal) != std::string::npos) return Icon::kWarning;
  }
  return Icon::kInformation;
}

Answer DefaultAnswer(const MessageRequest& request) {
  if (request.defaultAnswer) return *request.defaultAnswer;
  switch (request.buttons) {
    case Buttons::kOk:
    case Buttons::kOkCancel:
      return Answer::kOk;
    case Buttons::kYesNo:
    case Buttons::kYesNoCancel:
      return Answer::kYes;
  }
  return Answer::kOk;
}

const char* ButtonsName(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk: return "OK";
    case Buttons::kOkCancel: return "OKCANCEL";
    case Buttons::kYesNo: return "YESNO";
    case Buttons::kYesNoCancel: return "YESNOCANCEL";
  }
  return "OK";
}

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::kOk: return "OK";
    case Answer::kCancel: return "CANCEL";
    case Answer::kYes: return "YES";
    case Answer::kNo: return "NO";
  }
  return "OK";
}

Answer Ui::Message(std::string_view text, Buttons buttons, Icon icon, std::string_view caption) {
  MessageRequest request;
  request.text = std::string(text);
  request.caption = std::string(caption);
  request.buttons = buttons;
  request.icon = icon;
  return ShowMessage(request);
}

Ui& CurrentUi() { return Slot().get(); }

void SetCurrentUi(Ui* ui) { Slot().set(ui); }

// The old Ui is saved before the new one is set. Nested scopes must end in reverse order, or a
// destructor would put back the wrong Ui.
ScopedUi::ScopedUi(Ui& ui) : previous_(&CurrentUi()) { SetCurrentUi(&ui); }
ScopedUi::~ScopedUi() { SetCurrentUi(previous_); }

}  // namespace talmiro::ui
