// The demo installation nested by talmiro-cli while one engine program misbehaves the way real
// programs and disks do: missing, failing, killed, hanging, or leaving broken result files. A
// recording stand-in takes the program's place (it may run the real one first and then spoil
// what it wrote). Every case checks the run's end state: the exit status, the message, the
// nested counts, the NC programs made, no program left running, and the parts tables written
// back to the engine parts file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

namespace fs = std::filesystem;

using testing::CommandRun;
using testing::ReadHostFile;
using testing::WriteHostFile;

std::string Cli(const std::string& root) {
  return std::string(TALMIRO_CLI) + " --home " + root + " --profile " + root + "/profile.ini ";
}

// An installation made once with the demo, nested once with the real engines, so that every
// case starts with the previous run's results in place (which a failed run must not take up).
const std::string& Template() {
  static testing::TempDir dir;
  static const bool made = [] {
    const std::string root = dir.path();
    const CommandRun init = testing::RunCommandLine(Cli(root) + "init --demo");
    const CommandRun nest = testing::RunCommandLine(Cli(root) + "nest " + root + "/drive_c/zelta/inp/DEMO.MRP");
    return init.status == 0 && nest.status == 0;
  }();
  EXPECT_TRUE(made);
  return dir.path();
}

// One case's installation: the template copied, its NC programs removed, and FMS_BIN pointing
// at a folder of links to the real engines in which one program is the recording stand-in.
struct Installation {
  explicit Installation(const std::string& fake, const std::string& plan) {
    fs::copy(Template(), root, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(Out())) fs::remove(entry.path());
    fs::create_directories(bin);
    for (const auto& entry : fs::directory_iterator(TALMIRO_ENGINES_DIR))
      if (entry.is_regular_file()) fs::create_symlink(entry.path(), bin + "/" + entry.path().filename().string());
    if (!fake.empty()) {
      fs::remove(bin + "/" + fake);
      if (plan != "missing") {
        fs::create_symlink(TALMIRO_FAKE_PROGRAM, bin + "/" + fake);
        std::string text = plan;
        for (const auto& [word, path] : {std::pair<std::string, std::string>{"DATA/", Data()},
                                         {"REAL", std::string(TALMIRO_ENGINES_DIR) + "/" + fake}}) {
          for (size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, word.size(), path);
        }
        WriteHostFile(bin + "/" + fake + ".plan", text);
      }
    }
    // The copy's settings name its own drive and the case's FMS_BIN.
    for (const char* name : {"/suite.ini", "/profile.ini"}) {
      std::istringstream in(ReadHostFile(root + name));
      std::string ini;
      for (std::string line; std::getline(in, line);) {
        for (const std::string& from : {Template(), Dos(Template())}) {
          const std::string to = from == Template() ? root : Dos(root);
          for (size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
        }
        ini += (line.rfind("FMS_BIN", 0) == 0 ? "FMS_BIN = Z:" + Dos(bin) + "\\" : line) + "\n";
      }
      WriteHostFile(root + name, ini);
    }
  }
  static std::string Dos(std::string host) {
    for (char& c : host)
      if (c == '/') c = '\\';
    return host;
  }
  std::string Data() const { return root + "/drive_c/zelta/fms/data/"; }
  std::string Out() const { return root + "/drive_c/zelta/fms/out"; }
  std::string List() const { return root + "/drive_c/zelta/inp/DEMO.MRP"; }

  testing::TempDir dir;
  std::string root = dir.path() + "/inst";
  std::string bin = dir.path() + "/bin";
};

int32_t I32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// The ROW lines' quantity and nested fields.
std::vector<std::pair<int, int>> DumpedCounts(const std::string& out) {
  std::vector<std::pair<int, int>> counts;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ROW ", 0) != 0) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line.substr(4));
    for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
    if (fields.size() >= 10) counts.emplace_back(std::stoi(fields[2]), std::stoi(fields[9]));
  }
  return counts;
}

// A started program that is still alive (an ended one waiting to be collected does not count).
bool Alive(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  std::istringstream stat(ReadHostFile("/proc/" + std::to_string(pid) + "/stat"));
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return field != "Z" && field != "X";
}

std::vector<pid_t> StartedPrograms(const std::string& bin) {
  std::vector<pid_t> pids;
  for (const auto& entry : fs::directory_iterator(bin)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".pid" && ext != ".child") continue;
    std::istringstream in(ReadHostFile(entry.path().string()));
    for (pid_t pid; in >> pid;) pids.push_back(pid);
  }
  return pids;
}

int NcPrograms(const std::string& out) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(out)) n += entry.path().extension() == ".NC";
  return n;
}

enum class Nested { kBefore, kAll };

struct Case {
  const char* what;
  const char* program;  // the stand-in's name; empty = none
  const char* plan;     // "missing" = the program is not there at all
  const char* how;      // "nest", "nest --timeout N", "term" (SIGTERM once it runs), "cancel"
  int status;
  const char* message;  // a line of the output that must be there
  Nested nested;
  int ncPrograms;
};

TEST(RunFaults, EveryFaultEndsTheRunStoppedWithNothingLeftBehind) {
  const Case cases[] = {
      {"good run", "", "", "nest", 0, "NSTSCHED: ", Nested::kAll, 8},
      {"missing engine", "NSTNEST", "missing", "nest", 1, "MSG OK Error Execute (spawnlp)\\nNSTNEST", Nested::kBefore,
       0},
      {"engine killed", "NSTNEST", "signal 9", "nest", 1, "MSG OK NSTNEST was ended by signal 9", Nested::kBefore, 0},
      {"engine fails without results", "NSTNEST", "exit 1", "nest", 1,
       "MSG OK c:\\\\zelta\\\\fms\\\\data\\\\NSTPTRN.DAT: No such file or directory\\n", Nested::kBefore, 0},
      {"engine crashes after writing", "NSTNEST", "run REAL signal 11", "nest", 1,
       "MSG OK NSTNEST was ended by signal 11", Nested::kBefore, 0},
      {"garbage patterns", "NSTNEST", "run REAL garbage DATA/NSTPTRN.DAT", "nest", 1, " NsPslLoadData() error ",
       Nested::kBefore, 0},
      {"huge pattern count", "NSTNEST", "run REAL count DATA/NSTPTRN.DAT 2147483647", "nest", 1,
       "MSG OK c:\\\\zelta\\\\fms\\\\data\\\\NSTPTRN.DAT: record count 2147483647 is not within 0 to 200\\n",
       Nested::kBefore, 0},
      {"truncated patterns", "NSTNEST", "run REAL truncate DATA/NSTPTRN.DAT 300", "nest", 1,
       "MSG OK c:\\\\zelta\\\\fms\\\\data\\\\NSTPTRN.DAT: record count 8 does not fit the file of 300 bytes\\n",
       Nested::kBefore, 0},
      {"truncated nested parts", "NSTNEST", "run REAL truncate DATA/NSTTMP.DAT 2", "nest", 1,
       "MSG OK c:\\\\zelta\\\\fms\\\\data\\\\NSTTMP.DAT: unexpected end of file\\n", Nested::kBefore, 0},
      {"over-nesting", "FNPOST", "overnest DATA/NSTQNTY.DAT run REAL", "nest", 1, "MSG OK Nested quantity error\\n001",
       Nested::kBefore, 8},
      {"post-processor killed", "FNPOST", "signal 15", "nest", 1, "MSG OK FNPOST was ended by signal 15",
       Nested::kBefore, 0},
      {"post-processor asks again and again", "FNPOST", "exit 2", "nest", 1,
       "talmiro-cli: Choose Pattern is asked again with nothing changed: the run is stopped", Nested::kBefore, 0},
      {"schedule program killed", "NSTSCHED", "signal 6", "nest", 1, "MSG OK NSTSCHED was ended by signal 6",
       Nested::kAll, 8},
      {"engine hangs", "NSTNEST", "child hang", "nest --timeout 2", 124, "", Nested::kBefore, 0},
      {"engine hangs deaf to SIGTERM", "NSTNEST", "deaf child hang", "nest --timeout 1", 124, "", Nested::kBefore, 0},
      {"SIGTERM while the engine hangs", "NSTNEST", "child hang", "term", 1, "", Nested::kBefore, 0},
      {"cancel in Choose Pattern", "", "", "cancel", 0, "MSG YESNO Are you sure you want to quit the nesting process ? => YES",
       Nested::kBefore, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation inst(c.program, c.plan);
    const std::string how = c.how;
    CommandRun run;
    if (how == "cancel") {
      WriteHostFile(inst.root + "/script", "answer yes\ncommand \"&New\"\nfiles " + inst.List() +
                                               "\ncommand \"&Load from MRP File...\"\n"
                                               "dialog \"Choose Pattern\" press Cancel\nanswer yes\n"
                                               "command \"&Nesting\"\nwait\ndump\n");
      run = testing::RunCommandLine(Cli(inst.root) + "run " + inst.root + "/script");
    } else if (how == "term") {
      const std::string pidFile = inst.bin + "/" + c.program + ".pid";
      run = testing::RunCommandLine("sh -c '" + Cli(inst.root) + "nest " + inst.List() +
                                    " & p=$!; i=0; while [ ! -s " + pidFile + " ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; "
                                    "sleep 0.2; "
                                    "kill -TERM $p; wait $p'");
    } else {
      run = testing::RunCommandLine(Cli(inst.root) + how + " " + inst.List());
    }
    EXPECT_EQ(run.status, c.status) << run.out;
    if (*c.message) {
      EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }

    const std::vector<std::pair<int, int>> counts = DumpedCounts(run.out);
    EXPECT_GE(counts.size(), 20u) << run.out;
    for (const auto& [quantity, nested] : counts) EXPECT_EQ(nested, c.nested == Nested::kAll ? quantity : 0);
    EXPECT_EQ(NcPrograms(inst.Out()), c.ncPrograms);
    for (const pid_t pid : StartedPrograms(inst.bin)) EXPECT_FALSE(Alive(pid)) << "program " << pid << " left running";

    // The parts tables were written back as the list ends: the engine parts file holds the
    // same nested counts.
    const std::string parts = ReadHostFile(inst.Data() + "NSTPARTS.DAT");
    if (parts.size() != 4 + 128 * counts.size()) {
      ADD_FAILURE() << "NSTPARTS.DAT holds " << parts.size() << " bytes";
      continue;
    }
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(I32(parts, 4 + 128 * i + 96), counts[i].second) << i;
  }
}

// Scripts that act while a run goes on: the commands the run disables, the stop, a drawing
// program of the pattern choice beside the post-processor, and the pattern grid's own rules.
TEST(RunFaults, ScriptsActOnARunAsTheOperatorWould) {
  struct ScriptCase {
    const char* what;
    const char* program;
    const char* plan;
    std::string script;
    int status;
    std::vector<std::string> lines;  // lines of the output that must be there
    int ncPrograms;
    std::vector<std::string> ncNames;  // NC programs that must be there
  } cases[] = {
      {"commands are refused while a run goes on, and the stop ends it", "NSTNEST", "child hang",
       "command \"&Nesting\"\ncommand \"&Nesting\"\ncommand \"&Load from MRP File...\"\nanswer yes\n"
       "command \"Stop Nesting\"\nwait\n",
       0,
       {"DISABLED 32778", "DISABLED 32786", "MSG YESNO Stop the running nesting programs ? => YES"}, 0, {}},
      {"the drawing program runs beside the post-processor", "NSTPDRAW", "sleep 300",
       "dialog \"Choose Pattern\" press \"&Draw Layout\"\ncommand \"&Nesting\"\nwait\n", 0, {}, 8, {}},
      {"a pattern deselected and one renamed in the grid", "", "",
       "dialog \"Choose Pattern\" edit 1110 1 1 0 edit 1110 0 2 first\ncommand \"&Nesting\"\nwait\n", 0, {}, 7,
       {"FIRST.NC"}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    Installation inst(c.program, c.plan);
    WriteHostFile(inst.root + "/script", "answer yes\ncommand \"&New\"\nfiles " + inst.List() +
                                             "\ncommand \"&Load from MRP File...\"\n" + c.script);
    const CommandRun run = testing::RunCommandLine(Cli(inst.root) + "run --timeout 60 " + inst.root + "/script");
    EXPECT_EQ(run.status, c.status) << run.out;
    for (const std::string& line : c.lines) EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(NcPrograms(inst.Out()), c.ncPrograms) << run.out;
    for (const std::string& name : c.ncNames) EXPECT_TRUE(fs::exists(inst.Out() + "/" + name)) << name;
    for (const pid_t pid : StartedPrograms(inst.bin)) EXPECT_FALSE(Alive(pid)) << "program " << pid << " left running";
  }
}

}  // namespace
}  // namespace talmiro
