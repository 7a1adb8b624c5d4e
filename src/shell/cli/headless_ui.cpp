#include "shell/cli/headless_ui.h"

#include <cstdlib>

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

// `cell ID ROW COL`, `rclick ID ROW COL` (row 0 the header), `select ID ROW...` and `dump ID`
// on a grid control of the Grid port.
bool PerformOnGrid(ui::Control& control, const DialogAction& action, std::ostream& out, std::string& error) {
  std::vector<int> numbers;
  for (size_t i = 1; i < action.args.size(); ++i) {
    int n = 0;
    if (!ParseInt(action.args[i], n)) {
      error = action.verb + ": \"" + action.args[i] + "\" is not a number";
      return false;
    }
    numbers.push_back(n);
  }
  if (action.verb == "dump") {
    // Rows as the grid shows them, row 0 the header; a plain grid control has no header row
    // of its own, so its rows start at 1 below its column headers.
    std::vector<std::vector<std::string>> rows;
    if (control.grid) {
      for (int r = 0; r < control.grid->rows(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < control.grid->cols(); ++c) rows.back().push_back(control.grid->Text(r, c));
      }
    } else if (control.kind == ui::ControlKind::kGrid) {
      rows.push_back(control.columns);
      rows.insert(rows.end(), control.cells.begin(), control.cells.end());
    } else {
      out << "TEXT " << control.id << ' '
          << OneLine(control.kind == ui::ControlKind::kLabel ? control.caption : control.text) << '\n';
      return true;
    }
    const size_t fixedCols = control.grid ? static_cast<size_t>(control.grid->fixedCols()) : 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string line;
      bool filled = r == 0;
      for (size_t c = 0; c < rows[r].size(); ++c) {
        line += (c ? "|" : "") + rows[r][c];
        filled = filled || (c >= fixedCols && !rows[r][c].empty());
      }
      if (filled) out << "GRID " << control.id << ' ' << r << ' ' << OneLine(line) << '\n';
    }
    return true;
  }
  ui::Grid* grid = control.grid;
  if (!grid) {
    error = "control " + std::to_string(control.id) + " is not a grid";
    return false;
  }
  const bool select = action.verb == "select";
  if (!select && numbers.size() != 2) {
    error = action.verb + " needs an id, a row and a column";
    return false;
  }
  const int firstRow = action.verb == "rclick" ? 0 : grid->fixedRows();
  for (size_t i = 0; i < numbers.size(); ++i) {
    const bool isRow = select || i == 0;
    const int limit = isRow ? grid->rows() : grid->cols();
    if (numbers[i] < (isRow ? firstRow : 0) || numbers[i] >= limit) {
      error = action.verb + ": no " + (isRow ? "row " : "column ") + std::to_string(numbers[i]) + " in the grid";
      return false;
    }
  }
  if (select) {
    grid->OperatorSelectRows(numbers);
  } else if (action.verb == "cell") {
    grid->OperatorMoveTo(numbers[0], numbers[1]);
  } else {
    grid->OperatorRightClick(numbers[0], numbers[1]);
  }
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
  } else if (action.verb == "cell" || action.verb == "rclick" || action.verb == "select" || action.verb == "dump") {
    std::string why;
    if (!PerformOnGrid(*control, action, out_, why)) return fail(why);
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
