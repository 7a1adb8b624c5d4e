// The machine files of a pass of machine selections (NST.PR, NST.PSP): untouched while the pass
// selects, then written once, exactly as a plain selection of the last machine writes them,
// whichever way the pass ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "config/config_fixtures.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "config/machine_select.h"
#include "config/system_folders.h"

namespace talmiro::batch {
namespace {

using Files = std::vector<std::string>;

class PendingMachineFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    for (const std::string name : {"M1", "M2"}) {
      testing::WriteHostFile(testing::PermHost(inst, name + ".PAR"),
                             testing::ParFileBytes(testing::MakeMachine(name, "TP300", "2.50", 72), testing::Stations(72)));
      testing::WriteHostFile(testing::PermHost(inst, name + ".PSP"), "1.00\n001\n030*LOUVER OF " + name + "\n");
    }
    config::Machine() = config::CurrentMachine();
    config::Machine().machine = testing::MakeMachine("OLD", "TP300", "2.50", 72);
    config::Machine().name = "OLD";
    operators = config::Machine();
    testing::WriteHostFile(testing::DataHost(inst, "NST.PSP"), "1.00\n000\n");
    ASSERT_EQ(config::NsWriteCurMachine(), 1);
    before = Current();
  }
  Files Current() {
    return {testing::ReadHostFile(testing::DataHost(inst, "NST.PR")), testing::ReadHostFile(testing::DataHost(inst, "NST.PSP"))};
  }
  // The files as a plain selection of `name` from the operator's machine writes them; the
  // operator's machine and files are put back afterwards.
  Files SelectedAlone(const std::string& name) {
    const Files now = Current();
    config::Machine() = operators;
    EXPECT_EQ(config::NsSelectMachine(name), 1);
    const Files selected = Current();
    testing::WriteHostFile(testing::DataHost(inst, "NST.PR"), now[0]);
    testing::WriteHostFile(testing::DataHost(inst, "NST.PSP"), now[1]);
    return selected;
  }

  testing::TestInstallation inst;
  config::CurrentMachine operators;
  Files before;
};

TEST_F(PendingMachineFilesTest, APassWritesWhatItsLastSelectionLeft) {
  {
    PendingMachineFiles pending(true);
    ASSERT_EQ(pending.Select("M1"), 1);
    ASSERT_EQ(pending.Select("M2"), 1);
    EXPECT_EQ(config::Machine().name, "M2");
    EXPECT_EQ(Current(), before);
    ASSERT_EQ(pending.Write(), 1);
    EXPECT_EQ(Current(), SelectedAlone("M2"));
    // Written once: a second Write and the end of the scope leave the files alone.
    testing::WriteHostFile(testing::DataHost(inst, "NST.PSP"), "later\n");
    EXPECT_EQ(pending.Write(), 1);
  }
  EXPECT_EQ(Current()[1], "later\n");
}

TEST_F(PendingMachineFilesTest, AFailedSelectionKeepsWhatTheOneBeforeLeft) {
  {
    PendingMachineFiles pending(true);
    ASSERT_EQ(pending.Select("M1"), 1);
    EXPECT_EQ(pending.Select("NONE"), 0);
    EXPECT_EQ(Current(), before);
  }  // the pass gives up: the files are written at the end of the scope
  EXPECT_EQ(Current(), SelectedAlone("M1"));
}

// With NST.PSP loaded at once, an entry step writes NST.PR itself at its end; only a step that
// fails before that end leaves the selection's NST.PR to be written.
TEST_F(PendingMachineFilesTest, AStepThatWritesTheMachineItselfSupersedesTheSelection) {
  const Files alone = SelectedAlone("M1");
  {
    PendingMachineFiles pending(false);
    ASSERT_EQ(pending.Select("M1"), 1);
    EXPECT_EQ(Current(), (Files{before[0], alone[1]}));
  }
  EXPECT_EQ(Current(), alone);

  {
    PendingMachineFiles pending(false);
    ASSERT_EQ(pending.Select("M2"), 1);
    config::Machine().header.set_batchRun(1);
    ASSERT_EQ(config::NsWriteCurMachine(), 1);
    pending.Superseded();
  }
  ASSERT_EQ(config::NsReadCurMachine(), 1);
  EXPECT_EQ(config::Machine().name, "M2");
  EXPECT_EQ(config::Machine().header.batchRun(), 1);
}

}  // namespace
}  // namespace talmiro::batch
