// The unloaders on the parts-entry view: every way out of the MZR nesting mode brings the
// operator's filler list back; the chooser of a multi-bin cell shows its KVL bin list.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/nesting_configuration_command.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "unload/filler_aside.h"
#include "unload/kvl_bins.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"

namespace talmiro::app {
namespace {

// The table pairs each way out with the answers it needs, in the order the questions come. The
// checks after leaving are the same for all of them, so a new way out needs only a new entry.
TEST(UnloaderView, EveryWayOutOfTheMzrModeBringsTheFillersBack) {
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
    entry::PartsTable& filler = f.parts().fillerTable();
    // Starting from a real part gives the filler complete fields; only the path is changed to make
    // it recognizable.
    filler.rows[0] = f.parts().row(0);
    filler.rows[0].filePath = "C:\\ZELTA\\INP\\FILL";
    filler.count = 1;
    config::Configuration().set_unloaderKind(3);
    unload::EnterMzrMode();
    ASSERT_TRUE(unload::InMzrMode());
    EXPECT_EQ(f.view().form().modeLabel, "<<< MZR Mode >>>");
    // Inside the mode the filler table is empty, because the list has been put aside.
    EXPECT_EQ(f.parts().fillerTableAnywhere().count, 0);
    f.ui().Clear();
    for (ui::Answer a : c.answers) f.ui().QueueAnswer(a);
    c.leave(f);
    EXPECT_FALSE(unload::InMzrMode());
    EXPECT_EQ(f.view().form().modeLabel, "");
    EXPECT_FALSE(unload::SetAsideFillers().held());
    EXPECT_FALSE(platform::Exists(unload::FillerAsidePath()));
    // The file begins with the row count as four bytes, lowest first, so 1 is 01 00 00 00. The
    // length is given explicitly, since the text would otherwise end at the first zero.
    if (std::string(c.name) == "punch/laser switch") {
      // The punch mode's copy of the filler engine file holds the list.
      EXPECT_EQ(testing::ReadHostFile(f.inst.driveC() + "/zelta/fms/data/PNSTSTAND.DAT").substr(0, 4),
                std::string("\x01\0\0\0", 4));
    } else {
      EXPECT_EQ(f.parts().fillerTableAnywhere().count, 1);
      EXPECT_EQ(f.parts().fillerTableAnywhere().rows[0].filePath, "C:\\ZELTA\\INP\\FILL");
    }
    // Put back by hand, as a new fixture does not replace these shared objects.
    unload::SetAsideFillers() = unload::FillerAside();
    unload::Modes() = unload::ProductionModes();
  }
}

// A part spread over several bins has only a mark in its cell, here 99, and its real bins stand in
// a separate list. The chooser must show that list instead of the usual bin sizes.
TEST(UnloaderView, TheChooserOfAMultiBinCellShowsItsBinList) {
  AppFixture f;
  f.AddParts({"P1"}, 1);
  config::Configuration().set_unloaderKind(2);
  config::Configuration().set_machineKind(2);
  f.parts().row(0).set_bin(99);
  // The bin was set in the table directly, so the grid has to be filled again to show it.
  f.view().RefreshGrid();
  unload::KvlBinRecord record;
  // Order number and file name both fit the part in the first row: positions count from 1, and the
  // name stands without folder or extension.
  record.set_orderNumber(1);
  record.set_fileName("P1");
  record.set_binCount(2);
  record.set_bin(0, 3);
  record.set_bin(1, 8);
  unload::NsBinWriteData2({record});
  std::string second;
  f.ui().QueueDialog("Kvl Bin Number - P1", [&second](ui::Dialog& d) {
    // Rows count from 0, so this is the second bin of the record, the 8 set at index 1.
    second = d.At(1000).cells[1][1];
    d.Press(ui::kIdCancel);
  });
  f.view().ChooserCommandAt(1, entry::kColBin);
  EXPECT_EQ(second, "8");
  // Exactly one dialog was shown, so the bin size chooser did not open as well.
  EXPECT_EQ(f.ui().dialogsShown, std::vector<std::string>{"Kvl Bin Number - P1"});
}

}  // namespace
}  // namespace talmiro::app
