/*
 * Plays the operator for message boxes, choosers and dialogs from queues that a script fills
 * beforehand, and prints tagged lines on the output stream. RunModal takes the first entry queued
 * under the dialog's caption and hands its actions one by one to Perform, which passes some on to
 * List, Picture, PerformOnGrid or EditGridCell; with nothing queued, Defaults answers instead. A
 * failed action cancels the dialog and leaves its reason in failure_ until TakeDialogFailure
 * fetches it. Queues are used up from the front, so entries must be queued before the box opens
 * and in the order the boxes appear.
 */
#include "shell/cli/headless_ui.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "base/format.h"
#include "drawing/pattern_preview.h"
#include "patterns/choose_pattern_dialog.h"
#include "platform/dos_path.h"
#include "ui/grid.h"

namespace talmiro::cli {
namespace {

// Lets "&Fine" and "Fine" compare equal when an item is chosen by its text.
std::string WithoutAmpersand(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

// Accepts a text only when strtol reads it to its end: "12" gives 12, "12x" stops at the x and is
// refused. The empty text needs its own test, because strtol stops at its terminator as well. On
// failure value keeps what the caller put there.
bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end) return false;
  value = static_cast<int>(v);
  return true;
}

// `cell ID ROW COL`, `rclick ID ROW COL` (row 0 the header), `select ID ROW...` and `dump ID`
// on a grid control of the Grid port.
bool PerformOnGrid(ui::Control& control, ui::Grid* grid, const DialogAction& action, std::ostream& out,
                   std::string& error) {
  std::vector<int> numbers;
  // The first argument is the control id, which Perform has already resolved. All numbers are
  // parsed before the grid is touched, so a bad one changes nothing.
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
    if (grid) {
      for (int r = 0; r < grid->rows(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < grid->cols(); ++c) rows.back().push_back(grid->Text(r, c));
      }
    } else if (control.kind == ui::ControlKind::kGrid) {
      // The headers become row 0, so the first row of cells prints as row 1, while the edit action
      // counts that same row as 0.
      rows.push_back(control.columns);
      rows.insert(rows.end(), control.cells.begin(), control.cells.end());
    } else {
      out << "TEXT " << control.id << ' '
          << OutputText(control.kind == ui::ControlKind::kLabel ? control.caption : control.text) << '\n';
      return true;
    }
    // Text in the fixed columns does not make a row count as filled: with one fixed column, a row
    // "3||" is left out and "3||A" is printed. Row 0 is printed even when it is empty.
    const size_t fixedCols = grid ? static_cast<size_t>(grid->fixedCols()) : 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string line;
      bool filled = r == 0;
      for (size_t c = 0; c < rows[r].size(); ++c) {
        line += (c ? "|" : "") + rows[r][c];
        filled = filled || (c >= fixedCols && !rows[r][c].empty());
      }
      if (filled) out << "GRID " << control.id << ' ' << r << ' ' << OutputText(line) << '\n';
    }
    return true;
  }
  if (!grid) {
    error = "control " + std::to_string(control.id) + " is not a grid";
    return false;
  }
  const bool select = action.verb == "select";
  if (!select && numbers.size() != 2) {
    error = action.verb + " needs an id, a row and a column";
    return false;
  }
  // Only rclick may aim at the header. With one fixed row, cell and select refuse row 0.
  const int firstRow = action.verb == "rclick" ? 0 : grid->fixedRows();
  // For select every number is a row; for the others the first is a row and the second a column.
  // All are checked before the grid is called, so a bad number leaves the selection as it was. In
  // a grid of 5 rows, 4 is the last one accepted.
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

const char* KindName(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::kButton: return "button";
    case ui::ControlKind::kLabel: return "label";
    case ui::ControlKind::kEdit: return "edit";
    case ui::ControlKind::kCheckBox: return "check";
    case ui::ControlKind::kRadioGroup: return "radio";
    case ui::ControlKind::kListBox: return "list";
    case ui::ControlKind::kComboBox: return "combo";
    case ui::ControlKind::kGrid: return "grid";
    case ui::ControlKind::kGroup: return "group";
  }
  return "control";
}

// A text as a script writes it: in double quotes, \" and \\ for themselves, on one line
// (OutputText writes the backslashes and the control bytes).
std::string Quoted(const std::string& text) {
  // OutputText has already doubled the backslashes, so only the quote is escaped here; treating
  // backslashes again would double them twice.
  std::string out = "\"";
  for (char c : OutputText(text)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : "|") + item;
  return out;
}

// What a control holds: an edit's text, a check box's 0 or 1, the chosen item of a choice, a
// grid's column headers.
std::string ValueOf(const ui::Control& c) {
  switch (c.kind) {
    case ui::ControlKind::kEdit: return c.text;
    case ui::ControlKind::kCheckBox: return c.checked ? "1" : "0";
    case ui::ControlKind::kRadioGroup:
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kComboBox:
      // The index may be -1 for no choice, so it is checked before use. Without a valid one a
      // combo box reports its text, a list box or radio group nothing.
      if (c.selected >= 0 && static_cast<size_t>(c.selected) < c.items.size()) return c.items[static_cast<size_t>(c.selected)];
      return c.kind == ui::ControlKind::kComboBox ? c.text : std::string();
    case ui::ControlKind::kGrid: return Joined(c.columns);
    default: return {};
  }
}

// What a dialog shows: its controls' captions, texts, states and cells.
std::string Appearance(const ui::Dialog& dialog) {
  // Joins everything into one string so that two openings can be compared with ==. The separator
  // bytes keep fields apart: caption "AB" with text "C" differs from "A" with "BC".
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

std::string OutputText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte above 127 would be negative and pass the test below 32, so
    // accented letters would come out as hex codes.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      // Doubled so that a backslash followed by an n in the text stays distinct from an escaped
      // line feed.
      out += "\\\\";
    } else if (byte < 32 || byte == 127) {
      out += Format("\\x%02X", byte);
    } else {
      out += c;
    }
  }
  return out;
}

std::string ScriptPath(const std::string& text) {
  // Only a leading slash marks a host path; C:\JOB1 or an empty text comes back unchanged.
  if (!text.empty() && text[0] == '/') return platform::Dos().HostToDos(text);
  return text;
}

// Only a reference is kept, so the stream must outlive this object.
HeadlessUi::HeadlessUi(std::ostream& out) : out_(out) {}

ui::Answer HeadlessUi::ShowMessage(const ui::MessageRequest& request) {
  ui::Answer answer = ui::DefaultAnswer(request);
  out_ << "MSG " << ui::ButtonsName(request.buttons) << ' ' << OutputText(request.text);
  // A box with nothing but OK takes no queued answer, so a notice between two questions does not
  // shift the answers that follow.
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
  // An empty entry has been taken from the queue by now, so a script can cancel one chooser and
  // still answer the next.
  result.accepted = !result.paths.empty();
  return result;
}

// Draws on the same queue as ShowFileDialog, so files and folders must be queued in the order
// their choosers open. Only the first path of an entry counts.
std::optional<std::string> HeadlessUi::ChooseFolder(std::string_view, std::string_view) {
  if (files_.empty()) return std::nullopt;
  std::vector<std::string> paths = files_.front();
  files_.pop_front();
  if (paths.empty()) return std::nullopt;
  return ScriptPath(paths.front());
}

void HeadlessUi::OpenHelp(const std::string& hostPath, const std::string& anchor) {
  out_ << "HELP " << OutputText(anchor.empty() ? hostPath : hostPath + "#" + anchor) << '\n';
}

int HeadlessUi::ShowPopupMenu(const std::vector<ui::MenuEntry>&, const std::function<bool(int)>&) {
  return 0;
}

void HeadlessUi::List(const ui::Dialog& dialog) {
  // Hidden and disabled controls are listed with a mark, because Perform refuses to act on them.
  for (const ui::Control& c : dialog.controls()) {
    out_ << "CONTROL " << c.id << ' ' << KindName(c.kind) << ' ' << Quoted(c.caption) << ' ' << Quoted(ValueOf(c));
    if (!c.enabled) out_ << " disabled" << (c.disabledHint.empty() ? "" : " " + Quoted(c.disabledHint));
    if (!c.visible) out_ << " hidden";
    out_ << '\n';
    if (c.kind == ui::ControlKind::kRadioGroup || c.kind == ui::ControlKind::kListBox ||
        c.kind == ui::ControlKind::kComboBox) {
      // The index counts from 0 and is the number that choose accepts in place of the item's text.
      for (size_t i = 0; i < c.items.size(); ++i) out_ << "ITEM " << c.id << ' ' << i << ' ' << Quoted(c.items[i]) << '\n';
    }
  }
  out_.flush();
}

bool HeadlessUi::OpenDocument(std::string_view hostPath) {
  out_ << "OPEN " << hostPath << '\n';
  return true;
}

bool HeadlessUi::Picture(ui::Dialog& dialog, const DialogAction& action, std::string& why) {
  auto* patterns = dynamic_cast<patterns::ChoosePatternDialog*>(&dialog);
  int row = 0;
  std::string reason;
  if (!patterns) {
    reason = "picture is an action of Choose Pattern";
  } else if (action.args.size() != 2 || !ParseInt(action.args[0], row)) {
    reason = "picture needs a row and a file";
  } else {
    // The header row and rows outside the grid are given an empty name; the outcome is then up to
    // WritePatternPicture, which supplies the reason when it fails.
    const std::string name = row >= 1 && row < patterns->grid().rows() ? patterns->grid().Text(row, 2) : std::string();
    if (drawing::WritePatternPicture(row, name, ScriptPath(action.args[1]), reason)) return true;
  }
  why = "dialog \"" + dialog.caption() + "\": " + reason;
  return false;
}

bool HeadlessUi::Perform(ui::Dialog& dialog, const DialogAction& action, std::string& why) {
  const auto fail = [&](const std::string& reason) {
    why = "dialog \"" + dialog.caption() + "\": " + reason;
    return false;
  };
  // The verbs that need no control id come first; below them the first argument is taken as an id.
  if (action.verb == "list") {
    List(dialog);
    return true;
  }
  if (action.verb == "wait") {
    const double seconds = action.args.empty() ? 0 : std::strtod(action.args[0].c_str(), nullptr);
    // When the dialog is not busy, or no waitForRun is set, there is nothing to wait for and the
    // action succeeds at once.
    if (dialog.busy() && waitForRun && !waitForRun(seconds)) {
      return fail("the run inside it did not end within " + action.args[0] + " seconds");
    }
    return true;
  }
  if (action.verb == "picture") return Picture(dialog, action, why);
  if (action.verb == "press") {
    if (action.args.size() != 1) return fail("press needs one button");
    ui::Control* button = dialog.FindByCaption(action.args[0]);
    if (!button || button->kind != ui::ControlKind::kButton) return fail("no button \"" + action.args[0] + "\"");
    if (!button->enabled || !button->visible) return fail("the button \"" + action.args[0] + "\" is disabled");
    dialog.Press(button->id);
    return true;
  }
  int id = 0;
  if (action.args.empty() || !ParseInt(action.args[0], id)) return fail(action.verb + " needs a control id");
  ui::Control* control = dialog.Find(id);
  if (!control) return fail("no control " + action.args[0] + " (the list action shows the controls)");
  if (!control->enabled || !control->visible) return fail("the control " + action.args[0] + " is disabled");
  if (action.verb == "choose") {
    if (action.args.size() != 2) return fail("choose needs an id and an item");
    int index = -1;
    // Texts are tried before numbers: with the items "Steel" and "Alu", "1" matches no text and
    // selects Alu, but an item that is itself called "1" would win over the index.
    for (size_t i = 0; i < control->items.size(); ++i) {
      if (WithoutAmpersand(control->items[i]) == WithoutAmpersand(action.args[1])) index = static_cast<int>(i);
    }
    if (index < 0 && !ParseInt(action.args[1], index)) return fail("no item \"" + action.args[1] + "\"");
    if (index < 0 || index >= static_cast<int>(control->items.size())) return fail("no item " + action.args[1]);
    control->selected = index;
    // The first choice in a list of several replaces what the dialog chose when it opened;
    // further ones add to it.
    if (control->multiSelect) {
      // insert reports true only for the first choice in this list, as RunModal empties the set
      // for each queued entry. A list that opens with item 0 selected holds 2 and 4 after choosing
      // 2, then 4.
      if (chosenLists_.insert(id).second) control->selection.clear();
      control->selection.push_back(index);
    }
    // Kept in step with the selection, because dump prints this text.
    control->text = control->items[static_cast<size_t>(index)];
  } else if (action.verb == "set") {
    if (action.args.size() != 2) return fail("set needs an id and a text");
    control->text = action.args[1];
  } else if (action.verb == "check") {
    if (action.args.size() != 2 || (action.args[1] != "0" && action.args[1] != "1")) return fail("check needs 0 or 1");
    control->checked = action.args[1] == "1";
  } else if (action.verb == "cell" || action.verb == "rclick" || action.verb == "select" || action.verb == "dump") {
    std::string reason;
    if (!PerformOnGrid(*control, dialog.GridOf(id), action, out_, reason)) return fail(reason);
  } else if (action.verb == "edit") {
    // Returns at once, because EditGridCell tells the dialog about a plain grid itself; falling
    // through to Changed would report the edit twice.
    return EditGridCell(dialog, *control, action, why);
  } else {
    return fail("unknown action " + action.verb);
  }
  // Writing the control's fields tells the dialog nothing; this call lets it react to the new
  // value.
  dialog.Changed(id);
  return true;
}

// The operator types into a cell of a dialog's grid; ROW counts from 0 below the header row.
// A grid of the Grid port takes the text through its before- and after-edit rules (a refused
// edit changes nothing, as on screen); a plain grid just holds the text.
bool HeadlessUi::EditGridCell(ui::Dialog& dialog, ui::Control& control, const DialogAction& action,
                              std::string& why) {
  const auto fail = [&](const std::string& reason) {
    why = "dialog \"" + dialog.caption() + "\": " + reason;
    return false;
  };
  int row = 0, col = 0;
  if (action.args.size() != 4 || !ParseInt(action.args[1], row) || !ParseInt(action.args[2], col)) {
    return fail("edit needs an id, a row, a column and a text");
  }
  if (ui::Grid* grid = dialog.GridOf(control.id)) {
    // With one fixed row, the script's row 0 is grid row 1.
    const int gridRow = row + grid->fixedRows();
    if (row < 0 || col < 0 || gridRow >= grid->rows() || col >= grid->cols()) return fail("edit outside the grid");
    grid->OperatorEdit(gridRow, col, action.args[3]);
    return true;
  }
  // The row limit bounds the resize below, since a plain grid grows to whatever row is asked for.
  if (row < 0 || col < 0 || col >= static_cast<int>(control.columns.size()) || row >= 100000) {
    return fail("edit outside the grid");
  }
  const auto r = static_cast<size_t>(row);
  // Writing to row 5 of an empty grid creates rows 0 to 5, the first five without cells.
  if (control.cells.size() <= r) control.cells.resize(r + 1);
  auto& cells = control.cells[r];
  if (cells.size() <= static_cast<size_t>(col)) cells.resize(control.columns.size());
  cells[static_cast<size_t>(col)] = action.args[3];
  dialog.Changed(control.id);
  return true;
}

bool HeadlessUi::WaitUntilEnabled(ui::Dialog& dialog) {
  // The end is tested after the wait, because the dialog can close while ticks are delivered.
  if (!dialog.windowEnabled() && waitForDialog) waitForDialog(dialog);
  return !dialog.ended();
}

void HeadlessUi::Defaults(ui::Dialog& dialog) {
  // Only the first list without a choice gets its first item; the loop then stops, and later lists
  // stay as they are.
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
  // Changed and Press can both end the dialog, so each further press is preceded by a test.
  if (ui::Control* all = dialog.FindByCaption("Select All"); all && !dialog.ended()) dialog.Press(all->id);
  if (!dialog.ended()) dialog.Press(ui::kIdOk);
}

std::optional<DialogFailure> HeadlessUi::TakeDialogFailure() {
  std::optional<DialogFailure> failure = std::move(failure_);
  // Moving out of an optional leaves it engaged, so without the reset the same failure would be
  // reported again.
  failure_.reset();
  return failure;
}

std::vector<DialogFailure> HeadlessUi::UnusedDialogs() const {
  std::vector<DialogFailure> unused;
  for (const auto& [caption, queue] : dialogs_) {
    for (const QueuedDialog& queued : queue) {
      unused.push_back({queued.line, "no dialog \"" + caption + "\" opened for these actions"});
    }
  }
  std::sort(unused.begin(), unused.end(), [](const DialogFailure& a, const DialogFailure& b) { return a.line < b.line; });
  return unused;
}

int HeadlessUi::RunModal(ui::Dialog& dialog) {
  dialog.Init();
  auto queued = dialogs_.find(dialog.caption());
  const bool nothingQueued = queued == dialogs_.end() || queued->second.empty();
  if (dialog.caption() == "Choose Pattern") {
    // Asked again in the same run with nothing changed, the same answer would go round for
    // ever (a post-processor that keeps asking): the headless operator chooses once.
    const std::string seen = Appearance(dialog);
    // Only unattended choices are stopped here: queued entries run out by themselves.
    if (nothingQueued && seen == lastPatternChoice_) {
      std::cerr << "talmiro-cli: Choose Pattern is asked again with nothing changed: the run is stopped\n";
      dialog.End(0);
      return dialog.result();
    }
    // Scripted choices are remembered too, so a default choice that follows one with the same
    // appearance is stopped.
    lastPatternChoice_ = seen;
  }
  if (!nothingQueued) {
    // The entry leaves the queue before its actions run, so a dialog of the same caption opened by
    // one of them takes the next entry. The iterator must not be used after the erase.
    QueuedDialog entry = std::move(queued->second.front());
    chosenLists_.clear();
    queued->second.pop_front();
    if (queued->second.empty()) dialogs_.erase(queued);
    for (const DialogAction& action : entry.actions) {
      std::string why;
      if (dialog.ended()) {
        if (!failure_) failure_ = DialogFailure{entry.line, "dialog \"" + dialog.caption() + "\": it had closed before " + action.verb};
        return dialog.result();
      }
      if (!WaitUntilEnabled(dialog)) return dialog.result();
      if (!Perform(dialog, action, why)) {
        // The first failure is the one the script reports; the dialog is cancelled.
        if (!failure_) failure_ = DialogFailure{entry.line, why};
        dialog.End(0);
        return dialog.result();
      }
    }
    // A script need not press OK itself. If OK leaves the dialog open, it is ended with 0, since
    // nobody is there to correct it.
    if (!dialog.ended() && WaitUntilEnabled(dialog)) dialog.Press(ui::kIdOk);
    if (!dialog.ended()) dialog.End(0);
    return dialog.result();
  }
  if (WaitUntilEnabled(dialog)) Defaults(dialog);
  if (!dialog.ended()) dialog.End(0);
  return dialog.result();
}

}  // namespace talmiro::cli
