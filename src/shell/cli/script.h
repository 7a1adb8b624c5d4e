// The script language of `talmiro-cli run`: one action per line, '#' starts a comment, texts
// with blanks in double quotes.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace talmiro::app {
class Application;
}

namespace talmiro::cli {

class HeadlessUi;
class HeadlessTimer;

// Splits a line into words; a double-quoted text is one word (\" and \\ inside it stand for
// themselves). False with `error` when a quote is not closed.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

class ScriptRunner {
 public:
  ScriptRunner(app::Application& app, HeadlessUi& ui, HeadlessTimer& timer, std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Performs one line (number `line` of the script); false with `error` when it cannot be
  // performed.
  bool Perform(const std::vector<std::string>& words, std::string& error, int line = 0);
  // Runs a whole script; the exit status of the contract (0 done, 1 a line failed). A dialog
  // action fails on the line that queued it, wherever the dialog opened; the end of the script
  // waits for a run still going, and dialog actions no dialog took are an error.
  int Run(std::istream& script, std::ostream& err);

  // `dump`: the active table in the parts list file's 5.10 row form.
  void Dump();
  // `wait`: ticks until the run controller is idle, then "RUN END reached|stopped mode N" when
  // a run went on since the last such line; false when `seconds` (0 = no limit) ran out first.
  // When `interrupted` says so the run is stopped (its programs ended) first.
  bool Wait(double seconds);

  // The command is to end early (a stop signal, its time limit); unset = never.
  std::function<bool()> interrupted;

 private:
  // Notes whether a run has gone on since the last look (its end is still to be told).
  void NoteRun();

  app::Application& app_;
  HeadlessUi& ui_;
  HeadlessTimer& timer_;
  std::ostream& out_;
  bool runToReport_ = false;
  size_t traceSeen_ = 0;
};

}  // namespace talmiro::cli
