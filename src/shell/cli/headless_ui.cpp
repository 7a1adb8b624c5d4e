#include "shell/cli/headless_ui.h"

#include <cstdlib>
#include <iostream>

#include "platform/dos_path.h"
#include "ui/grid.h"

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

// What a dialog shows: its controls' captions, texts, states and cells.
std::string Appearance(const ui::Dialog& dialog) {
  std::string text;
  for (const ui::Control& c : dialog.controls()) {
    text += c.caption + '\x1f' + c.text + '\x1f' + (c.checked ? '1' : '0') + (c.enabled ? '1' : '0') +
            std::to_string(c.selected) + '\x1e';
    for (const auto& row : c.cells)
      for (const std::string& cell : row) text += cell + '\x1f';
  }
  return text;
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

void HeadlessUi::OpenHelp(const std::string& hostPath, const std::string& anchor) {
  out_ << "HELP " << OneLine(anchor.empty() ? hostPath : hostPath + "#" + anchor) << '\n';
}

int HeadlessUi::ShowPopupMenu(const std::vector<ui::MenuEntry>&, const std::function<bool(int)>&) {
  return 0;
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
    return EditGridCell(dialog, *control, action);
  } else {
    return fail("unknown action " + action.verb);
  }
  dialog.Changed(id);
  return true;
}

// The operator types into a cell of a dialog's grid; ROW counts from 1 below the header row.
// A grid of the Grid port takes the text through its before- and after-edit rules (a refused
// edit changes nothing, as on screen); a plain grid just holds the text.
bool HeadlessUi::EditGridCell(ui::Dialog& dialog, ui::Control& control, const DialogAction& action) {
  const auto fail = [&](const std::string& why) {
    dialogError_ = "dialog \"" + dialog.caption() + "\": " + why;
    return false;
  };
  int row = 0, col = 0;
  if (action.args.size() != 4 || !ParseInt(action.args[1], row) || !ParseInt(action.args[2], col)) {
    return fail("edit needs an id, a row, a column and a text");
  }
  if (ui::Grid* grid = dialog.GridOf(control.id)) {
    if (row < 1 || col < 0 || row >= grid->rows() || col >= grid->cols()) return fail("edit outside the grid");
    grid->OperatorEdit(row, col, action.args[3]);
    return true;
  }
  if (row < 1 || col < 0 || col >= static_cast<int>(control.columns.size()) || row > 100000) {
    return fail("edit outside the grid");
  }
  const auto r = static_cast<size_t>(row - 1);
  if (control.cells.size() <= r) control.cells.resize(r + 1);
  auto& cells = control.cells[r];
  if (cells.size() <= static_cast<size_t>(col)) cells.resize(control.columns.size());
  cells[static_cast<size_t>(col)] = action.args[3];
  dialog.Changed(control.id);
  return true;
}

bool HeadlessUi::WaitUntilEnabled(ui::Dialog& dialog) {
  if (!dialog.windowEnabled() && waitForDialog) waitForDialog(dialog);
  return !dialog.ended();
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
  const bool nothingQueued = queued == dialogs_.end() || queued->second.empty();
  if (dialog.caption() == "Choose Pattern") {
    // Asked again in the same run with nothing changed, the same answer would go round for
    // ever (a post-processor that keeps asking): the headless operator chooses once.
    const std::string seen = Appearance(dialog);
    if (nothingQueued && seen == lastPatternChoice_) {
      std::cerr << "talmiro-cli: Choose Pattern is asked again with nothing changed: the run is stopped\n";
      dialog.End(0);
      return dialog.result();
    }
    lastPatternChoice_ = seen;
  }
  if (!nothingQueued) {
    const std::vector<DialogAction> actions = std::move(queued->second.front());
    queued->second.pop_front();
    for (const DialogAction& action : actions) {
      if (dialog.ended() || !WaitUntilEnabled(dialog)) break;
      if (!Perform(dialog, action)) {
        dialog.End(0);
        return dialog.result();
      }
    }
    if (!dialog.ended() && WaitUntilEnabled(dialog)) dialog.Press(ui::kIdOk);
    if (!dialog.ended()) dialog.End(0);
    return dialog.result();
  }
  if (WaitUntilEnabled(dialog)) Defaults(dialog);
  if (!dialog.ended()) dialog.End(0);
  return dialog.result();
}

}  // namespace talmiro::cli
