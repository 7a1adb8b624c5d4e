#include "shell/cli/headless_ui.h"

#include <cstdlib>

#include "drawing/pattern_preview.h"
#include "patterns/choose_pattern_dialog.h"
#include "platform/dos_path.h"

namespace talmiro::cli {
namespace {

std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string WithoutAmpersand(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

std::string ScriptPath(const std::string& text) {
  if (!text.empty() && text[0] == '/') return platform::Dos().HostToDos(text);
  return text;
}

HeadlessUi::HeadlessUi(std::ostream& out) : out_(out) {}

ui::Answer HeadlessUi::ShowMessage(const ui::MessageRequest& request) {
  ui::Answer answer = ui::DefaultAnswer(request);
  out_ << "MSG " << ui::ButtonsName(request.buttons) << ' ' << OneLine(request.text);
  if (request.buttons != ui::Buttons::kOk) {
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    out_ << " => " << ui::AnswerName(answer);
  }
  out_ << '\n';
  out_.flush();
  return answer;
}

ui::FileDialogResult HeadlessUi::ShowFileDialog(const ui::FileDialogRequest&) {
  ui::FileDialogResult result;
  if (files_.empty()) return result;
  for (const std::string& path : files_.front()) result.paths.push_back(ScriptPath(path));
  files_.pop_front();
  result.accepted = !result.paths.empty();
  return result;
}

std::optional<std::string> HeadlessUi::ChooseFolder(std::string_view, std::string_view) {
  if (files_.empty()) return std::nullopt;
  std::vector<std::string> paths = files_.front();
  files_.pop_front();
  if (paths.empty()) return std::nullopt;
  return ScriptPath(paths.front());
}

int HeadlessUi::ShowPopupMenu(const std::vector<ui::MenuEntry>&, const std::function<bool(int)>&) {
  return 0;
}

bool HeadlessUi::OpenDocument(std::string_view hostPath) {
  out_ << "OPEN " << hostPath << '\n';
  return true;
}

bool HeadlessUi::Perform(ui::Dialog& dialog, const DialogAction& action) {
  const auto fail = [&](const std::string& why) {
    dialogError_ = "dialog \"" + dialog.caption() + "\": " + why;
    return false;
  };
  if (action.verb == "press") {
    if (action.args.size() != 1) return fail("press needs one button");
    ui::Control* button = dialog.FindByCaption(action.args[0]);
    if (!button) return fail("no button \"" + action.args[0] + "\"");
    dialog.Press(button->id);
    return true;
  }
  if (action.verb == "picture") return Picture(dialog, action) || fail(pictureError_);
  int id = 0;
  if (action.args.empty() || !ParseInt(action.args[0], id)) return fail(action.verb + " needs a control id");
  ui::Control* control = dialog.Find(id);
  if (!control) return fail("no control " + action.args[0]);
  if (action.verb == "choose") {
    if (action.args.size() != 2) return fail("choose needs an id and an item");
    int index = -1;
    for (size_t i = 0; i < control->items.size(); ++i) {
      if (WithoutAmpersand(control->items[i]) == WithoutAmpersand(action.args[1])) index = static_cast<int>(i);
    }
    if (index < 0 && !ParseInt(action.args[1], index)) return fail("no item \"" + action.args[1] + "\"");
    if (index < 0 || index >= static_cast<int>(control->items.size())) return fail("no item " + action.args[1]);
    control->selected = index;
    if (control->multiSelect) control->selection.push_back(index);
    control->text = control->items[static_cast<size_t>(index)];
  } else if (action.verb == "set") {
    if (action.args.size() != 2) return fail("set needs an id and a text");
    control->text = action.args[1];
  } else if (action.verb == "check") {
    if (action.args.size() != 2 || (action.args[1] != "0" && action.args[1] != "1")) return fail("check needs 0 or 1");
    control->checked = action.args[1] == "1";
  } else if (action.verb == "edit") {
    int row = 0, col = 0;
    if (action.args.size() != 4 || !ParseInt(action.args[1], row) || !ParseInt(action.args[2], col)) {
      return fail("edit needs an id, a row, a column and a text");
    }
    if (row < 0 || col < 0 || col >= static_cast<int>(control->columns.size()) || row >= 100000) {
      return fail("edit outside the grid");
    }
    if (control->cells.size() <= static_cast<size_t>(row)) control->cells.resize(static_cast<size_t>(row) + 1);
    auto& cells = control->cells[static_cast<size_t>(row)];
    if (cells.size() <= static_cast<size_t>(col)) cells.resize(control->columns.size());
    cells[static_cast<size_t>(col)] = action.args[3];
  } else {
    return fail("unknown action " + action.verb);
  }
  dialog.Changed(id);
  return true;
}

bool HeadlessUi::Picture(ui::Dialog& dialog, const DialogAction& action) {
  auto* patterns = dynamic_cast<patterns::ChoosePatternDialog*>(&dialog);
  int row = 0;
  if (!patterns) return pictureError_ = "picture is an action of Choose Pattern", false;
  if (action.args.size() != 2 || !ParseInt(action.args[0], row)) return pictureError_ = "picture needs a row and a file", false;
  const std::string name = row >= 1 && row < patterns->grid().rows() ? patterns->grid().Text(row, 2) : std::string();
  return drawing::WritePatternPicture(row, name, ScriptPath(action.args[1]), pictureError_);
}

void HeadlessUi::Defaults(ui::Dialog& dialog) {
  for (ui::Control& control : dialog.controls()) {
    const bool list = control.kind == ui::ControlKind::kListBox || control.kind == ui::ControlKind::kComboBox;
    if (list && control.selected < 0 && !control.items.empty()) {
      control.selected = 0;
      if (control.multiSelect) control.selection = {0};
      control.text = control.items[0];
      dialog.Changed(control.id);
      break;
    }
  }
  if (ui::Control* all = dialog.FindByCaption("Select All"); all && !dialog.ended()) dialog.Press(all->id);
  if (!dialog.ended()) dialog.Press(ui::kIdOk);
}

int HeadlessUi::RunModal(ui::Dialog& dialog) {
  dialog.Init();
  auto queued = dialogs_.find(dialog.caption());
  if (queued != dialogs_.end() && !queued->second.empty()) {
    const std::vector<DialogAction> actions = std::move(queued->second.front());
    queued->second.pop_front();
    for (const DialogAction& action : actions) {
      if (dialog.ended()) break;
      if (!Perform(dialog, action)) {
        dialog.End(0);
        return dialog.result();
      }
    }
    if (!dialog.ended()) dialog.Press(ui::kIdOk);
    if (!dialog.ended()) dialog.End(0);
    return dialog.result();
  }
  Defaults(dialog);
  if (!dialog.ended()) dialog.End(0);
  return dialog.result();
}

}  // namespace talmiro::cli
