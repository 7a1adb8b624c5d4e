/*
 * Turns the lines of a script into operator actions on the running application. Run reads a line,
 * SplitScriptLine cuts it into words and Perform acts on the first of them: some verbs work on the
 * parts grid or a command at once, while files, answers and dialog actions are queued in the
 * HeadlessUi and so belong before the line that asks for them. NoteRun and Wait share two fields
 * that remember whether a run still has to be reported, which is why Run calls NoteRun after each
 * line it performs.
 */
#include "shell/cli/script.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "app/application.h"
#include "base/ascii.h"
#include "batch/entry_views.h"
#include "config/current_machine.h"
#include "entry/mrp_row.h"
#include "entry/parts_entry.h"
#include "shell/cli/headless_timer.h"
#include "shell/cli/cli_options.h"
#include "shell/cli/headless_ui.h"
#include "ui/grid.h"

namespace talmiro::cli {
namespace {

// A number of seconds to wait: not negative, nothing after it.
bool IsSeconds(const std::string& text) {
  // strtod leaves `end` at the first character it cannot use, so "1.5" passes and "1.5s" does not.
  // Empty text would read as 0 with nothing after it, hence its own test; a NaN fails the
  // comparison.
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  return !text.empty() && !*end && seconds >= 0;
}

// `value` is written only on success, so a caller's default survives a failure. The range also
// shuts out the limits strtol returns on overflow and keeps the cast to int exact.
bool ToInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

// Key names of the `key` line: F1..F12, the named keys, or one character.
bool KeyCode(const std::string& name, int& code) {
  static const std::map<std::string, int> named = {
      {"DELETE", ui::kKeyDelete}, {"DEL", ui::kKeyDelete}, {"ENTER", 0x0D}, {"RETURN", 0x0D},
      {"ESCAPE", 0x1B},           {"ESC", 0x1B},           {"TAB", 0x09},   {"BACKSPACE", 0x08},
      {"SPACE", 0x20},            {"INSERT", 0x2D},        {"HOME", 0x24},  {"END", 0x23},
      {"UP", 0x26},               {"DOWN", 0x28},          {"LEFT", 0x25},  {"RIGHT", 0x27},
  };
  const std::string upper = ToUpperAscii(name);
  if (auto it = named.find(upper); it != named.end()) {
    code = it->second;
    return true;
  }
  // A lone "F" is too short for this branch and becomes the letter key below. "F5" gives 0x70 + 5
  // - 1 = 0x74; "F13" is out of range and, being longer than one character, ends as an unknown
  // key.
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    if (ToInt(upper.substr(1), n) && n >= 1 && n <= 12) {
      code = 0x70 + n - 1;
      return true;
    }
  }
  if (name.size() == 1) {
    // Letters are sent as capitals, so "a" and "A" both give 0x41. The cast keeps bytes above 0x7F
    // from becoming negative codes.
    code = static_cast<unsigned char>(AsciiUpper(name[0]));
    return true;
  }
  return false;
}

// `view mrp|parts|patterns LIST`: a batch status view of the entry LIST (a parts list, with or
// without ".mrp"), as the batch dialog opens it.
bool View(const std::vector<std::string>& w, std::string& error) {
  static const std::map<std::string, batch::EntryView> views = {
      {"mrp", batch::EntryView::kMrp}, {"parts", batch::EntryView::kPartStatus},
      {"patterns", batch::EntryView::kPatternList}};
  // A wrong number of words is mapped to views.end() too, so the one test below covers both
  // mistakes and w[1] is not read when it may be absent.
  const auto view = w.size() == 3 ? views.find(ToLowerAscii(w[1])) : views.end();
  if (view == views.end()) {
    error = "usage: view mrp|parts|patterns LIST";
    return false;
  }
  std::string entry = ScriptPath(w[2]);
  // The suffix is matched in either case: "job.MRP" and "job" both open the entry "job".
  if (EndsWithNoCase(entry, ".mrp")) entry.resize(entry.size() - 4);
  batch::ShowEntryView(view->second, entry);
  return true;
}

}  // namespace

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only where a word could begin: `a#b` stays one word, while `a #b` yields just "a".
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash is special only before a quote or another backslash, so "C:\parts" keeps its
        // single one as written.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // An empty pair of quotes still makes a word, which lets `edit 1 2 ""` pass an empty text.
    words.push_back(std::move(word));
  }
  return true;
}

ScriptRunner::ScriptRunner(app::Application& app, HeadlessUi& ui, HeadlessTimer& timer, std::ostream& out)
    : app_(app), ui_(ui), timer_(timer), out_(out) {
  // A batch run started inside a dialog is waited for there ("dialog ... wait [SECONDS]").
  ui_.waitForRun = [this](double seconds) { return Wait(seconds); };
}

// The callback holds `this`, and the HeadlessUi belongs to the session, which outlives the runner,
// so it must not stay behind.
ScriptRunner::~ScriptRunner() { ui_.waitForRun = nullptr; }

void ScriptRunner::Dump() {
  const entry::PartsEntry& parts = entry::Parts();
  for (int i = 0; i < parts.count(); ++i) {
    std::string line = entry::MrpRowLine(parts.row(i), config::Machine().name);
    // The line break is added again after OutputText, so a row that brings its own would otherwise
    // leave a blank line.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    out_ << "ROW " << OutputText(line) << '\n';
  }
  out_.flush();
}

void ScriptRunner::NoteRun() {
  const run::RunController& controller = app_.view().controller();
  // The trace size reveals a run that began and ended between two looks: with 4 entries seen and 9
  // there now, a run is noted although the controller is idle.
  if (!controller.state().idle() || controller.trace().size() != traceSeen_) runToReport_ = true;
  traceSeen_ = controller.trace().size();
}

bool ScriptRunner::Wait(double seconds) {
  run::RunController& controller = app_.view().controller();
  NoteRun();
  const HeadlessTimer::WaitEnd end =
      timer_.RunUntil([&controller] { return controller.state().idle(); }, seconds, interrupted);
  // The run stays noted on a timeout, so a later wait can still print its end line.
  if (end == HeadlessTimer::WaitEnd::kTimeOut) return false;
  if (end == HeadlessTimer::WaitEnd::kInterrupted) controller.StopRun();
  // Takes in the entries added during the wait. Without this, the next look would find the trace
  // grown and report the same run a second time.
  NoteRun();
  if (runToReport_ && controller.state().idle()) {
    runToReport_ = false;
    out_ << "RUN END " << (controller.state().stopped ? "stopped" : "reached") << " mode "
         << controller.state().endedMode << '\n';
    out_.flush();
  }
  return true;
}

bool ScriptRunner::Perform(const std::vector<std::string>& w, std::string& error, int line) {
  if (w.empty()) return true;
  const std::string& verb = w[0];
  ui::Grid& grid = app_.view().grid();
  // Checks a minimum only; surplus words are ignored. It must come before any access to w[1] and
  // beyond.
  const auto needs = [&](size_t n, const char* usage) {
    if (w.size() - 1 >= n) return true;
    error = std::string("usage: ") + usage;
    return false;
  };
  // Reads w[at] and w[at + 1] unchecked, so `needs` has to pass first. `header` admits row 0;
  // columns count from 0 in either case.
  const auto cell = [&](size_t at, int& row, int& col, bool header) {
    if (!ToInt(w[at], row) || !ToInt(w[at + 1], col) || row < (header ? 0 : 1) || col < 0 ||
        col >= grid.cols() || row >= grid.rows()) {
      error = "no cell " + w[at] + " " + w[at + 1] + " in the parts grid";
      return false;
    }
    return true;
  };

  if (verb == "command") {
    if (!needs(1, "command ID|\"MENU TEXT\"")) return false;
    int id = 0;
    // A word that reads wholly as a number is taken as an id, anything else as menu text.
    ui::Command* command = ToInt(w[1], id) ? app_.commands().Find(id) : app_.commands().FindByText(w[1]);
    if (!command) {
      error = "no command " + w[1];
      return false;
    }
    // A disabled command is a result for the output, not an error: the script goes on.
    if (!app_.commands().IsEnabled(command->id)) {
      out_ << "DISABLED " << command->id << '\n';
      return true;
    }
    ui_.NewRun();
    app_.commands().Run(command->id);
    return true;
  }
  if (verb == "files") {
    ui_.QueueFiles(std::vector<std::string>(w.begin() + 1, w.end()));
    return true;
  }
  if (verb == "answer") {
    if (!needs(1, "answer ok|yes|no|cancel")) return false;
    const std::string a = ToLowerAscii(w[1]);
    if (a == "ok") {
      ui_.QueueAnswer(ui::Answer::kOk);
    } else if (a == "yes") {
      ui_.QueueAnswer(ui::Answer::kYes);
    } else if (a == "no") {
      ui_.QueueAnswer(ui::Answer::kNo);
    } else if (a == "cancel") {
      ui_.QueueAnswer(ui::Answer::kCancel);
    } else {
      error = "usage: answer ok|yes|no|cancel";
      return false;
    }
    return true;
  }
  if (verb == "edit") {
    if (!needs(3, "edit ROW COL TEXT")) return false;
    int row = 0, col = 0;
    if (!cell(1, row, col, false)) return false;
    if (!grid.OperatorEdit(row, col, w[3])) {
      error = "the parts grid does not let cell " + w[1] + " " + w[2] + " be edited (" +
              std::to_string(entry::Parts().count()) + " rows in the list)";
      return false;
    }
    return true;
  }
  if (verb == "select") {
    // The rows are all checked before the selection changes, so one bad number leaves the grid as
    // it was. With no numbers an empty selection is passed on.
    std::vector<int> rows;
    for (size_t i = 1; i < w.size(); ++i) {
      int row = 0;
      if (!ToInt(w[i], row) || row < 1 || row >= grid.rows()) {
        error = "no row " + w[i] + " in the parts grid";
        return false;
      }
      rows.push_back(row);
    }
    grid.OperatorSelectRows(rows);
    return true;
  }
  if (verb == "cell" || verb == "click" || verb == "rclick" || verb == "dblclick") {
    if (!needs(2, (verb + " ROW COL").c_str())) return false;
    int row = 0, col = 0;
    // The three clicks may land on header row 0, but `cell` may not move there.
    if (!cell(1, row, col, verb != "cell")) return false;
    if (verb == "cell") grid.OperatorMoveTo(row, col);
    if (verb == "click") grid.OperatorLeftClick(row, col);
    if (verb == "rclick") grid.OperatorRightClick(row, col);
    if (verb == "dblclick") grid.OperatorDoubleClick(row, col);
    return true;
  }
  if (verb == "key") {
    int code = 0;
    if (!needs(1, "key NAME")) return false;
    if (!KeyCode(w[1], code)) {
      error = "no key " + w[1];
      return false;
    }
    grid.OperatorKeyDown(code);
    return true;
  }
  if (verb == "tab") {
    if (!needs(1, "tab regular|filler")) return false;
    const std::string which = ToLowerAscii(w[1]);
    if (which != "regular" && which != "filler") {
      error = "usage: tab regular|filler";
      return false;
    }
    app_.view().OnTabSelected(which == "filler" ? 1 : 0);
    return true;
  }
  if (verb == "dialog") {
    if (!needs(2, "dialog \"CAPTION\" ACTION...")) return false;
    // The number of words each action takes after its name. `select` and `wait` vary in length and
    // are measured in the loop.
    static const std::map<std::string, size_t> arity = {{"press", 1}, {"choose", 2}, {"set", 2}, {"check", 2},
                                                          {"edit", 4},  {"list", 0},   {"cell", 3}, {"rclick", 3},
                                                          {"dump", 1}, {"picture", 2}};
    std::vector<DialogAction> actions;
    for (size_t i = 2; i < w.size();) {
      auto it = arity.find(w[i]);
      // select ID ROW...: the id and every number after it.
      size_t words = 0;
      // Counting stops at the first word that is not a number: `select 101 2 3 press 1` gives 3
      // words here, and `press` starts the next action. Fewer than two, an id and one row, is
      // refused below.
      if (w[i] == "select") {
        int n = 0;
        while (i + 1 + words < w.size() && ToInt(w[i + 1 + words], n)) ++words;
      }
      // wait [SECONDS]: the run started inside the dialog waited for.
      const bool wait = w[i] == "wait";
      if (wait && i + 1 < w.size() && IsSeconds(w[i + 1])) words = 1;
      // The last word needed sits at i + arity, which must lie inside the line. `dialog "A" press`
      // has 3 words and i = 2, so 2 + 1 >= 3 reports the missing id.
      if ((it == arity.end() && words < 2 && !wait) || (it != arity.end() && i + it->second >= w.size())) {
        error = "dialog action \"" + w[i] +
                "\" is not press, choose, set, check, edit, list, cell, select, rclick, dump, picture or wait with its words";
        return false;
      }
      if (it != arity.end()) words = it->second;
      DialogAction action{w[i], std::vector<std::string>(w.begin() + static_cast<long>(i) + 1,
                                                         w.begin() + static_cast<long>(i + 1 + words))};
      actions.push_back(std::move(action));
      i += 1 + words;
    }
    // Reached only when the whole line was understood, so a faulty line queues nothing. The line
    // number goes along for a failure that shows up later.
    ui_.QueueDialog(w[1], std::move(actions), line);
    return true;
  }
  if (verb == "wait") {
    double seconds = 0;
    if (w.size() > 1) {
      if (!IsSeconds(w[1])) {
        error = "usage: wait [SECONDS]";
        return false;
      }
      seconds = std::strtod(w[1].c_str(), nullptr);
    }
    // Without a number the limit is 0, meaning none, so a timeout implies that w[1] exists for the
    // message.
    if (!Wait(seconds)) {
      error = "the run did not end within " + w[1] + " seconds";
      return false;
    }
    return true;
  }
  if (verb == "dump") {
    Dump();
    return true;
  }
  if (verb == "view") return View(w, error);
  error = "unknown action \"" + verb + "\"";
  return false;
}

int ScriptRunner::Run(std::istream& script, std::ostream& err) {
  std::vector<std::string> lines;
  // A script that failed stops a run still going: the program does not close under it.
  const auto fail = [&](int number, const std::string& error) {
    // The number may come from a queued dialog action, and Perform's default line is 0, so it is
    // checked before it indexes the lines read.
    const std::string& text = number >= 1 && number <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(number - 1)] : "";
    err << "talmiro-cli: line " << number << ": " << text << "\n  " << error << "\n";
    app_.view().controller().StopRun();
    return kExitFailed;
  };
  const auto stopped = [this] { return interrupted && interrupted(); };
  // A queued dialog action fails where its dialog opened, on any line or at the end; the
  // script fails on the line that queued it.
  const auto dialogFailed = [&] {
    const std::optional<DialogFailure> failure = ui_.TakeDialogFailure();
    if (failure) fail(failure->line, failure->reason);
    return failure.has_value();
  };
  std::string line;
  // The stop test comes first, so an interrupted script reads no further line.
  while (!stopped() && std::getline(script, line)) {
    lines.push_back(line);
    const int number = static_cast<int>(lines.size());
    std::vector<std::string> words;
    std::string error;
    const bool performed = SplitScriptLine(line, words, error) && Perform(words, error, number);
    NoteRun();
    // Asked before the line's own result, so a dialog failure is reported on the line that queued
    // it and not on the one that opened the dialog.
    if (dialogFailed()) return kExitFailed;
    if (!performed) return fail(number, error);
  }
  // The program does not close under a run still going.
  if (!app_.view().controller().state().idle()) Wait(0);
  // Both are asked again because the wait above may have brought a dialog failure or an
  // interruption.
  if (dialogFailed() || stopped()) return kExitFailed;
  const std::vector<DialogFailure> unused = ui_.UnusedDialogs();
  // Each leftover is reported on its own line number, not just the first.
  for (const DialogFailure& queued : unused) fail(queued.line, queued.reason);
  return unused.empty() ? kExitDone : kExitFailed;
}

}  // namespace talmiro::cli
