// talmiro-cli's exit statuses and output lines, as a cron job relies on them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

struct Cli {
  // Declared before home, whose initial value uses dir.path(); members are initialised in the
  // order of their declaration.
  testing::TempDir dir;
  std::string home = dir.path() + "/home";

  // Uses EXPECT because a fatal ASSERT returns from the function, which a constructor does not
  // allow.
  Cli() { EXPECT_EQ(testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + home + " init").status, 0); }
  // The script goes through a host file, so its quotes and control bytes reach the program without
  // passing the shell. An empty homeText means the home created by the constructor.
  testing::CommandRun Run(const std::string& script, const std::string& homeText = {}) {
    testing::WriteHostFile(dir.path() + "/script.txt", script);
    return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + (homeText.empty() ? home : homeText) +
                                   " --profile " + dir.path() + "/profile.ini run " + dir.path() + "/script.txt");
  }
};

TEST(CliExitStatus, EveryEndHasItsStatus) {
  // Each case starts from a fresh, working installation that prepare then damages. Status 1 stands
  // for a script line that fails, 4 for an installation that cannot be opened, and 5 for a save
  // that was not written.
  struct Case {
    const char* what;
    std::function<void(Cli&)> prepare;
    std::string script;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"done", [](Cli&) {}, "dump\n", 0, ""},
      {"a line that cannot be performed", [](Cli&) {}, "frobnicate\n", 1, "line 1: "},
      {"no installation", [](Cli& c) { std::filesystem::remove_all(c.home); }, "dump\n", 4, "No installation in "},
      {"unreadable configuration",
       [](Cli& c) { testing::WriteHostFile(c.home + "/drive_c/zelta/fms/data/NSTCONF.DAT", "short"); }, "dump\n", 4,
       "Can't read configuration data"},
      {"the lock cannot be taken", [](Cli& c) { std::filesystem::create_directory(c.home + "/Nesting.lock"); },
       "dump\n", 4, "cannot be locked for this program: "},
      {"a save that could not be written",
       [](Cli& c) {
         // The file must exist before chmod can take away its write permission; the save then
         // finds a target it may not overwrite.
         testing::WriteHostFile(c.home + "/SAVED.MRP", "old\n");
         ::chmod((c.home + "/SAVED.MRP").c_str(), 0444);
       },
       "files HOME/SAVED.MRP\ncommand \"Save into MRP File...\"\ndump\n", 5, "SAVED.MRP could not be written: "},
  };
  for (const Case& c : cases) {
    Cli cli;
    c.prepare(cli);
    std::string script = c.script;
    // Replaces the first HOME, so a script can name the installation once. The real path is known
    // only after the Cli object has made its folder.
    if (const size_t at = script.find("HOME"); at != std::string::npos) script.replace(at, 4, cli.home);
    const testing::CommandRun run = cli.Run(script);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
    // An empty text is found at position 0, so the "done" case checks the status alone.
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.what << "\n" << run.out;
  }
}

TEST(CliOutput, ControlBytesAndBackslashesAreEscaped) {
  Cli cli;
  entry::PartsEntry table;
  entry::PartEntry& row = table.row(table.InsertAt(0));
  row.filePath = "C:\\ZELTA\\INP\\P1";
  row.set_partsNo("A\\B");
  row.set_quantity(1);
  {
    // The writer takes a path on drive C, which needs an open installation to map it to a host
    // folder. The file is copied out inside this block, before the writer goes, and the program
    // then runs on its own installation.
    testing::TestInstallation writer;  // the MRP writer's drive C, then copied into place
    ASSERT_EQ(entry::WriteMrpFile("C:\\LIST.MRP", table), 0);
    testing::WriteHostFile(cli.home + "/LIST.MRP", testing::ReadHostFile(writer.driveC() + "/LIST.MRP"));
  }
  // The second file name holds the raw bytes 1B and 07 and names no file. Its failed load is
  // reported in the output but does not count as a failed line, so the status stays 0.
  const testing::CommandRun run = cli.Run("files " + cli.home + "/LIST.MRP\ncommand \"&Load from MRP File...\"\n"
                                          "files \"" + cli.home + "/no\x1b]0;x\x07.mrp\"\n"
                                          "command \"&Load from MRP File...\"\ndump\n");
  EXPECT_EQ(run.status, 0) << run.out;
  // Each backslash is printed twice: the part number A\B appears as A\\B, and the path, in lower
  // case, has all its separators doubled.
  EXPECT_NE(run.out.find("ROW c:\\\\zelta\\\\inp\\\\p1,A\\\\B,1,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("no\\x1B]0;x\\x07.mrp: No such file or directory\\n\n"), std::string::npos) << run.out;
  for (const char c : run.out) {
    // The unsigned type matters: with a signed char, bytes from 128 up would be negative and fail
    // the test for 32. They are allowed here; control bytes other than the line feed, and 127, are
    // not.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (byte >= 32 && byte != 127)) << "raw byte " << int{byte};
  }
}

}  // namespace
}  // namespace talmiro
