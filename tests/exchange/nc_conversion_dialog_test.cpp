#include "exchange/nc_conversion_dialog.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/nesting_mode.h"
#include "exchange/nc_file_conversion.h"
#include "run/engine_files_support.h"

namespace talmiro::exchange {
namespace {

class NcConversionDialogTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    UseConversionMachine();
    config::InputFolders().punch = "C:\\JOBS\\OUT";
    LastNcInputFolder().clear();
    for (const char* name : {"PART1.NC", "DYNAMIC.NC"}) {
      WriteDos(std::string("C:\\JOBS\\") + name, testing::ReadHostFile(testing::FixturePath(std::string("nc/") + name)));
    }
    WriteDos("C:\\JOBS\\PART2.NC", testing::ReadHostFile(testing::FixturePath("nc/PART1.NC")));
  }
  ConversionSettings Settings() {
    return {[this] { return stored; }, [this](const std::string& folder) { stored = folder; }};
  }
  ui::RecordingUi& ui() { return inst.ui(); }
  std::string stored = "C:\\JOBS";
};

TEST_F(NcConversionDialogTest, ConvertsEveryFileOnceAndReportsADynamicToolChange) {
  NcConversionDialog dialog(Settings());
  dialog.Init();
  EXPECT_EQ(dialog.caption(), "Mirako to GCD/GMT Conversion");
  EXPECT_EQ(dialog.At(NcConversionDialog::kIdMachineName).text, "PUNCH1");
  EXPECT_EQ(dialog.outputFolder(), "C:\\JOBS\\OUT");
  EXPECT_EQ(LastNcInputFolder(), "C:\\JOBS");
  ui().QueueFiles({"C:\\JOBS\\DYNAMIC.NC", "C:\\JOBS\\PART1.NC", "c:\\jobs\\part1.nc"});
  dialog.Press(NcConversionDialog::kIdFileSelect);
  ui().QueueFiles({"C:\\JOBS\\PART2.NC"});
  dialog.Press(NcConversionDialog::kIdFileSelect);
  EXPECT_EQ(ui().fileDialogs.at(0).initialFolder, "C:\\JOBS");
  EXPECT_EQ(ui().fileDialogs.at(0).filter, "NC Files (*.NC)|*.NC|All files (*.*)|*.*||");
  EXPECT_EQ(dialog.At(NcConversionDialog::kIdFiles).items,
            (std::vector<std::string>{"C:\\JOBS\\DYNAMIC.NC", "C:\\JOBS\\PART1.NC", "C:\\JOBS\\PART2.NC"}));

  stored.clear();
  EXPECT_EQ(dialog.Convert(), 2);
  EXPECT_EQ(stored, "C:\\JOBS") << "the last input folder is stored when converting";
  EXPECT_EQ(ui().Texts(), (std::vector<std::string>{
                              "QTC dynamic tool change code is detected ! \nC:\\JOBS\\DYNAMIC.NC\nCannot convert this part.",
                              " 2 file(s) done ! "}));
  EXPECT_FALSE(DosExists("C:\\JOBS\\OUT\\DYNAMIC.GCD")) << "a refused part leaves nothing behind";
  EXPECT_FALSE(DosExists("C:\\JOBS\\OUT\\DYNAMIC.GMT"));
  EXPECT_FALSE(DosExists("C:\\JOBS\\OUT\\~CONVERT"));
  EXPECT_TRUE(DosExists("C:\\JOBS\\OUT\\PART1.GCD"));
  EXPECT_TRUE(DosExists("C:\\JOBS\\OUT\\PART2.GMT"));

  // A second conversion asks before it replaces either file; No skips the file.
  ui().Clear();
  WriteDos("C:\\JOBS\\OUT\\PART2.GCD", "kept");
  platform::DeleteFile("C:\\JOBS\\OUT\\PART1.GCD");
  ui().QueueAnswer(ui::Answer::kNo);
  ui().QueueAnswer(ui::Answer::kNo);
  EXPECT_EQ(dialog.Convert(), 0);
  ASSERT_GE(ui().messages.size(), 3u);
  EXPECT_EQ(ui().messages[1].request.text,
            "Overwrite warning:\nC:\\JOBS\\OUT\\PART1.GCD/GMT\nFile already exists in the output directory. "
            "\nDo you want to replace it ?  ");
  EXPECT_EQ(ReadDos("C:\\JOBS\\OUT\\PART2.GCD"), "kept");
}

TEST_F(NcConversionDialogTest, TheListHoldsAThousandFiles) {
  NcConversionDialog dialog(Settings());
  dialog.Init();
  std::vector<std::string> paths;
  for (int i = 0; i < 1000; ++i) paths.push_back("C:\\JOBS\\P" + std::to_string(i) + ".NC");
  EXPECT_TRUE(dialog.AddFiles(paths));
  EXPECT_TRUE(ui().Texts().empty());
  EXPECT_TRUE(dialog.AddFiles({"c:\\jobs\\p7.nc"})) << "a file already listed is not added again";
  EXPECT_FALSE(dialog.AddFiles({"C:\\JOBS\\P1000.NC"}));
  EXPECT_EQ(dialog.files().size(), 1000u);
  EXPECT_EQ(ui().Texts(), std::vector<std::string>{"Sorry !\nFile is too much ! "});

  ui().Clear();
  dialog.Press(NcConversionDialog::kIdClear);
  EXPECT_EQ(dialog.Convert(), 0);
  EXPECT_EQ(ui().Texts(), std::vector<std::string>{"No convert data ! "});
}

}  // namespace
}  // namespace talmiro::exchange
