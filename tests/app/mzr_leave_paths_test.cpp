// Every way out of the MZR nesting mode brings the operator's filler list back.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/nesting_configuration_command.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "unload/filler_aside.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"

namespace talmiro::app {
namespace {

// Each case enters the mode with one filler and leaves it by another route; afterwards the mode,
// its label and the copy put aside must be gone and the filler back.
TEST(MzrLeavePaths, EveryLeavePathBringsTheFillersBack) {
  struct Case {
    const char* name;
    std::vector<ui::Answer> answers;
    std::function<void(AppFixture&)> leave;
  } cases[] = {
      {"guard answered Yes", {ui::Answer::kYes}, [](AppFixture& f) { EXPECT_TRUE(f.view().RunEditingGuards()); }},
      {"Delete All, guard answered No", {ui::Answer::kNo, ui::Answer::kYes},
       [](AppFixture& f) { f.view().editor().DeleteAll(); }},
      {"machine chosen", {ui::Answer::kYes}, [](AppFixture& f) { f.app.RunCommand(kCmdMachineSelect); }},
      {"configuration without the MZR unloader", {}, [](AppFixture& f) { NestingConfigurationCommand(f.app); }},
      {"punch/laser switch", {}, [](AppFixture&) { config::NsChangeNestingMode(config::kLaserMode); }},
      {"close", {}, [](AppFixture& f) { f.view().WritePartsTablesForClose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture f;
    f.AddParts({"P1"}, 1);
    // The filler is a copy of the regular part under another path, written straight into the
    // table, so the path alone tells which list came back.
    entry::PartsTable& filler = f.parts().fillerTable();
    filler.rows[0] = f.parts().row(0);
    filler.rows[0].filePath = "C:\\ZELTA\\INP\\FILL";
    filler.count = 1;
    config::Configuration().set_unloaderKind(3);
    unload::EnterMzrMode();
    ASSERT_TRUE(unload::InMzrMode());
    EXPECT_EQ(f.view().form().modeLabel, "<<< MZR Mode >>>");
    EXPECT_EQ(f.parts().fillerTableAnywhere().count, 0);
    f.ui().Clear();
    // Queued only after the entry into the mode and the clearing, so that the answers go to the
    // questions asked on the way out.
    for (ui::Answer a : c.answers) f.ui().QueueAnswer(a);
    c.leave(f);
    EXPECT_FALSE(unload::InMzrMode());
    EXPECT_EQ(f.view().form().modeLabel, "");
    EXPECT_FALSE(unload::SetAsideFillers().held());
    EXPECT_FALSE(platform::Exists(unload::FillerAsidePath()));
    // The switch exchanges the tables for those of the laser mode, so the list has to be looked
    // for in the punch mode's file.
    if (std::string(c.name) == "punch/laser switch") {
      // The punch mode's copy of the filler engine file holds the list.
      EXPECT_EQ(testing::ReadHostFile(f.inst.driveC() + "/zelta/fms/data/PNSTSTAND.DAT").substr(0, 4),
                std::string("\x01\0\0\0", 4));
    } else {
      EXPECT_EQ(f.parts().fillerTableAnywhere().count, 1);
      EXPECT_EQ(f.parts().fillerTableAnywhere().rows[0].filePath, "C:\\ZELTA\\INP\\FILL");
    }
    // Both objects are shared by the process and would carry one case's state into the next.
    unload::SetAsideFillers() = unload::FillerAside();
    unload::Modes() = unload::ProductionModes();
  }
}

}  // namespace
}  // namespace talmiro::app
