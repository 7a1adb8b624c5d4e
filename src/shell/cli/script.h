// The script language of `talmiro-cli run`: one action per line, '#' starts a comment, texts
// with blanks in double quotes.
#pragma once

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

  // Performs one line; false with `error` when it cannot be performed.
  bool Perform(const std::vector<std::string>& words, std::string& error);
  // Runs a whole script; the exit status of the contract (0 done, 1 a line failed).
  int Run(std::istream& script, std::ostream& err);

  // `dump`: the active table in the parts list file's 5.10 row form.
  void Dump();
  // `wait`: ticks until the run controller is idle; false when `seconds` (0 = no limit) ran
  // out first. When `interrupted` says so the run is stopped (its programs ended) and the
  // wait ends as soon as it is idle.
  bool Wait(double seconds);

  // The command is to end early (a stop signal, its time limit); unset = never.
  std::function<bool()> interrupted;

 private:
  app::Application& app_;
  HeadlessUi& ui_;
  HeadlessTimer& timer_;
  std::ostream& out_;
};

}  // namespace talmiro::cli
