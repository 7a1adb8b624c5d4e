/*
 * Runs the nesting command, or one of its checks, on a test installation and compares the result,
 * the texts shown and the files written. CommandFixture loads the start-up configuration, and its
 * Add fills the global parts table, with or without a part program on disk behind the row. The
 * checks read that table and the global configuration, so a test arranges both before it calls
 * them. Tests that replace nesting steps install a local object through SetNestingSteps and have
 * to take it out again before they return.
 */
#include "run/nesting_command.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/start_up.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "records/nest_config.h"
#include "run/nesting_steps.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "run/run_controller.h"
#include "support/test_installation.h"
#include "tools/special_tool_names.h"
#include "unload/production_modes.h"

namespace talmiro::run {
namespace {

// A timer that never ticks. No program is polled, so a run that the command starts gets no further
// than the phases handled during the call itself.
class StoppedTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override {}
  void Stop() override {}
  bool running() const override { return false; }
};

// The controller is given the timer, so the timer is declared before it and outlives it.
struct CommandFixture {
  testing::TestInstallation inst;
  StoppedTimer timer;
  RunController controller{timer};

  CommandFixture() {
    config::NsStartUpConfiguration();
    // Texts put up during start-up are dropped, so that Texts() holds only what the test causes.
    inst.ui().Clear();
  }
  // A row for part program `name` in C:\ZELTA\INP (written when `write`).
  entry::PartEntry& Add(const std::string& name, int quantity = 5, int priority = 0, bool write = true,
                        bool toolChange = false) {
    const std::string path = "C:\\ZELTA\\INP\\" + name;
    if (write) testing::WritePartProgram(path, name, "SPCC", 1200, "QZ2510", toolChange);
    entry::PartsEntry& parts = entry::Parts();
    // Appends, so the rows stand in the order of the Add calls until PartsDataOrder sorts them.
    entry::PartEntry& row = parts.row(parts.InsertAt(parts.count()));
    row.filePath = path;
    row.set_material("SPCC");
    row.set_thickness(1200);
    row.set_quantity(quantity);
    row.set_priority(static_cast<uint8_t>(priority));
    row.set_commonLine('N');
    row.set_cutSequence('P');
    return row;
  }
  int Nest() { return NestingCommand(controller, NestingCommandView{}); }
  std::vector<std::string> Texts() { return inst.ui().Texts(); }
};

// Each case spoils one thing in the parts list. The command must then return 0, show the text of
// that check last and leave the controller idle.
TEST(NestingCommand, ChecksStopWithTheirTexts) {
  struct Case {
    const char* name;
    // Adds the rows and spoils one. The material " X" counts as blank although a letter follows
    // the space, and 5 nested of 5 ordered leaves nothing to nest.
    std::function<void(CommandFixture&)> arrange;
    // Row numbers in the texts count from 1, so the second row added appears as 002.
    std::string text;
  } cases[] = {
      {"missing part files", [](CommandFixture& f) { f.Add("P1"); f.Add("GONE", 5, 0, false); },
       "Parts Does Not Exist. \n002: C:\\ZELTA\\INP\\GONE "},
      {"blank material", [](CommandFixture& f) { f.Add("P1").set_material(" X"); f.Add("P2"); },
       "Error \n Material is blank"},
      {"zero thickness", [](CommandFixture& f) { f.Add("P1").set_thickness(0); }, "Error \n Thickness is zero"},
      {"zero quantity", [](CommandFixture& f) { f.Add("P1"); f.Add("P2", 0); }, "Error \n Check the Quantity"},
      {"unknown material", [](CommandFixture& f) { f.Add("P1").set_material("UNOBT"); },
       "Material or Thickness Error \nCheck the Material file"},
      {"nothing left to nest", [](CommandFixture& f) { f.Add("P1").set_nested(5); },
       "No parts to nest !\nPlease check quantity vs. nested. "},
      {"tool change", [](CommandFixture& f) { f.Add("P1"); f.Add("TC", 5, 0, true, true); },
       "Tool Change Deteced in Regular parts  \n002  C:\\ZELTA\\INP\\TC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFixture f;
    c.arrange(f);
    EXPECT_EQ(f.Nest(), 0);
    const std::vector<std::string> texts = f.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), c.text);
    EXPECT_TRUE(f.controller.state().idle());
  }
}

// The three paths differ only in case and count as the same part. One question covers them all and
// names the first row's path, and the answer no makes the check fail.
TEST(NestingCommand, DuplicatesAskOnceAndNoEnds) {
  CommandFixture f;
  f.Add("DUP");
  f.Add("dup", 5, 0, false).filePath = "C:\\ZELTA\\INP\\dup";
  f.Add("Dup", 5, 0, false).filePath = "C:\\ZELTA\\INP\\Dup";
  f.inst.ui().QueueAnswer(ui::Answer::kNo);
  EXPECT_EQ(CheckPartsData(), 0);
  ASSERT_EQ(f.Texts().size(), 1u);
  EXPECT_EQ(f.Texts()[0], "C:\\ZELTA\\INP\\DUP \n\n3 duplicate parts entered.  \nAccept anyway ?\n");
}

// Priority 1 comes before 2, and 0 means no priority and goes last: A with 0, B with 2 and C with
// 1 end up as C, B, A. The result 1 tells that rows were moved.
TEST(NestingCommand, PriorityOrder) {
  CommandFixture f;
  f.Add("A", 5, 0);
  f.Add("B", 5, 2);
  f.Add("C", 5, 1);
  EXPECT_EQ(PartsDataOrder(), 1);
  entry::PartsEntry& parts = entry::Parts();
  EXPECT_EQ(parts.row(0).filePath, "C:\\ZELTA\\INP\\C");
  EXPECT_EQ(parts.row(1).filePath, "C:\\ZELTA\\INP\\B");
  EXPECT_EQ(parts.row(2).filePath, "C:\\ZELTA\\INP\\A");
  EXPECT_EQ(PartsDataOrder(), 0);  // already in order: untouched
}

// The limit includes 200 itself: 150 regular and 50 filler parts pass, while 150 and 60 make 210
// and fail.
TEST(NestingCommand, PartsCountWithFillers) {
  for (auto [fillers, passes] : {std::pair{60, false}, {50, true}}) {
    CommandFixture f;
    config::Configuration().set_fillerInUse(1);
    for (int i = 0; i < 150; ++i) f.Add("R" + std::to_string(i), 5, 0, false);
    entry::PartsEntry& parts = entry::Parts();
    {
      // While `swap` exists, Add puts its rows into the filler list. The block has to end before
      // the check, so that the regular rows are in place again.
      entry::PartsEntry::FillerSwap swap(parts);
      for (int i = 0; i < fillers; ++i) f.Add("F" + std::to_string(i), 5, 0, false);
      f.Add("OTHER", 5, 0, false).set_thickness(2000);  // another thickness does not count
    }
    // If the row of thickness 2000 counted, the passing case would hold 201 parts and fail.
    EXPECT_EQ(CheckPartsCount(), passes ? 1 : 0) << fillers;
    if (!passes) {
      EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Total number of (regular & filler) parts exceeds 200 "}));
    }
  }
}

TEST(NestingCommand, MzrModeNeedsScheduleModeBeforeAnyEngineFile) {
  struct MzrSteps : NestingSteps {
    bool AnyMzrQuantity() override { return true; }
  } steps;
  SetNestingSteps(&steps);
  CommandFixture f;
  f.Add("M1");
  unload::Modes().mzrMode = true;
  EXPECT_EQ(f.Nest(), 0);
  EXPECT_EQ(f.Texts().back(), "Must be schedule mode. ");
  EXPECT_FALSE(testing::HostExists(f.inst.driveC() + "/zelta/inp/~SYS/~N001.GCD"));
  // The modes and the installed steps are global. They are put back for the tests that follow, and
  // `steps` itself is gone once this test returns.
  unload::Modes().mzrMode = false;
  SetNestingSteps(nullptr);
}

// Both calls see the same row with a tool change, so only qtcMode can make the difference between
// 1 and 0.
TEST(NestingCommand, ToolChangeChecksAreSkippedInToolStorageMode) {
  CommandFixture f;
  f.Add("TC", 5, 0, true, true);
  config::Configuration().set_qtcMode(1);
  EXPECT_EQ(CheckToolChangeRegular(), 1);
  config::Configuration().set_qtcMode(0);
  EXPECT_EQ(CheckToolChangeRegular(), 0);
}

TEST(NestingCommand, AllChecksPassedStartsTheRun) {
  CommandFixture f;
  f.Add("G1");
  f.Add("G2", 3, 1);
  EXPECT_EQ(f.Nest(), 1) << (f.Texts().empty() ? "" : f.Texts().back());
  // As the timer never ticks, whatever the trace holds was handled before NestingCommand returned.
  EXPECT_FALSE(f.controller.trace().empty());
  // The engine's work copies and parts file are in place, in priority order.
  EXPECT_TRUE(testing::HostExists(f.inst.driveC() + "/zelta/inp/~SYS/~N001.GCD"));
  // G2 was added second but has priority 1 while G1 has none, so it moves to row 0.
  EXPECT_EQ(entry::Parts().row(0).filePath, "C:\\ZELTA\\INP\\G2");
  EXPECT_EQ(config::Configuration().outputFolderName(), "~SYS");
  EXPECT_EQ(config::Machine().header.material(), "SPCC");
}

// NST.PSP is made from the turret when it is missing, before the codes are given, so that the
// turret's special tools are registered under their full names, not the 8 characters of their
// codes' field.
TEST(NestingCommand, TurretSpecialToolsAreRegisteredUnderTheirFullNames) {
  CommandFixture f;
  f.Add("G1");
  // The special tool goes into the last turret slot. Its name has 11 characters, more than the 8
  // that the codes' field can hold.
  config::_tools& special = config::Machine().tools[config::kMaxStations - 1];
  special.set_station(90);
  special.set_shape("SP");
  special.set_specialName("TURRET-SP12");
  const std::string psp = config::Folders().FMS_DATA + "NST.PSP";
  platform::DeleteFile(psp);

  EXPECT_EQ(f.Nest(), 1) << (f.Texts().empty() ? "" : f.Texts().back());
  const std::string made = testing::ReadHostFile(platform::Dos().Resolve(psp).host);
  EXPECT_NE(made.find("090*TURRET-SP12\n"), std::string::npos) << made;
  std::string list;
  ASSERT_TRUE(tools::SpToolNameListPath(list));
  const std::string registered = testing::ReadHostFile(platform::Dos().Resolve(list).host);
  // A name cut to 8 characters would stand in the list as TURRET-S, and this search would not find
  // it.
  EXPECT_NE(registered.find("*TURRET-SP12\n"), std::string::npos) << registered;
}

}  // namespace
}  // namespace talmiro::run

namespace talmiro::run {
namespace {

// Every failure after the MZR quantities were applied puts them back.
TEST(NestingCommand, AFailureAfterTheMzrQuantitiesRestoresThem) {
  // Fails the command in two places: TurretGeneration returns 0, or it returns 1 and DosNesting
  // then finds no quantity left, as each row's nested count equals its order.
  struct Steps : NestingSteps {
    bool turretFails = false;
    std::vector<std::string> log;
    void ApplyMzrQuantities() override {
      log.push_back("apply");
      // Nothing is left to nest when the turret goes through, so DosNesting starts no run.
      for (int i = 0; i < entry::Parts().count(); ++i) entry::Parts().row(i).set_nested(entry::Parts().row(i).quantity());
    }
    void RestoreMzrQuantities() override { log.push_back("restore"); }
    int TurretGeneration() override { return turretFails ? 0 : 1; }
  };
  for (const bool turretFails : {true, false}) {
    SCOPED_TRACE(turretFails ? "turret generation" : "DosNesting");
    Steps steps;
    steps.turretFails = turretFails;
    SetNestingSteps(&steps);
    CommandFixture f;
    f.Add("M1");
    EXPECT_EQ(f.Nest(), 0);
    // The whole log is compared, so a missing restore fails the test and so does a second one.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"apply", "restore"}));
    SetNestingSteps(nullptr);
  }
}

}  // namespace
}  // namespace talmiro::run
