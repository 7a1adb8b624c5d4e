#include "run/run_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "records/nest_config.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "patterns/nesting_results.h"
#include "run/fake_programs.h"
#include "run/launcher.h"
#include "run/poll_timer.h"
#include "platform/dos_path.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"
#include "unload/production_modes.h"

namespace talmiro::run {
namespace {

using testing::Calls;
using testing::FmsBinHost;
using testing::LinkFakePrograms;
using testing::QueueExitCodes;

// The other subsystems as the controller sees them: every call logged, results from queues.
class RecordingCalls : public RunCalls {
 public:
  // Hands out the queued answers in order and then `fallback` for good, so a test queues only as
  // far as its answers differ. With choices {100, 1} the pattern choice gives 100, then 1, and 1
  // again from the fallback.
  static int Take(std::deque<int>& queue, int fallback) {
    if (queue.empty()) return fallback;
    const int v = queue.front();
    queue.pop_front();
    return v;
  }
  // The comma operator logs first and then yields the answer, so the call is in the log whatever
  // it returns.
  int NstMatSl() override { return Log("NstMatSl"), Take(matSl, 1); }
  int ChoosePattern(patterns::LayoutRunner* runner) override {
    // The suffix separates a choice made after post-processing from an earlier one. Count compares
    // whole entries, so the two are counted apart.
    Log(patterns::Results().postProcessed ? "ChoosePattern post" : "ChoosePattern");
    // Starts the drawing from within the choice, so the drawing channel is at work while the main
    // channel goes on to its next phases.
    if (drawOnChoice && runner) runner->StartPatternDrawing("1", 0);
    return Take(choices, 1);
  }
  int NsPslAcceptAll() override { return Log("NsPslAcceptAll"), 1; }
  int BlankNestingSetUp() override { return Log("BlankNestingSetUp"), Take(blankSetUp, 1); }
  int NsGetMachineClass() override { return Log("NsGetMachineClass"), 1; }
  int NsReadCurMachine() override { return Log("NsReadCurMachine"), 1; }
  int NsWriteCurMachine() override { return Log("NsWriteCurMachine"), writeMachine; }
  int NsReadConfig() override { return Log("NsReadConfig"), 1; }
  int NsWriteConfig() override { return Log("NsWriteConfig"), 1; }
  int NsCheckMachineChanged() override { return Log("NsCheckMachineChanged"), 1; }
  int WriteEngineParts(int filler) override { return Log("WriteEngineParts " + std::to_string(filler)), enginePartsToNest; }
  int ReadEngineParts(int filler) override {
    Log("ReadEngineParts " + std::to_string(filler));
    // What the engines left in the engine parts file comes back.
    if (engineNested) {
      // Changes the real global table, so the controller's check of the nested counts works on
      // actual rows.
      entry::PartsTable& table = entry::Parts().regularTable();
      table.count = engineRows;
      for (int i = 0; i < table.count; ++i) table.rows[static_cast<size_t>(i)].set_nested(*engineNested);
    }
    return 1;
  }
  int RewriteEngineParts(int filler) override { return Log("RewriteEngineParts " + std::to_string(filler)), 1; }
  int RestoreFilePaths(int filler) override { return Log("RestoreFilePaths " + std::to_string(filler)), 1; }
  int ReloadFillerParts() override { return Log("ReloadFillerParts"), 1; }
  int AdjustNSTPARTS_DAT() override { return Log("AdjustNSTPARTS_DAT"), 1; }
  int RecoverNSTPARTS_DAT() override { return Log("RecoverNSTPARTS_DAT"), 1; }
  void RestoreSpecialToolNames() override { Log("RestoreSpecialToolNames"); }
  // An empty queue gives -1, which ends the batch. A queued 0 lets it go on with another entry.
  int NextBatchEntry() override { return Log("NextBatchEntry"), Take(batch, -1); }
  void RefillPartsGrid() override { Log("RefillPartsGrid"); }
  void RestoreToolStorageMachine() override { Log("RestoreToolStorageMachine"); }
  // Not logged: the expected call lists hold no entry for this query.
  bool MzrMode() override { return mzr; }
  void SetMzrMode(bool on) override { Log(on ? "SetMzrMode 1" : "SetMzrMode 0"); }
  void RestoreMzrQuantities() override { Log("RestoreMzrQuantities"); }
  void NsBinMakeFromLayout() override { Log("NsBinMakeFromLayout"); }
  int LeImportDataFromLE() override { return Log("LeImportDataFromLE"), importResult; }
  void ReloadPatternChoice() override { Log("ReloadPatternChoice"); }

  // Compares the whole entry with its argument, so "WriteEngineParts 0" does not find a call for
  // filler 1.
  bool Called(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(log.begin(), log.end(), call)); }

  std::vector<std::string> log;
  std::deque<int> matSl, choices, blankSetUp, batch;
  // The result of WriteEngineParts. DosNesting starts a run for a positive count, reports missing
  // data for 0 and treats -1 as a failure.
  int enginePartsToNest = 1;
  int writeMachine = 1;
  int importResult = 1;
  bool mzr = false;
  bool drawOnChoice = false;
  // Without a value, ReadEngineParts leaves the parts table alone. With one, it gives that nested
  // count to the first `engineRows` rows.
  std::optional<int32_t> engineNested;
  // Becomes the table's row count when `engineNested` is set, so it has to equal the number of
  // rows the test filled in. Left at 0 it would empty the table.
  int engineRows = 0;

 private:
  void Log(std::string call) { log.push_back(std::move(call)); }
};

class RunControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    // The results are global, so flags such as postProcessed from an earlier test would otherwise
    // still be set.
    patterns::Results() = patterns::NestingResults();
    bin_ = FmsBinHost(inst_);
    LinkFakePrograms(bin_, {"FNPREPRO", "NSPREPRO", "NSTBLANK", "NSTNEST", "FNSTNEST", "FNPOST", "NSTBPOST",
                            "NSTMKLIN", "NSTSCHED", "NSTMATER", "NSTSTORE", "NSTMACH", "LASTHIT", "NSTPDRAW",
                            "FNPDRAW", "GcodeSim", "UL_Nester", "LayoutEditor"});
  }

  // Sends phase 0 in `mode` and delivers ticks until both channels are idle.
  void Run(int mode) {
    // The mode has to be set before phase 0 is sent, because the controller picks the phases and
    // programs by it.
    controller_.state().runMode = mode;
    controller_.SendPhase(0);
    Wait();
  }
  void Wait() {
    // An idle state alone is not enough, the timer must have been stopped too. The time limit
    // turns a run that never ends into a failed test instead of a hang.
    EXPECT_TRUE(timer_.Pump([this] { return controller_.state().idle() && !timer_.running(); },
                            std::chrono::seconds(20)));
  }

  // The main channel's phases as handled.
  std::string MainPhases() const {
    std::ostringstream out;
    // Picks the "main " entries out of the common trace and joins their numbers: "main 0", "draw
    // 1", "main 10" become "0 10".
    for (const std::string& entry : controller_.trace())
      if (entry.rfind("main ", 0) == 0) out << (out.tellp() > 0 ? " " : "") << entry.substr(5);
    return out.str();
  }
  std::vector<std::string> Programs() const {
    // The log separates arguments by tabs. Blanks in their place let the expected values read like
    // command lines.
    std::vector<std::string> calls = Calls(bin_);
    for (std::string& call : calls)
      for (char& c : call)
        if (c == '\t') c = ' ';
    return calls;
  }
  std::vector<std::string> Texts() { return inst_.ui().Texts(); }

  // The controller is built from the timer and the calls, so it is declared after both and
  // destroyed before them.
  testing::TestInstallation inst_;
  std::string bin_;
  PollTimer timer_{2};
  RecordingCalls calls_;
  RunController controller_{timer_, calls_};
};

TEST_F(RunControllerTest, NestingModesWalkTheirPhases) {
  struct Case {
    const char* what;
    int mode;
    // Exit codes per program, in the order of its starts. A program that is not listed ends with
    // 0.
    std::vector<std::pair<const char*, std::vector<const char*>>> codes;
    // Answers for material selection, pattern choice and batch. Choice 100 leads back to the
    // material selection, which is why phases 20 to 31 appear twice in that case, and choice 3
    // ends the run.
    std::deque<int> matSl, choices, batch;
    // In mode 1, phase 10 starts the preprocessor and 11 takes its exit code. In the same way 20
    // and 21 belong to the material selection, 30 and 31 to the engine, 40 and 41 to the pattern
    // choice, 50 and 51 to the post-processor and 60 and 61 to the schedule program, with 99 as
    // the end.
    std::string phases;
    std::vector<std::string> programs;
    std::vector<std::string> messages;
  } cases[] = {
      {"mode 1, every program 0", 1, {}, {}, {}, {},
       "0 10 11 20 21 30 31 40 41 50 51 60 61 99",
       {"FNPREPRO", "FNSTNEST", "FNPOST", "NSTSCHED EnableReverse"}, {}},
      {"preprocessing 1 stops silently", 1, {{"FNPREPRO", {"1"}}}, {}, {}, {}, "0 10 11 99", {"FNPREPRO"}, {}},
      {"preprocessing 3 goes on", 1, {{"FNPREPRO", {"3"}}, {"FNSTNEST", {"3"}}}, {}, {}, {},
       "0 10 11 20 21 30 31 99", {"FNPREPRO", "FNSTNEST"}, {}},
      {"material selection cancelled", 1, {}, {0}, {}, {}, "0 10 11 20 21 99", {"FNPREPRO"}, {}},
      {"back to material selection", 1, {}, {}, {100, 1}, {},
       "0 10 11 20 21 30 31 40 20 21 30 31 40 41 50 51 60 61 99",
       {"FNPREPRO", "FNSTNEST", "FNSTNEST", "FNPOST", "NSTSCHED EnableReverse"}, {}},
      {"pattern choice quit", 1, {}, {}, {3}, {}, "0 10 11 20 21 30 31 40 41 99", {"FNPREPRO", "FNSTNEST"}, {}},
      {"FNPOST 2 back to pattern choice", 1, {{"FNPOST", {"2", "0"}}}, {}, {}, {},
       "0 10 11 20 21 30 31 40 41 50 51 40 41 50 51 60 61 99",
       {"FNPREPRO", "FNSTNEST", "FNPOST", "FNPOST", "NSTSCHED EnableReverse"}, {}},
      {"FNPOST 3 stops", 1, {{"FNPOST", {"3"}}}, {}, {}, {}, "0 10 11 20 21 30 31 40 41 50 51 99",
       {"FNPREPRO", "FNSTNEST", "FNPOST"}, {}},
      {"mode 2", 2, {}, {}, {}, {}, "0 10 11 20 21 30 31 40 41 50 51 60 61 70 71 99",
       {"FNPREPRO", "FNSTNEST", "FNPOST", "NSTMKLIN 1", "NSTSCHED EnableReverse"}, {}},
      {"mode 3", 3, {}, {}, {}, {}, "0 10 11 20 21 30 31 40 41 50 51 60 61 99",
       {"NSPREPRO", "NSTNEST", "FNPOST", "NSTSCHED EnableReverse"}, {}},
      {"mode 4", 4, {}, {}, {}, {}, "0 10 11 20 21 30 31 40 41 50 51 60 61 70 71 99",
       {"NSPREPRO", "NSTNEST", "FNPOST", "NSTMKLIN 1", "NSTSCHED EnableReverse"}, {}},
      {"mode 5", 5, {{"NSTBLANK", {"1"}}}, {}, {}, {},
       "0 10 11 20 30 31 40 41 50 51 60 61 70 71 99",
       {"NSTBLANK", "NSTNEST", "NSTBPOST", "NSTSCHED EnableReverse"}, {}},
      {"mode 6", 6, {{"NSTBLANK", {"1"}}}, {}, {}, {},
       "0 10 11 20 30 31 40 41 50 51 60 61 70 71 80 81 99",
       {"NSTBLANK", "NSTNEST", "NSTBPOST", "NSTMKLIN 1", "NSTSCHED EnableReverse"}, {}},
      {"NSTBLANK 3 ends silently", 5, {{"NSTBLANK", {"3"}}}, {}, {}, {}, "0 10 11 99", {"NSTBLANK"}, {}},
      {"NSTBLANK 2 is an error", 5, {{"NSTBLANK", {"2"}}}, {}, {}, {}, "0 10 11 99", {"NSTBLANK"},
       {"NSTBLANK Error Result:2"}},
      {"mode 7, two entries", 7, {{"FNSTNEST", {"5", "5"}}}, {}, {}, {0, 0, -1},
       "0 10 20 21 30 31 40 41 50 51 10 20 21 30 31 40 41 50 51 10 99",
       {"FNPREPRO", "FNSTNEST", "FNPOST", "NSTMKLIN 1", "FNPREPRO", "FNSTNEST", "FNPOST", "NSTMKLIN 1"}, {}},
      {"mode 7, nesting 11 skips to 55", 7, {{"FNSTNEST", {"11"}}}, {}, {}, {0, -1},
       "0 10 20 21 30 31 55 56 10 99", {"FNPREPRO", "FNSTNEST", "NSTMKLIN 0"}, {}},
      {"mode 7, nesting 3 ends the batch", 7, {{"FNSTNEST", {"3"}}}, {}, {}, {0, 0},
       "0 10 20 21 30 31 99", {"FNPREPRO", "FNSTNEST"}, {"FNSTNEST Error Result:3"}},
      {"mode 7, preprocessing 4 skips to 55", 7, {{"FNPREPRO", {"4"}}}, {}, {}, {0, -1},
       "0 10 20 21 55 56 10 99", {"FNPREPRO", "NSTMKLIN 0"}, {}},
      {"mode 8", 8, {{"NSPREPRO", {"5"}}, {"NSTNEST", {"5"}}}, {}, {}, {0, -1},
       "0 10 20 21 30 31 40 41 50 51 10 99", {"NSPREPRO", "NSTNEST", "FNPOST", "NSTMKLIN 1"}, {}},
      {"mode 8, preprocessing 0 is an error", 8, {}, {}, {}, {0},
       "0 10 20 21 99", {"NSPREPRO"}, {"NSPREPRO Error Result:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows with every program started, so the starts of the previous case have to go
    // first.
    std::remove((bin_ + "/calls.log").c_str());
    for (const auto& [program, codes] : c.codes) {
      std::string text;
      for (const char* code : codes) text += std::string(code) + "\n";
      testing::WriteHostFile(bin_ + "/" + program + ".codes", text);
    }
    calls_.matSl = c.matSl;
    calls_.choices = c.choices;
    // Modes 7 and 8 fetch an entry in phase 10 and come back there after NSTMKLIN. The queue {0,
    // 0, -1} makes two rounds and a third phase 10 that ends the run. An entry that yields no
    // nesting goes through 55 and 56 instead, and NSTMKLIN gets 0 in place of 1.
    calls_.batch = c.batch;
    calls_.log.clear();
    controller_.ClearTrace();
    inst_.ui().Clear();
    Run(c.mode);
    EXPECT_EQ(MainPhases(), c.phases);
    EXPECT_EQ(Programs(), c.programs);
    EXPECT_EQ(Texts(), c.messages);
    // These hold however the run ended, whether complete, cancelled or with an error: the window
    // can be used again, the wait cursor is gone and the mode is cleared.
    EXPECT_TRUE(inst_.ui().mainWindowEnabled);
    EXPECT_EQ(inst_.ui().waitCursorDepth, 0);
    EXPECT_EQ(controller_.state().runMode, 0);
    EXPECT_EQ(timer_.requestedIntervalMs(), kPollIntervalMs);
    // Binds modes 1 to 4 only. Modes 5 and 6 do write the regular engine parts when they end.
    EXPECT_FALSE(calls_.Called("WriteEngineParts 0") && c.mode < 5) << "the engine files are not rewritten";
    // Codes left over from this case would decide how the programs of the next one end.
    for (const auto& [program, codes] : c.codes) std::remove((bin_ + "/" + program + ".codes").c_str());
  }
}

TEST_F(RunControllerTest, TheEndOfARunReadsBackWhatTheFamilyChanged) {
  struct Case {
    int mode;
    // The calls in their exact order. Mode 5 writes the engine parts first and then does the same
    // as mode 1, while modes 7 and 101 read nothing back.
    std::vector<std::string> end;
  } cases[] = {
      {1, {"NsReadCurMachine", "RecoverNSTPARTS_DAT", "ReadEngineParts 0", "RestoreFilePaths 0",
           "ReloadFillerParts", "RestoreMzrQuantities", "RefillPartsGrid", "NsReadConfig"}},
      {5, {"WriteEngineParts 0", "NsReadCurMachine", "RecoverNSTPARTS_DAT", "ReadEngineParts 0",
           "RestoreFilePaths 0", "ReloadFillerParts", "RestoreMzrQuantities", "RefillPartsGrid", "NsReadConfig"}},
      {7, {}},
      {101, {}},
  };
  for (const Case& c : cases) {
    calls_.log.clear();
    controller_.state().runMode = c.mode;
    // The end phase is sent without a run before it, so the log holds the calls of the end alone.
    controller_.SendPhase(kPhaseEnd);
    EXPECT_EQ(calls_.log, c.end) << c.mode;
    EXPECT_TRUE(controller_.state().idle());
  }
  config::Configuration().set_qtcMode(1);
  calls_.log.clear();
  controller_.state().runMode = 3;
  controller_.SendPhase(kPhaseEnd);
  // The position counts as well as the call: the restore has to be the second step of the end.
  EXPECT_EQ(calls_.log[1], "RestoreToolStorageMachine");
}

TEST_F(RunControllerTest, ScheduleExitTwoMarksThePatternsPostProcessed) {
  // The first schedule start exits with 2, which leads from phase 61 back to the pattern choice in
  // 40. The second exits with 0 and lets the run end.
  QueueExitCodes(bin_, "NSTSCHED", {"2", "0"});
  Run(1);
  EXPECT_EQ(MainPhases(), "0 10 11 20 21 30 31 40 41 50 51 60 61 40 41 50 51 60 61 99");
  EXPECT_EQ(calls_.Count("ChoosePattern"), 1);
  EXPECT_EQ(calls_.Count("ChoosePattern post"), 1);
  EXPECT_FALSE(patterns::Results().postProcessed) << "cleared at the end of the run";
  EXPECT_FALSE(calls_.Called("WriteEngineParts 0"));
}

TEST_F(RunControllerTest, UnknownPhasesAndModes) {
  controller_.state().runMode = 7;
  // Mode 7 has no phase 52. The message appears and the window is enabled, but mode and phase stay
  // as they were sent.
  controller_.SendPhase(52);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Internal Error\nNo Good Phase No."});
  EXPECT_TRUE(inst_.ui().mainWindowEnabled);
  EXPECT_EQ(controller_.state().runMode, 7);
  EXPECT_EQ(controller_.state().runPhase, 52);

  inst_.ui().Clear();
  // Unlike an unknown phase, an unknown mode ends the run and is set back to 0.
  Run(42);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Internal Error !\nProcessMessage()\nExecute Mode # = 42"});
  EXPECT_EQ(controller_.state().runMode, 0);
}

TEST_F(RunControllerTest, AProgramThatCannotStartIsNamedAndStopsTheRun) {
  // With the link gone the start itself fails in phase 10. There is no exit code to take, so phase
  // 11 is left out and the run goes straight to its end.
  std::remove((bin_ + "/FNPREPRO").c_str());
  Run(1);
  EXPECT_EQ(MainPhases(), "0 10 99");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error Execute (spawnlp)\nFNPREPRO"});
  EXPECT_EQ(calls_.Count("ReadEngineParts 0"), 1) << "the run ends once";
  EXPECT_TRUE(controller_.state().stopped);
  EXPECT_TRUE(inst_.ui().mainWindowEnabled);
  EXPECT_FALSE(timer_.running());
}

// The ends of a mode-1 run as the programs misbehave: the phases, the message, whether the run
// counts as stopped, and the nested counts the parts list keeps (2 of 4 before the run; the
// engines report `engineNested`).
TEST_F(RunControllerTest, FailedProgramsAndImpossibleCountsStopTheRun) {
  struct Case {
    const char* what;
    const char* program;
    // What the program does: "signal 9" ends it by that signal, "exit 3" with that code. Shells
    // report a death by signal 6 as 128 + 6 = 134, but a program that really exits with 134 must
    // not be taken for a killed one.
    const char* plan;
    int32_t engineNested;
    std::string phases;
    std::vector<std::string> messages;
    bool stopped;
    // 4 means the engine's counts were accepted, 2 that the counts from before the run were put
    // back. A schedule program that is killed still leaves 4, because the post-processor had
    // finished by then.
    int32_t nested;
  } cases[] = {
      {"good run", "", "", 4, "0 10 11 20 21 30 31 40 41 50 51 60 61 99", {}, false, 4},
      {"preprocessor killed", "FNPREPRO", "signal 9", 4, "0 10 11 99", {"FNPREPRO was ended by signal 9"}, true, 2},
      {"engine killed", "FNSTNEST", "signal 6", 4, "0 10 11 20 21 30 31 99", {"FNSTNEST was ended by signal 6"},
       true, 2},
      {"an exit code of 134 is an exit code", "FNSTNEST", "exit 134", 4, "0 10 11 20 21 30 31 40 41 50 51 60 61 99",
       {}, false, 4},
      {"post-processor killed", "FNPOST", "signal 15", 4, "0 10 11 20 21 30 31 40 41 50 51 99",
       {"FNPOST was ended by signal 15"}, true, 2},
      {"post-processor fails", "FNPOST", "exit 3", 4, "0 10 11 20 21 30 31 40 41 50 51 99", {}, true, 2},
      {"schedule program killed after the output", "NSTSCHED", "signal 9", 4,
       "0 10 11 20 21 30 31 40 41 50 51 60 61 99", {"NSTSCHED was ended by signal 9"}, true, 4},
      {"more nested than ordered", "", "", 40, "0 10 11 20 21 30 31 40 41 50 51 60 61 99",
       {"Nested quantity error\n001  C:\\P1\nNested 40 of 4"}, true, 2},
      {"negative nested", "", "", -1, "0 10 11 20 21 30 31 40 41 50 51 60 61 99",
       {"Nested quantity error\n001  C:\\P1\nNested -1 of 4"}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both rows have 4 ordered and 2 nested. A count from the engine has to lie between 0 and 4,
    // so 40 and -1 are refused, with the first row named in the message.
    entry::PartsTable& table = entry::Parts().regularTable();
    table.Clear();
    table.count = 2;
    for (int i = 0; i < 2; ++i) {
      table.rows[static_cast<size_t>(i)].filePath = "C:\\P" + std::to_string(i + 1);
      table.rows[static_cast<size_t>(i)].set_quantity(4);
      table.rows[static_cast<size_t>(i)].set_nested(2);
    }
    if (*c.program) testing::WriteHostFile(bin_ + "/" + c.program + ".plan", c.plan);
    calls_.engineNested = c.engineNested;
    calls_.engineRows = 2;
    calls_.log.clear();
    controller_.ClearTrace();
    inst_.ui().Clear();
    // The mode is chosen from the machine and the configuration here, and these have to give mode
    // 1 for the expected phases.
    controller_.StartNestingRun();
    Wait();
    EXPECT_EQ(MainPhases(), c.phases);
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_EQ(controller_.state().stopped, c.stopped);
    EXPECT_EQ(table.rows[0].nested(), c.nested);
    EXPECT_EQ(table.rows[1].nested(), c.nested);
    // Checked both ways: the engine parts are rewritten when the old counts came back, and not
    // when the new ones stay.
    EXPECT_EQ(calls_.Called("RewriteEngineParts 0"), c.nested == 2) << "the restored counts are written back";
    EXPECT_TRUE(inst_.ui().mainWindowEnabled);
    if (*c.program) std::remove((bin_ + "/" + c.program + ".plan").c_str());
  }
  // The table outlives this test, so its two rows are taken out again.
  entry::Parts().regularTable().Clear();
  calls_.engineNested.reset();
}

// The drawing program of the pattern choice still runs when the post-processor starts: each
// channel waits for its own program.
TEST_F(RunControllerTest, TheDrawingChannelAndTheMainChannelPollTheirOwnPrograms) {
  // Code 0 after 300 milliseconds, which keeps the drawing program running while the main channel
  // moves on.
  QueueExitCodes(bin_, "FNPDRAW", {"0 300"});
  calls_.drawOnChoice = true;
  Run(1);
  EXPECT_EQ(MainPhases(), "0 10 11 20 21 30 31 40 41 50 51 60 61 99");
  std::vector<std::string> drawing;
  for (const std::string& entry : controller_.trace())
    if (entry.rfind("draw ", 0) == 0) drawing.push_back(entry);
  // Entries of both channels mix in the trace, so only the order within the drawing channel is
  // compared.
  EXPECT_EQ(drawing, (std::vector<std::string>{"draw 1", "draw 10", "draw 11", "draw 99"}));
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_FALSE(controller_.state().stopped);
}

TEST_F(RunControllerTest, AStopEndsTheRunningProgramsAndTheRun) {
  // The engine starts a program of its own, whose process number goes into FNSTNEST.child, and
  // then does not end by itself.
  testing::WriteHostFile(bin_ + "/FNSTNEST.plan", "child hang");
  controller_.state().runMode = 1;
  controller_.SendPhase(0);
  // Until the engine runs and has started a program of its own.
  ASSERT_TRUE(timer_.Pump([this] { return !testing::ReadHostFile(bin_ + "/FNSTNEST.child").empty(); },
                          std::chrono::seconds(20)));
  // The engine is still running in phase 30. Its exit code would be taken in 31.
  ASSERT_EQ(controller_.state().runPhase, 30);
  const platform::Process& engine = CurrentRunRecord().process;
  const int pid = engine.pid();
  ASSERT_GT(pid, 0);
  // The timer is not pumped after this call, so the programs must have ended and the state must be
  // final when StopRun returns.
  controller_.StopRun();
  EXPECT_TRUE(controller_.state().idle());
  EXPECT_TRUE(controller_.state().stopped);
  EXPECT_FALSE(timer_.running());
  // There is no 31: a stop goes from the running phase straight to the end.
  EXPECT_EQ(MainPhases(), "0 10 11 20 21 30 99");
  EXPECT_EQ(inst_.ui().waitCursorDepth, 0) << "the wait cursor of phase 30 is taken back";
  EXPECT_TRUE(inst_.ui().mainWindowEnabled);
  int code = 0;
  EXPECT_EQ(exit_code_process(CurrentRunRecord().process, code), 1);
  const int child = std::atoi(testing::ReadHostFile(bin_ + "/FNSTNEST.child").c_str());
  ASSERT_GT(child, 0);
  // A child that is gone has no stat file and reads as empty. One that has ended but was not yet
  // waited for shows state Z after the parenthesis that closes its name. Both count as ended.
  const std::string stat = testing::ReadHostFile("/proc/" + std::to_string(child) + "/stat");
  EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << "what the engine started ends too";
  std::remove((bin_ + "/FNSTNEST.plan").c_str());
}

TEST_F(RunControllerTest, ApplicationModes) {
  // Mode 109 starts its program from a folder of its own, so KLP is linked there and not with the
  // others in SetUp.
  LinkFakePrograms(inst_.driveC() + "/zelta/klp/bin", {"KLP"});
  config::Machine().machine.set_unit('E');
  config::Configuration().set_machineKind(1);
  calls_.mzr = true;
  // Shows in the last argument of mode 107: the first start gets 0, its exit code 1 sets the flag,
  // and the second start gets 1.
  unload::Modes().kvlLayoutDone = false;
  // Mode 105 starts the program named here and passes it this file, so both have to be set before
  // that case runs.
  controller_.SetApplicationProgram("GcodeSim", "C:\\ZELTA\\FMS\\INP\\P1.GMT");
  struct Case {
    int mode;
    const char* exitCode;
    std::vector<std::string> programs;
    // The calls expected for this exit code. In mode 106 exit code 1 turns the MZR mode on, while
    // 0 leaves no call in the log.
    std::vector<std::string> log;
  } cases[] = {
      {101, "0", {"NSTMATER"}, {}},
      {102, "0", {"NSTSCHED"}, {"NsWriteCurMachine", "NsReadCurMachine"}},
      {103, "0", {"NSTSTORE"}, {"NsWriteCurMachine", "NsReadCurMachine"}},
      {104, "0", {"NSTMACH"}, {"NsCheckMachineChanged"}},
      {105, "0", {"GcodeSim C:\\ZELTA\\FMS\\INP\\P1.GMT 0 0"}, {}},
      {106, "1", {"UL_Nester 0 2 1"}, {"SetMzrMode 1"}},
      {106, "0", {"UL_Nester 0 2 1"}, {}},
      {107, "1", {"UL_Nester 0 1 0"}, {"NsBinMakeFromLayout", "RefillPartsGrid"}},
      {107, "1", {"UL_Nester 0 1 1"}, {"NsBinMakeFromLayout", "RefillPartsGrid"}},
      {108, "0", {"LASTHIT"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::remove((bin_ + "/calls.log").c_str());
    calls_.log.clear();
    inst_.ui().Clear();
    const std::string name = c.programs[0].substr(0, c.programs[0].find(' '));
    // The file with the codes is named in capitals, although these two programs are linked and
    // logged in mixed case.
    QueueExitCodes(bin_, name == "UL_Nester" ? "UL_NESTER" : name == "GcodeSim" ? "GCODESIM" : name, {c.exitCode});
    controller_.ClearTrace();
    Run(c.mode);
    EXPECT_EQ(MainPhases(), "0 10 11 99");
    EXPECT_EQ(Programs(), c.programs);
    EXPECT_EQ(calls_.log, c.log) << "an application mode reads no engine parts file back";
    EXPECT_EQ(inst_.ui().waitCursorDepth, 0);
    EXPECT_TRUE(inst_.ui().mainWindowEnabled);
  }
  EXPECT_TRUE(unload::Modes().kvlLayoutDone);
  unload::Modes().kvlLayoutDone = false;
  Run(109);
  EXPECT_EQ(Calls(inst_.driveC() + "/zelta/klp/bin"), std::vector<std::string>{"KLP"}) << "started in KLP_BIN";
}

TEST_F(RunControllerTest, PatternDrawingOnTheDrawingChannel) {
  patterns::Results() = patterns::NestingResults();
  struct Case {
    int nsEngine;
    // 1 starts LayoutEditor. With 0 the engine family decides between FNPDRAW and NSTPDRAW.
    int layoutEditor;
    const char* exitCode;
    int importResult;
    std::string program;
    // Exit code 1 from LayoutEditor leads to the import. Only if that succeeds is the layout
    // marked as edited and the pattern choice reloaded; an import result of 0 gives the message
    // instead.
    bool imported;
    std::vector<std::string> messages;
  } cases[] = {
      {0, 0, "0", 1, "FNPDRAW 2", false, {}},
      {1, 0, "0", 1, "NSTPDRAW 2", false, {}},
      {0, 1, "1", 1, "LayoutEditor 2", true, {}},
      {0, 1, "1", 0, "LayoutEditor 2", false, {"Error: LayoutEditor\nLeImportDataFromLE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::remove((bin_ + "/calls.log").c_str());
    // A successful import sets this flag, and the failing import in the next case must find it
    // cleared.
    patterns::Results().layoutEdited = false;
    calls_.log.clear();
    calls_.importResult = c.importResult;
    inst_.ui().Clear();
    controller_.ClearTrace();
    config::Machine().classification.nsEngine = c.nsEngine;
    const std::string key = c.program.substr(0, c.program.find(' '));
    QueueExitCodes(bin_, key == "LayoutEditor" ? "LAYOUTEDITOR" : key, {c.exitCode});
    controller_.StartPatternDrawing("2", c.layoutEditor);
    Wait();
    // The trace is compared as a whole, so this also shows that the main channel handled no phase.
    EXPECT_EQ(controller_.trace(), (std::vector<std::string>{"draw 1", "draw 10", "draw 11", "draw 99"}));
    EXPECT_EQ(Programs(), std::vector<std::string>{c.program});
    EXPECT_EQ(patterns::Results().layoutEdited, c.imported);
    EXPECT_EQ(calls_.Called("ReloadPatternChoice"), c.imported);
    EXPECT_EQ(Texts(), c.messages);
  }
}

TEST_F(RunControllerTest, DosNesting) {
  struct Case {
    const char* what;
    int toNest;
    int writeMachine;
    bool pendingError;
    int result;
    std::vector<std::string> messages;
  } cases[] = {
      {"started", 2, 1, false, 1, {}},
      {"nothing to nest", 0, 1, false, 0, {"No nesting data"}},
      {"engine parts file failed", -1, 1, false, 0, {"Internal Error\nDosNesting"}},
      {"machine file failed", 2, 0, false, 0, {"Internal Error\nDosNesting"}},
      {"latched error", -1, 1, true, 0, {suite::NumberedErrorText(9009, -2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_.log.clear();
    inst_.ui().Clear();
    calls_.enginePartsToNest = c.toNest;
    calls_.writeMachine = c.writeMachine;
    // Both header fields start with values that DosNesting has to clear, so the checks below show
    // that it does so in the failing cases too.
    config::Machine().header.set_blankNesting(1);
    config::Machine().header.set_scheduleWorkName("~TEMP");
    config::PendingWrites() = config::WriteMarks();
    // The engine parts fail with -1 here as in the case without a latched error, but the numbered
    // text of the latched one is shown in place of the internal error.
    if (c.pendingError) suite::Latch().Raise(9009);
    EXPECT_EQ(controller_.DosNesting(), c.result);
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_EQ(config::Machine().header.blankNesting(), 0);
    EXPECT_EQ(config::Machine().header.scheduleWorkName(), "");
    // A count of 0 still writes the machine file. Only a failed engine parts file prevents it.
    EXPECT_EQ(calls_.Called("NsWriteCurMachine"), c.toNest != -1);
    EXPECT_EQ(calls_.Called("AdjustNSTPARTS_DAT"), c.result == 1);
    if (c.result == 1) {
      EXPECT_EQ(controller_.state().runMode, 1) << "FN engines, no schedule mode";
      // The started run has to finish before the next case uses the same controller.
      Wait();
    }
  }
}

TEST_F(RunControllerTest, StartNestingRunChoosesTheModeFromTheMachine) {
  struct Case {
    int blank;
    int nsEngine;
    int schedule;
    int mode;
  } cases[] = {{0, 0, 0, 1}, {0, 0, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 4}, {1, 1, 0, 5}, {1, 0, 1, 6}};
  // Without blank nesting the mode is 1 + 2 * nsEngine + schedule, so {0, 1, 1} gives 4. With
  // blank nesting it is 5 + schedule, so {1, 0, 1} gives 6.
  for (const Case& c : cases) {
    config::Machine().header.set_blankNesting(static_cast<uint8_t>(c.blank));
    config::Machine().classification.nsEngine = c.nsEngine;
    config::Configuration().set_scheduleMode(static_cast<uint8_t>(c.schedule));
    calls_.matSl = {0};  // each run ends at the material selection
    // Queued in each round although only modes 5 and 6 start NSTBLANK. Codes that pile up do no
    // harm, as they are all 1.
    QueueExitCodes(bin_, "NSTBLANK", {"1"});
    EXPECT_EQ(controller_.StartNestingRun(), 1);
    // Read before Wait, because the end of the run sets the mode back to 0.
    EXPECT_EQ(controller_.state().runMode, c.mode);
    Wait();
  }
  EXPECT_EQ(platform::Dos().CurrentFolder(), "C:\\zelta\\fms\\bin");
}

}  // namespace
}  // namespace talmiro::run
