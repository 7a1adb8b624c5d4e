// talmiro-cli: the headless operator of Talmiro.
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "shell/cli/cli_options.h"
#include "shell/cli/init_command.h"
#include "shell/cli/nest_command.h"
#include "shell/cli/run_command.h"
#include "standins/stand_ins.h"

namespace {

// The first word that is neither an option nor an option's value, when it names no command.
std::optional<std::string> UnknownCommand(int argc, char** argv) {
  // Walks the raw arguments again, because the parse has already failed by then. For `--home /x
  // foo` it passes over two words and returns "foo".
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // These two options take their value from the next word, which must not be mistaken for a
    // command. The form `--home=/x` is one word and falls to the dash test below.
    if (word == "--home" || word == "--profile") {
      ++i;
      continue;
    }
    if (!word.empty() && word[0] == '-') continue;
    // With a known command the mistake lies elsewhere, so CLI11's own message is the better one.
    if (word == "init" || word == "run" || word == "nest") return std::nullopt;
    return word;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talmiro::cli;
  talmiro::suite::InstallStandIns();
  CLI::App app{"Talmiro headless operator", "talmiro-cli"};
  app.require_subcommand(1);
  // CLI11 keeps references to the bound variables and fills them during parse, so they must
  // outlive it and hold only their defaults before it.
  GlobalOptions global;
  app.add_option("--home", global.home, "Installation root (else $TALMIRO_HOME, else ~/.local/share/talmiro)");
  app.add_option("--profile", global.profile, "Per-user profile file (else ~/.config/talmiro/profile.ini)");

  InitOptions init;
  CLI::App* initCommand = app.add_subcommand("init", "Create the installation");
  initCommand->add_flag("--demo", init.demo, "Also install the demo machines, materials and parts");
  initCommand->add_flag("--force", init.force, "Make the installation anew even when one exists");

  std::string script;
  CLI::App* runCommand = app.add_subcommand("run", "Start the parts-entry view, perform a script, close");
  runCommand->add_option("SCRIPT", script, "The script file, or - for standard input")->required();
  // Shares its target with the nest option of the same name; only one subcommand can be given, so
  // they cannot overwrite each other.
  runCommand->add_option("--timeout", global.timeoutSeconds, "Stop the run and end with status 124 after SECONDS")
      ->check(CLI::PositiveNumber);

  std::vector<std::string> lists;
  CLI::App* nestCommand = app.add_subcommand("nest", "Nest parts lists automatically");
  nestCommand->add_option("LIST", lists, "Parts list files (.mrp)")->required();
  nestCommand->add_option("--timeout", global.timeoutSeconds, "Stop the run and end with status 124 after SECONDS")
      ->check(CLI::PositiveNumber);
  std::string report;
  nestCommand->add_option("--report", report, "Copy the run's nesting report (HTML) to this file");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise a request for
    // help would end with the usage status.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    if (const std::optional<std::string> word = UnknownCommand(argc, argv)) {
      std::cerr << "talmiro-cli: unknown command \"" << *word << "\" (init, run or nest)\n"
                << "Run with --help for more information.\n";
    } else {
      // Called for the message it prints; its own status is dropped in favour of kExitUsage.
      app.exit(e);
    }
    return kExitUsage;
  }
  if (initCommand->parsed()) return RunInit(global, init);
  if (runCommand->parsed()) return RunScript(global, script);
  if (nestCommand->parsed()) return RunNest(global, lists, report);
  return kExitUsage;
}
