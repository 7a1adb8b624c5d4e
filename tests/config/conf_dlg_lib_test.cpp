/*
 * Drives the configuration library through its three entry points and judges each by the bytes
 * left in NSTCONF.DAT or in a template file. Every test starts from the same record, which the
 * fixture writes to disk and keeps in memory for comparison. Dialog tests queue a script first and
 * then make the library call, since the script runs while that call has its dialog open.
 */
#include "standins/conf_dlg_lib.h"

#include <gtest/gtest.h>

#include "config/config_files.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "records/nest_config.h"
#include "standins/nest_config_dialog.h"

namespace talmiro::suite {
namespace {

using testing::DataHost;
using testing::PermHost;
using testing::ReadHostFile;
using testing::WriteHostFile;

std::string Bytes(const config::NestConfig& c) {
  return std::string(reinterpret_cast<const char*>(c.data()), c.size());
}

class ConfDlgLibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NestConfig c;
    c.set_inputDrive('C');
    c.set_machineKind(1);
    c.set_qtcMode(5);  // a value the dialog shows as a number
    c.set_fillerInUse(3);  // a non-zero flag that is not 1
    c.data()[200] = 0xEE;  // a byte the system does not name
    // The copy is taken after the last change, so it equals the file byte for byte and serves as
    // the expected content wherever nothing may be written.
    original = c;
    WriteHostFile(DataHost(inst, "NSTCONF.DAT"), Bytes(c));
  }
  // The control of the field with this label.
  static ui::Control& Field(ui::Dialog& d, std::string_view labelStart) {
    // Matches on the start of the caption and returns a reference into the dialog, so what a
    // script assigns is what the dialog reads on OK. The first match wins.
    for (ui::Control& c : d.controls())
      if (c.caption.starts_with(labelStart)) return c;
    // A label that is not found fails the test but still yields a control, so the script can run
    // to its end; the dialog needs at least one control for that.
    ADD_FAILURE() << labelStart;
    return d.controls().front();
  }
  testing::TestInstallation inst;
  config::NestConfig original;
};

TEST_F(ConfDlgLibTest, CopyMacToConfExpBringsInTheTemplateWhenThereIsOne) {
  StandInConfDlgLib lib;
  // No template of this name is not an error: the result is 1 and the configuration stays.
  EXPECT_EQ(lib.CopyMacToConfExp("NOTEMPL", true), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(original));
  config::NestConfig templ;
  templ.set_machineKind(3);
  WriteHostFile(PermHost(inst, "PX1.CNF"), Bytes(templ));
  // The name is given in lower case although the file is PX1.CNF.
  EXPECT_EQ(lib.CopyMacToConfExp("px1", true), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(templ));
  // A broken template leaves the configuration as it is.
  WriteHostFile(PermHost(inst, "BAD.CNF"), "short");
  EXPECT_EQ(lib.CopyMacToConfExp("BAD", true), 0);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(templ));
}

TEST_F(ConfDlgLibTest, ConfigurationDialogEditsTheNamedFieldsAndKeepsTheRest) {
  inst.ui().QueueDialog("Nesting Configuration", [](ui::Dialog& d) {
    EXPECT_EQ(Field(d, "Input drive letter").text, "C");
    EXPECT_EQ(Field(d, "Tool storage mode").text, "5");
    // The stored 3 shows as a plain tick. The script leaves it alone, so 3 and not 1 must come
    // back.
    EXPECT_TRUE(Field(d, "Filler parts").checked);
    Field(d, "Output folder name").text = "~SYS";
    Field(d, "Schedule mode").checked = true;
    Field(d, "Machine kind").text = "2";
    Field(d, "Output drive letter").text = "d";
    d.Press(ui::kIdOk);
  });
  StandInConfDlgLib lib;
  EXPECT_EQ(lib.DlgNstConf(0, 0), 1);
  // Starting from the original makes the comparison cover the untouched values too: mode 5, flag 3
  // and the byte 0xEE at 200.
  config::NestConfig expected = original;
  expected.set_outputFolderName("~SYS");
  expected.set_scheduleMode(1);
  expected.set_machineKind(2);
  expected.set_outputDrive('D');
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(expected));
}

TEST_F(ConfDlgLibTest, InvalidValuesKeepTheDialogOpenAndCancelWritesNothing) {
  inst.ui().QueueDialog("Nesting Configuration", [](ui::Dialog& d) {
    // The value has to fit one byte, so 256 is the first number too large; a sign, a letter and an
    // empty text are refused as well.
    for (const char* bad : {"256", "-1", "x", ""}) {
      Field(d, "Machine kind").text = bad;
      d.Press(ui::kIdOk);
      EXPECT_FALSE(d.ended()) << bad;
    }
    // With the machine kind valid again, the digit as drive letter is the only reason left for a
    // refusal.
    Field(d, "Machine kind").text = "2";
    Field(d, "Input drive letter").text = "1";
    d.Press(ui::kIdOk);
    EXPECT_FALSE(d.ended());
    d.Press(ui::kIdCancel);
  });
  StandInConfDlgLib lib;
  EXPECT_EQ(lib.DlgNstConf(0, 0), 0);
  // One message per refused OK: four machine kinds and one drive letter.
  EXPECT_EQ(inst.ui().Texts().size(), 5u);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(original));
}

TEST_F(ConfDlgLibTest, TemplatesAreSavedAndLoadedForTheCurrentMachine) {
  WriteHostFile(DataHost(inst, "NST.PR"),
                testing::NstPrBytes(config::NstPrHeader(),
                                    testing::MakeMachine("PX1", "FENPX", "2.50", 72),
                                    testing::Stations(72)));
  inst.ui().QueueDialog("Configuration Templates", [](ui::Dialog& d) {
    d.Press(d.FindByCaption("Save as Machine Template")->id);
    d.Press(ui::kIdCancel);
  });
  StandInConfDlgLib lib;
  EXPECT_EQ(lib.DlgNstMacConf(), 1);
  EXPECT_EQ(ReadHostFile(PermHost(inst, "PX1.CNF")), Bytes(original));

  // A blank configuration replaces the saved one, so only a real load from PX1.CNF can bring the
  // original bytes back.
  WriteHostFile(DataHost(inst, "NSTCONF.DAT"), Bytes(config::NestConfig()));
  inst.ui().QueueDialog("Configuration Templates", [](ui::Dialog& d) {
    d.Press(d.FindByCaption("Load Machine Template")->id);
    d.Press(ui::kIdCancel);
  });
  EXPECT_EQ(lib.DlgNstMacConf(), 1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(original));
}

}  // namespace
}  // namespace talmiro::suite
