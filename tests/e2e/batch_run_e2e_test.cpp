// A batch of three parts lists for two machines run end to end by talmiro-cli on a fresh demo
// installation with the stand-in engines: the results of each entry in its machine's batch
// folder, the NC programs of its patterns, the views from the dialog's buttons, and the
// operator's own list, machine and configuration back byte for byte; a KVL entry that leaves
// the operator's bin lists alone, and an entry without rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

namespace fs = std::filesystem;

testing::CommandRun Cli(const std::string& root, const std::string& arguments) {
  return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root +
                                 "/profile.ini " + arguments);
}

testing::CommandRun Script(const std::string& root, const std::string& name, const std::string& text) {
  testing::WriteHostFile(root + "/" + name, text);
  return Cli(root, "run --timeout 600 " + root + "/" + name);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A fresh demo installation, its drive C folder `c` and data folder `data`.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Cli(root, "init --demo").status, 0); }
  // The demo parts list `from` saved as `to` with every row's machine `was` made `machine`.
  void ListFor(const std::string& from, const std::string& to, const std::string& was, const std::string& machine) {
    std::string list = testing::ReadHostFile(c + "/inp/" + from);
    const std::string field = "," + was + ",";
    for (size_t at; (at = list.find(field)) != std::string::npos;) list.replace(at, field.size(), "," + machine + ",");
    testing::WriteHostFile(c + "/inp/" + to, list);
  }
  // A batch of demo parts lists from the dialog: Files adds them, then `actions`.
  testing::CommandRun Batch(std::initializer_list<const char*> lists, const std::string& actions) {
    std::string script = "files";
    for (const char* list : lists) script += " " + c + "/inp/" + list;
    return Script(root, "batch",
                  script + "\ndialog \"Batch Nesting\" press Files " + actions + "\ncommand \"&Batch...\"\n");
  }
  // The bytes of these data files.
  std::vector<std::string> DataFiles(std::initializer_list<const char*> names) const {
    std::vector<std::string> bytes;
    for (const char* f : names) bytes.push_back(testing::ReadHostFile(data + f));
    return bytes;
  }

  testing::TempDir dir;
  const std::string root = dir.path();
  const std::string c = root + "/drive_c/zelta";
  const std::string data = c + "/fms/data/";
};

TEST_F(BatchRun, ThreeListsTwoMachinesEndToEnd) {
  const std::string files = "files " + c + "/inp/DEMO.MRP " + c + "/inp/BATCH1.MRP " + c + "/inp/BATCH2.MRP\n";

  // The operator's state: the batch machine (schedule mode on) with the demo list, its engine
  // files written as an open and close of the dialog leaves them.
  const testing::CommandRun setUp =
      Script(root, "setup", "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n"
                            "files " + c + "/inp/DEMO.MRP\nanswer no\ncommand \"&Load from MRP File...\"\n"
                            "dialog \"Batch Nesting\" press Close\ncommand \"&Batch...\"\n");
  ASSERT_EQ(setUp.status, 0) << setUp.out;
  const testing::CommandRun same = Script(root, "same", "dialog \"Batch Nesting\" press Close\ncommand \"&Batch...\"\n");
  ASSERT_EQ(same.status, 0) << same.out;
  const std::vector<std::string> before = DataFiles({"NSTPARTS.DAT", "NST.PR", "NSTCONF.DAT"});
  const auto batchSetting = [this] {
    const std::string ini = testing::ReadHostFile(root + "/suite.ini");
    const size_t at = ini.find("FMS_BATCH");
    return at == std::string::npos ? std::string() : ini.substr(at, ini.find('\n', at) - at);
  };
  const std::string stored = batchSetting();
  ASSERT_FALSE(stored.empty());

  const testing::CommandRun run = Script(
      root, "batch",
      files + "dialog \"Batch Nesting\" press Files press Run wait 600 list choose 1059 2 press Parts press Pattern "
              "choose 1059 1 press Pattern press Close\n"
              "dialog \"Status of Parts - DEMO\" dump 1150\n"
              "dialog \"Pattern List - DEMO\" dump 1150\n"
              "dialog \"Pattern List - BATCH2\" dump 1150\n"
              "command \"&Batch...\"\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("RUN END reached mode 8"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("MSG "), std::string::npos) << run.out;
  // List order, each entry on its own machine.
  const size_t first = run.out.find("checked on QZ2510\n");
  const size_t second = run.out.find("checked on QZ2510B\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(run.out.find("checked on QZ2510\n", second), std::string::npos);
  // The views of the results, read from each machine's folder.
  EXPECT_NE(run.out.find("GRID 1150 1 001|panel|PANEL-900           |4|4|0"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("|DEMO01|SPCC|1.200|"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("|BATCH201|SPCC|1.200|"), std::string::npos) << run.out;

  const struct {
    const char* entry;
    const char* machine;
  } entries[] = {{"DEMO", "QZ2510"}, {"BATCH1", "QZ2510"}, {"BATCH2", "QZ2510B"}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.entry);
    const std::string folder = c + "/fms/batch/" + e.machine + "/";
    const std::string res = testing::ReadHostFile(folder + e.entry + ".RES");
    ASSERT_EQ(res.rfind("6.00\n", 0), 0u) << res;
    EXPECT_EQ(testing::ReadHostFile(folder + e.entry + ".BER").rfind("5.00\n", 0), 0u);
    // Every pattern line of the result names its schedule file in the machine's folder and has
    // its NC program.
    int patterns = 0;
    std::stringstream lines(res);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 2 || Lower(f[0]) != Lower("c:\\zelta\\fms\\batch\\" + std::string(e.machine))) continue;
      ++patterns;
      EXPECT_TRUE(fs::exists(folder + f[1] + ".SCH")) << f[1];
      EXPECT_TRUE(fs::exists(c + "/fms/out/" + f[1] + ".NC")) << f[1];
      EXPECT_EQ(f[1].rfind(e.entry, 0), 0u) << f[1];
    }
    EXPECT_GT(patterns, 0);
  }
  // The stored batch folder, which the engines read, is as it was.
  EXPECT_EQ(batchSetting(), stored);
  EXPECT_EQ(DataFiles({"NSTPARTS.DAT", "NST.PR", "NSTCONF.DAT"}), before);
}

// The Run checks switch machine after machine but write the machine files once, as the last
// entry checked leaves them: a first entry on that machine (not switched again) has its own
// machine's special tool file as NST.PSP when the programs start, as every later entry has.
TEST_F(BatchRun, EveryEntrysProgramsFindTheirMachinesFiles) {
  const std::string demo = testing::ReadHostFile(c + "/inp/DEMO.MRP");
  testing::WriteHostFile(c + "/inp/J1.MRP", demo);
  ListFor("DEMO.MRP", "J2.MRP", "QZ2510", "QZ2510B");
  testing::WriteHostFile(c + "/inp/J3.MRP", demo);
  const std::string perm = c + "/perm/";
  ASSERT_EQ(testing::ReadHostFile(perm + "QZ2510.PSP"), "1.00\n001\n030*LOUVER 60X8 UP\n");
  testing::WriteHostFile(perm + "QZ2510B.PSP", "1.00\n002\n030*LOUVER 60X8 UP\n031*SPARE OF B\n");
  ASSERT_EQ(Script(root, "setup", "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n").status, 0);
  // The preprocessor keeps a copy of the NST.PSP it finds.
  const std::string bin = root + "/bin";
  fs::create_directories(bin + "/seen");
  for (const auto& entry : fs::directory_iterator(TALMIRO_ENGINES_DIR))
    if (entry.is_regular_file() && entry.path().filename() != "NSPREPRO")
      fs::create_symlink(entry.path(), bin + "/" + entry.path().filename().string());
  testing::WriteHostFile(bin + "/NSPREPRO", "#!/bin/sh\nn=$(ls \"" + bin + "/seen\" | wc -l)\ncp \"" + data + "NST.PSP\" \"" +
                                                bin + "/seen/$n\"\nexec \"" + TALMIRO_ENGINES_DIR + "/NSPREPRO\" \"$@\"\n");
  fs::permissions(bin + "/NSPREPRO", fs::perms::owner_all);
  std::string dosBin = "Z:" + bin + "/";
  for (char& ch : dosBin)
    if (ch == '/') ch = '\\';
  std::string ini;
  std::istringstream lines(testing::ReadHostFile(root + "/suite.ini"));
  for (std::string line; std::getline(lines, line);) ini += (line.rfind("FMS_BIN", 0) == 0 ? "FMS_BIN = " + dosBin : line) + "\n";
  testing::WriteHostFile(root + "/suite.ini", ini);

  const testing::CommandRun run = Batch({"J1.MRP", "J2.MRP", "J3.MRP"}, "press Run wait 600 press Close");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("RUN END reached mode 8"), std::string::npos) << run.out;
  const std::string a = testing::ReadHostFile(perm + "QZ2510.PSP");
  const std::string b = testing::ReadHostFile(perm + "QZ2510B.PSP");
  EXPECT_EQ((std::vector<std::string>{testing::ReadHostFile(bin + "/seen/0"), testing::ReadHostFile(bin + "/seen/1"),
                                      testing::ReadHostFile(bin + "/seen/2")}),
            (std::vector<std::string>{a, b, a}));
}

// NST.PR that cannot be written: the machine the checks switch to cannot be handed to the
// programs, so the checks stop with the write error and no entry is nested.
TEST_F(BatchRun, AMachineFileThatCannotBeWrittenStartsNoEntry) {
  ASSERT_EQ(Script(root, "setup", "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n").status, 0);
  fs::permissions(data + "NST.PR", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const testing::CommandRun run = Batch({"DEMO.MRP", "BATCH2.MRP"}, "press Run wait 60 press Close");
  EXPECT_EQ(run.out.find("RUN END"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("MSG OK Error 9303 (status -2)\\nThe current machine file NST.PR could not be written."),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(fs::exists(c + "/fms/batch/QZ2510/DEMO.RES"));
  EXPECT_FALSE(fs::exists(c + "/fms/batch/QZ2510B/BATCH2.RES"));
}

// A batch whose entries include one for the KVL punch and one without rows: the operator's KVL
// bin lists (laid out on the KVL punch before) are not brought in step with any entry's list,
// and the empty entry leaves an empty result under its own name while the next one still nests.
TEST_F(BatchRun, KvlEntryLeavesTheOperatorsBinListsAndAnEmptyEntryHasItsOwnResult) {
  ListFor("BATCH1.MRP", "KVLJOB.MRP", "QZ2510", "QZ2510K");
  testing::WriteHostFile(c + "/inp/EMPTY.MRP", "5.10\n");

  const testing::CommandRun setUp = Script(
      root, "setup",
      "dialog \"Machine Select\" choose 1001 QZ2510K\ncommand \"Machine &Select...\"\n"
      "files " + c + "/inp/DEMO.MRP\nanswer no\ncommand \"&Load from MRP File...\"\n"
      "command \"&Unloading Layout\"\nwait 60\n"
      "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n");
  ASSERT_EQ(setUp.status, 0) << setUp.out;
  const std::string bins = testing::ReadHostFile(data + "kvlbin2.dat");
  ASSERT_GT(bins.size(), 4u) << "the layout gave the operator's parts bin lists";

  const testing::CommandRun run = Batch({"BATCH2.MRP", "EMPTY.MRP", "KVLJOB.MRP"}, "press Run wait 600 press Close");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("RUN END reached mode 8"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("MSG "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("checked on QZ2510K\n"), std::string::npos) << run.out;
  EXPECT_EQ(testing::ReadHostFile(c + "/fms/batch/QZ2510K/KVLJOB.RES").rfind("6.00\n", 0), 0u);
  EXPECT_EQ(Lower(testing::ReadHostFile(c + "/fms/batch/EMPTY.RES")), "6.00\nc:\\zelta\\inp,empty.mrp,0.000,0,0,0,0\n");
  EXPECT_NE(testing::ReadHostFile(c + "/fms/batch/EMPTY.BER").find("\n0,3\n"), std::string::npos);
  EXPECT_EQ(testing::ReadHostFile(data + "kvlbin2.dat"), bins);
}

// Close while the batch runs: the entry being nested is finished, no further one is taken, and
// the dialog closes by itself with the operator's machine and configuration back.
TEST_F(BatchRun, CloseDuringTheBatchStopsAfterTheEntryBeingNested) {
  ASSERT_EQ(Script(root, "setup", "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n").status, 0);
  const std::vector<std::string> before = DataFiles({"NST.PR", "NSTCONF.DAT"});

  const testing::CommandRun run = Batch({"DEMO.MRP", "BATCH1.MRP", "BATCH2.MRP"}, "press Run press Close wait 600");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("RUN END reached mode 8"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(c + "/fms/batch/QZ2510/BATCH1.RES"));
  EXPECT_FALSE(fs::exists(c + "/fms/batch/QZ2510B/BATCH2.RES"));
  EXPECT_FALSE(fs::exists(c + "/fms/batch/QZ2510/DEMO.RES"));
  EXPECT_EQ(DataFiles({"NST.PR", "NSTCONF.DAT"}), before);
}

// The Run checks load every entry and switch to its machine; an entry whose machine has no
// parameter file stops them before anything runs, and the dialog's close puts the operator's
// machine and configuration back as they were.
TEST_F(BatchRun, FailedChecksStartNothingAndPutTheMachineBack) {
  ListFor("BATCH2.MRP", "NOPAR.MRP", "QZ2510B", "NOSUCH");
  ASSERT_EQ(Script(root, "setup", "dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n").status, 0);
  const std::vector<std::string> before = DataFiles({"NST.PR", "NSTCONF.DAT"});

  const testing::CommandRun run = Batch({"BATCH1.MRP", "NOPAR.MRP"}, "press Run wait 60 press Close");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("RUN END"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("MSG "), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(c + "/fms/batch/QZ2510/BATCH1.RES"));
  EXPECT_EQ(DataFiles({"NST.PR", "NSTCONF.DAT"}), before);
}

}  // namespace
}  // namespace talmiro
