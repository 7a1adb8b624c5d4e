// talmiro-cli run on a fresh installation, as an operator's script runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

using CliRun = testing::CommandRun;

// One installation serves a whole test: WriteList puts lists and part programs into its input
// folder, Run starts talmiro-cli with its root as home, and the test then reads the result back.
// WriteList addresses that folder as C:\ZELTA\INP, while Inp gives the host path of the same
// folder for use in scripts. A list has to be written before the run that loads it.
struct E2e {
  testing::TestInstallation inst;
  std::string Inp(const std::string& name) const { return inst.driveC() + "/zelta/inp/" + name; }

  // Every call overwrites the same script.txt, so the runs of one E2e have to follow one another.
  // What earlier runs left in the installation is still there for the next one.
  CliRun Run(const std::string& script) {
    const std::string scriptPath = inst.root() + "/script.txt";
    testing::WriteHostFile(scriptPath, script);
    return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + inst.root() + " --profile " +
                                   inst.root() + "/profile.ini run " + scriptPath);
  }

  // A parts list of the given part programs (written too), each with quantity 5.
  void WriteList(const std::string& list, const std::vector<std::string>& parts) {
    entry::PartsEntry table;
    for (const std::string& name : parts) {
      const std::string path = "C:\\ZELTA\\INP\\" + name;
      testing::WritePartProgram(path, name, "SPCC", 1200, "QZ2510");
      // Inserting at count() appends, so the rows keep the order of `parts`: for P1, P2, P3 the
      // script's "edit 2" means P2, which is row(1) here.
      const int at = table.InsertAt(table.count());
      entry::PartEntry& row = table.row(at);
      row.filePath = path;
      row.set_partsNo(name);
      row.set_material("SPCC");
      row.set_thickness(1200);
      row.set_quantity(5);
      row.set_commonLine('N');
      row.set_cutSequence('P');
      row.set_machine("QZ2510");
    }
    // A failed ASSERT leaves only this helper. The test goes on, already marked as failed, and its
    // run then works without a proper list.
    ASSERT_EQ(entry::WriteMrpFile("C:\\ZELTA\\INP\\" + list, table), 0);
  }
};

TEST(CliScripts, LoadEditUndoSave) {
  E2e e;
  e.WriteList("LIST.MRP", {"P1", "P2", "P3"});
  // Column 3 is the quantity, 5 in every row at the start. The first edit makes row 1 25, "12a" is
  // refused with the number-only message and leaves row 2 at 5, and Undo takes the 7 in row 3 back
  // to 5. Each "files" line stands ahead of the command whose file dialog uses it.
  const CliRun run = e.Run(
      "# load, edit, undo, save\n"
      "files " + e.Inp("LIST.MRP") + "\n"
      "command \"&Load from MRP File...\"\n"
      "edit 1 3 25\n"
      "edit 2 3 12a\n"
      "edit 3 3 7\n"
      "command Undo\n"
      "files " + e.Inp("SAVED.MRP") + "\n"
      "command \"Save into MRP File...\"\n"
      "tab filler\n"
      "command \"&Nesting\"\n"
      "tab regular\n"
      "dump\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("MSG OK Quantity (Number only)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("DISABLED 32778\n"), std::string::npos) << run.out;  // no nesting on the filler tab

  // The saved list holds the first edit, not the undone one.
  entry::PartsEntry saved;
  // Reading the list back through the library checks the file itself, independently of what the
  // run printed.
  ASSERT_EQ(entry::ReadMrpFile("C:\\ZELTA\\INP\\SAVED.MRP", saved), 0);
  ASSERT_EQ(saved.count(), 3);
  EXPECT_EQ(saved.row(0).quantity(), 25);
  EXPECT_EQ(saved.row(1).quantity(), 5);
  EXPECT_EQ(saved.row(2).quantity(), 5);
  // The dump writes each backslash of a path as two, which takes four in this literal. The path is
  // in lower case, while the part number beside it stays P1.
  EXPECT_NE(run.out.find("ROW c:\\\\zelta\\\\inp\\\\p1,P1,25,"), std::string::npos) << run.out;
}

TEST(CliScripts, BadLinesEndTheScriptWithStatusOne) {
  E2e e;
  // Each line fails in its own way: an unknown word, an unknown command number, a column out of
  // range, a wrong answer, a wait that is no number, an open quote.
  for (const char* line : {"frobnicate", "command 4711", "edit 1 99 x", "answer maybe", "wait x",
                           "files \"unclosed"}) {
    const CliRun run = e.Run(std::string("dump\n") + line + "\ndump\n");
    EXPECT_EQ(run.status, 1) << line << "\n" << run.out;
    EXPECT_NE(run.out.find("line 2: "), std::string::npos) << line << "\n" << run.out;
  }
}

// A nesting run against stand-in programs that record how they were started.
TEST(CliScripts, NestingStartsThePreprocessorWithTheRunsFiles) {
  E2e e;
  e.WriteList("RUN.MRP", {"Q1", "Q2"});
  const std::string bin = e.inst.root() + "/fakebin";
  // The path of the log is fixed when the file is written, while $0 and $* are filled in by the
  // shell at each start. Appending keeps one line per start.
  testing::WriteHostFile(bin + "/NSPREPRO", "#!/bin/sh\necho \"$0 $*\" >> \"" + bin + "/log\"\nexit 0\n");
  ::chmod((bin + "/NSPREPRO").c_str(), 0755);
  // Every folder set's FMS_BIN names the fake programs' folder.
  std::string dosBin = "Z:" + bin + "/";
  // The folder takes its DOS form on drive Z:, so /tmp/a/fakebin/ becomes Z:\tmp\a\fakebin\.
  for (char& c : dosBin)
    if (c == '/') c = '\\';
  std::string ini;
  std::istringstream lines(testing::ReadHostFile(e.inst.root() + "/suite.ini"));
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests only the start of the line. Lines starting with FMS_BIN are
    // replaced, the others are copied, and the line end that getline removed is put back.
    ini += (line.rfind("FMS_BIN", 0) == 0 ? "FMS_BIN = " + dosBin : line) + "\n";
  }
  testing::WriteHostFile(e.inst.root() + "/suite.ini", ini);

  // The folder holds no program but NSPREPRO, and that one produces no nesting data. The checks
  // below therefore look at the start and at the files written for it, not at a nesting result.
  const CliRun run = e.Run("files " + e.Inp("RUN.MRP") + "\ncommand \"&Load from MRP File...\"\ncommand \"&Nesting\"\nwait 30\ndump\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = testing::ReadHostFile(bin + "/log");
  EXPECT_NE(log.find("NSPREPRO"), std::string::npos) << run.out;
  // The work copies and the engine parts file were written for the run.
  EXPECT_TRUE(testing::HostExists(e.inst.driveC() + "/zelta/inp/~SYS/~N001.GCD")) << run.out;
  EXPECT_TRUE(testing::HostExists(e.inst.driveC() + "/zelta/fms/data/NSTPARTS.DAT"));
}

// The picture of a Choose Pattern row, written by a script while the run waits in the dialog.
TEST(CliScripts, ChoosePatternPictureOfARow) {
  testing::TempDir home;
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + home.path() + " --profile " + home.path() + "/profile.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const std::string svg = home.path() + "/row1.svg";
  // The dialog line comes before the nesting command because its actions are meant for a dialog
  // that opens only during that run. Only the actions differ between the two calls, and each call
  // writes the script anew.
  const auto run = [&](const std::string& actions) {
    testing::WriteHostFile(home.path() + "/script.txt",
                           "files C:\\ZELTA\\INP\\DEMO.MRP\ncommand \"&Load from MRP File...\"\n"
                           "dialog \"Choose Pattern\" " + actions + "\ncommand \"&Nesting\"\nwait 120\n");
    return testing::RunCommandLine(cli + "run " + home.path() + "/script.txt");
  };
  CliRun result = run("picture 1 " + svg + " press \"Select &All\"");
  EXPECT_EQ(result.status, 0) << result.out;
  const std::string picture = testing::ReadHostFile(svg);
  // Position 0 means that the file begins with the XML declaration, not merely that it contains
  // one.
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u) << result.out;
  EXPECT_NE(picture.find("<title>NEST0001</title>"), std::string::npos);
  EXPECT_NE(picture.find("<use "), std::string::npos);

  // No button is pressed after this picture, since the script is expected to end at the row that
  // does not exist.
  result = run("picture 40 " + svg);
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_NE(result.out.find("Pattern 40 is not in the run"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace talmiro
