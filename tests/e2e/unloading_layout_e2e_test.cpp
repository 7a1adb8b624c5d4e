// The unloading layout end to end on the demo installation: talmiro-cli chooses the demo's KVL
// or MZR machine, lays the demo list out with the UL_Nester stand-in and nests it with the
// stand-in engines; the parts list, the filler list and the exchange files are checked after
// each step.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

// Runs talmiro-cli on a fresh demo installation for each test and judges it by two things: the ROW
// lines its script dumps print, and the exchange files left on disk. DemoRun owns the installation
// and runs the scripts, Dumps turns the output into one map of rows per dump, and Count reads the
// record count at the head of a binary file. The tests address dumps by position, so the order of
// the dump commands in a script decides which index a check uses.
struct Row {
  int quantity = 0;
  int bin = 0;
  int nested = 0;
  std::string rotation;
};

// The rows of each `dump` in the output, by part name, one map per dump.
std::vector<std::map<std::string, Row>> Dumps(const std::string& out) {
  // Nothing but a line that is not a ROW separates two dumps: a run of adjacent ROW lines becomes
  // one map, and a dump without rows adds no map and shifts the later indexes.
  std::vector<std::map<std::string, Row>> dumps;
  std::istringstream lines(out);
  bool inDump = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ROW ", 0) != 0) {
      inDump = false;
      continue;
    }
    if (!inDump) dumps.emplace_back();
    inDump = true;
    std::vector<std::string> f;
    std::istringstream fields(line.substr(4));
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // Field 9 is the highest one read below, so a row needs ten fields. A shorter row is dropped,
    // but the map opened for its dump stays.
    if (f.size() < 10) continue;
    // The name is what follows the last backslash, so a path ending in \demo\panel is stored as
    // panel. Without a backslash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // field.
    const std::string name = f[0].substr(f[0].rfind('\\') + 1);
    // The values follow the member order of Row, not the column order: rotation is column 4 but
    // comes last. A second row of the same name in one dump replaces the first.
    dumps.back()[name] = {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[9]), f[4]};
  }
  return dumps;
}

// Reads a little-endian number of at most four bytes: 02 00 with width 2 gives 2. Input shorter
// than the width is read as far as it goes, so an empty string gives 0.
int32_t Count(const std::string& bytes, size_t width) {
  int32_t v = 0;
  for (size_t i = 0; i < width && i < bytes.size(); ++i) v |= static_cast<int32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return v;
}

// The members are initialised in the order they are declared, and root and data build on dir, so
// keep that order. The constructor body then runs the CLI with root already set.
struct DemoRun {
  testing::TempDir dir;
  std::string root = dir.path();
  std::string data = root + "/drive_c/zelta/fms/data/";

  DemoRun() {
    const testing::CommandRun init = Cli("init --demo");
    // An ASSERT macro returns from its function and cannot be used in a constructor, so a failed
    // init is reported here while the test body still runs.
    EXPECT_EQ(init.status, 0) << init.out;
  }
  testing::CommandRun Cli(const std::string& arguments) {
    return testing::RunCommandLine(std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root +
                                   "/profile.ini " + arguments);
  }
  // Chooses the machine and loads the demo list before the body runs. The body must consist of
  // complete lines ending in a newline. Each call overwrites the same script.txt.
  testing::CommandRun Script(const std::string& machine, const std::string& body) {
    const std::string path = root + "/script.txt";
    testing::WriteHostFile(path, "dialog \"Machine Select\" choose 1001 " + machine +
                                     " press OK\n"
                                     "command 32771\n"
                                     "files C:\\ZELTA\\INP\\DEMO.MRP\n"
                                     "answer no\n"
                                     "command \"&Load from MRP File...\"\n" +
                                     body);
    return Cli("run " + path);
  }
  std::string Data(const std::string& name) const { return testing::ReadHostFile(data + name); }
};

TEST(UnloadingLayoutE2e, KvlBinsFromTheLayoutReachTheNcPrograms) {
  DemoRun demo;
  // Lays out, nests, then lays out again. There is no dump between the nesting and the second
  // layout, so dumps[1] shows the nested counts and the kept bins together.
  const testing::CommandRun run = demo.Script("QZ2510K",
                                              "command \"&Unloading Layout\"\nwait 30\ndump\n"
                                              "command \"&Nesting\"\nwait 60\n"
                                              "command \"&Unloading Layout\"\nwait 30\ndump\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto dumps = Dumps(run.out);
  ASSERT_EQ(dumps.size(), 2u) << run.out;
  const std::map<std::string, Row>& laidOut = dumps[0];
  EXPECT_EQ(laidOut.at("panel").bin, 1) << "the first part in priority order, alone in the first bin";
  EXPECT_EQ(laidOut.at("cover").bin, 99) << "two plain records";
  EXPECT_EQ(laidOut.at("rail").bin, 98) << "longer than a bin: co numbers";
  EXPECT_EQ(laidOut.at("tab").bin, 0) << "no free bin left";
  EXPECT_NE(run.out.find("MSG OKCANCEL No KVL bin has been assigned to at least one of your parts. \\nKVL will not "
                         "unload such parts.  => OK"),
            std::string::npos)
      << run.out;
  // The second layout keeps the first one's bins.
  for (const auto& [name, row] : laidOut) EXPECT_EQ(dumps[1].at(name).bin, row.bin) << name;
  EXPECT_EQ(dumps[1].at("cover").nested, 6);
  // The run wrote rotation 0 for the parts with a bin; the rows keep the operator's rotation.
  for (const auto& [name, row] : laidOut) EXPECT_EQ(dumps[1].at(name).rotation, row.rotation) << name;

  const std::string layout = demo.Data("KELP_LAYOUT.DAT");
  EXPECT_EQ(layout.substr(0, 3), "15\n") << layout;
  EXPECT_NE(layout.find(",RAIL:2,"), std::string::npos) << layout;
  const std::string engine = demo.Data("kvlbin.dat");
  // A 2-byte count is followed by records of 134 bytes: two records make 2 + 2 * 134 = 270 bytes.
  // The name checked at offset 4 therefore starts 2 bytes into the first record.
  ASSERT_EQ(engine.size(), 2 + 2 * 134u);
  EXPECT_EQ(Count(engine, 2), 2);
  EXPECT_EQ(engine.substr(4, 5), "COVER");
  EXPECT_EQ(demo.Data("multibin.dat"), "1");

  // The programs NEST0001 to NEST0009 are joined into one string, so the checks do not depend on
  // which of them carries a bin comment.
  std::string programs;
  for (int n = 1; n <= 9; ++n) programs += testing::ReadHostFile(demo.root + "/drive_c/zelta/fms/out/NEST000" + std::to_string(n) + ".NC");
  EXPECT_NE(programs.find("(BIN 1)\n"), std::string::npos);
  // The pieces 3 + 3 add up to the 6 nested pieces of cover checked above.
  EXPECT_NE(programs.find("(BINS 4:3 5:3)\n"), std::string::npos) << "COVER's pieces split over its bins";
}

// One session runs three nestings: MZR0 is stopped in the pattern choice, MZR1 nests the first
// layout, and MZR2 nests a second layout made from what was left. A dialog line stands before the
// command that opens the dialog.
TEST(UnloadingLayoutE2e, MzrModeNestsTheLayoutInTwoRoundsAndKeepsTheFillers) {
  DemoRun demo;
  const std::string fillersBefore = demo.Data("NSTSTAND.DAT");
  // Makes sure there are fillers to lose; otherwise the byte comparison at the end could pass on
  // an empty list.
  ASSERT_EQ(Count(fillersBefore, 4), 3);
  const testing::CommandRun run = demo.Script("QZ2510M",
                                              "command \"&Unloading Layout\"\nwait 30\n"
                                              "tab filler\n"
                                              // A run stopped in the pattern choice changes nothing.
                                              "dialog \"New Schedule Name\" set 1000 MZR0 press OK\n"
                                              "dialog \"Choose Pattern\" press \"De&Select All\"\n"
                                              "command \"&Nesting\"\nwait 60\ndump\n"
                                              "dialog \"New Schedule Name\" set 1000 MZR1 press OK\n"
                                              "command \"&Nesting\"\nwait 60\ndump\n"
                                              "command \"&Unloading Layout\"\nwait 30\n"
                                              "dialog \"New Schedule Name\" set 1000 MZR2 press OK\n"
                                              "command \"&Nesting\"\nwait 60\ndump\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("MSG OK Filler parts are not available in the MZR Nesting mode. "), std::string::npos);
  auto dumps = Dumps(run.out);
  ASSERT_EQ(dumps.size(), 3u) << run.out;
  for (const auto& [name, row] : dumps[0]) EXPECT_EQ(row.nested, 0) << name;
  EXPECT_EQ(dumps[0].at("clip").quantity, 40);
  EXPECT_EQ(dumps[0].at("tab").quantity, 30);
  // Drops the dump of the stopped run, so from here dumps[0] is round one and dumps[1] is round
  // two.
  dumps.erase(dumps.begin());

  // Round one nests what the 15 bins take, every piece of those parts; the others wait.
  int nestedParts = 0;
  for (const auto& [name, row] : dumps[0]) {
    // A part is nested completely or not at all; a partly nested part, such as 20 of 40 clips,
    // fails here.
    EXPECT_TRUE(row.nested == 0 || row.nested == row.quantity) << name;
    nestedParts += row.nested > 0 ? 1 : 0;
  }
  EXPECT_EQ(nestedParts, 13);
  EXPECT_EQ(dumps[0].at("clip").nested, 40);
  EXPECT_EQ(dumps[0].at("tab").nested, 0);
  EXPECT_EQ(dumps[0].at("lid").quantity, 8) << "the required quantities are the operator's again";
  // Round two nests the rest.
  for (const auto& [name, row] : dumps[1]) EXPECT_EQ(row.nested, row.quantity) << name;
  // Read after the whole script has ended, so this is the layout file as the second round left it.
  const std::string layout = demo.Data("KELP_LAYOUT.DAT");
  EXPECT_EQ(layout.substr(0, 2), "9\n") << layout;

  // The filler list is back, byte for byte, and nothing is left set aside.
  EXPECT_EQ(demo.Data("NSTSTAND.DAT"), fillersBefore);
  EXPECT_FALSE(testing::HostExists(demo.data + "NSTASIDE.DAT"));
  EXPECT_FALSE(testing::HostExists(demo.data + "NSTMZRQ.DAT"));
}

// talmiro-cli killed while an MZR run lasts (the filler list aside, the quantities applied): the
// next start finds the operator's fillers and quantities again.
TEST(UnloadingLayoutE2e, AKilledProgramLosesNeitherFillersNorQuantities) {
  DemoRun demo;
  const std::string fillersBefore = demo.Data("NSTSTAND.DAT");
  // The engines folder again, with a preprocessor that stays until it is killed.
  const std::string bin = demo.root + "/bin";
  std::filesystem::create_directories(bin);
  for (const auto& entry : std::filesystem::directory_iterator(TALMIRO_ENGINES_DIR)) {
    if (entry.is_regular_file()) std::filesystem::create_symlink(entry.path(), bin + "/" + entry.path().filename().string());
  }
  // Removes only the link. It has to go before the script is written, because writing through it
  // would overwrite the real engine in the shared folder.
  std::filesystem::remove(bin + "/NSPREPRO");
  // The process id is written to a temporary name and then moved, so once the file started exists
  // its content is complete. The exec keeps the same process id, so killing that id ends the sleep
  // itself.
  testing::WriteHostFile(bin + "/NSPREPRO", "#!/bin/sh\necho $$ > \"" + bin + "/started.tmp\"\nmv \"" + bin +
                                                "/started.tmp\" \"" + bin + "/started\"\nexec sleep 60\n");
  std::filesystem::permissions(bin + "/NSPREPRO", std::filesystem::perms::owner_all);
  std::string dosBin = "Z:" + bin + "/";
  for (char& c : dosBin)
    if (c == '/') c = '\\';
  std::string ini;
  std::istringstream lines(testing::ReadHostFile(demo.root + "/suite.ini"));
  // Only the line starting with FMS_BIN is replaced. getline strips the line ends, so each line
  // gets its newline back.
  for (std::string line; std::getline(lines, line);) ini += (line.rfind("FMS_BIN", 0) == 0 ? "FMS_BIN = " + dosBin : line) + "\n";
  testing::WriteHostFile(demo.root + "/suite.ini", ini);

  const std::string script = demo.root + "/killed.txt";
  testing::WriteHostFile(script,
                         "dialog \"Machine Select\" choose 1001 QZ2510M press OK\ncommand 32771\n"
                         "files C:\\ZELTA\\INP\\DEMO.MRP\nanswer no\ncommand \"&Load from MRP File...\"\n"
                         "command \"&Unloading Layout\"\nwait 30\n"
                         "dialog \"New Schedule Name\" set 1000 MZR1 press OK\ncommand \"&Nesting\"\nwait 120\n");
  // The program runs in the background with its output sent to a file, which leaves the echoed
  // process id as the only captured output for stoi.
  const testing::CommandRun started = testing::RunCommandLine(
      std::string(TALMIRO_CLI) + " --home " + demo.root + " --profile " + demo.root + "/profile.ini run " + script +
      " > " + demo.root + "/killed.out 2>&1 & echo $!");
  const int cli = std::stoi(started.out);
  // Waits up to 600 * 100 ms = 60 s for the preprocessor to start, which shows that the run is
  // under way before anything is killed.
  for (int i = 0; i < 600 && !testing::HostExists(bin + "/started"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(testing::HostExists(bin + "/started")) << testing::ReadHostFile(demo.root + "/killed.out");
  // SIGKILL cannot be caught, so the program gets no chance to tidy up and the next start has only
  // the files on disk to recover from.
  ASSERT_EQ(::kill(cli, SIGKILL), 0);
  ::kill(std::stoi(testing::ReadHostFile(bin + "/started")), SIGKILL);
  // Signal 0 only probes whether the process exists. It was started by a shell and is no child of
  // this test, so it is polled, for at most 10 s.
  for (int i = 0; i < 100 && ::kill(cli, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Both set-aside files must exist now, or the checks after the restart would not show any
  // recovery.
  EXPECT_TRUE(testing::HostExists(demo.data + "NSTASIDE.DAT"));
  EXPECT_TRUE(testing::HostExists(demo.data + "NSTMZRQ.DAT"));

  // The lambda writes the script while the argument is being built, so the file exists before the
  // CLI starts. The script only dumps: the rows must come from the start itself, not from loading
  // the list again.
  const testing::CommandRun next = demo.Cli("run " + [&] {
    testing::WriteHostFile(demo.root + "/next.txt", "dump\n");
    return demo.root + "/next.txt";
  }());
  ASSERT_EQ(next.status, 0) << next.out;
  const auto dumps = Dumps(next.out);
  ASSERT_EQ(dumps.size(), 1u) << next.out;
  EXPECT_EQ(dumps[0].at("tab").quantity, 30);
  EXPECT_EQ(dumps[0].at("tab").nested, 0);
  EXPECT_EQ(dumps[0].at("clip").quantity, 40);
  EXPECT_EQ(dumps[0].at("lid").rotation, "180");
  EXPECT_EQ(demo.Data("NSTSTAND.DAT"), fillersBefore);
  EXPECT_FALSE(testing::HostExists(demo.data + "NSTASIDE.DAT"));
  EXPECT_FALSE(testing::HostExists(demo.data + "NSTMZRQ.DAT"));
}

}  // namespace
}  // namespace talmiro
