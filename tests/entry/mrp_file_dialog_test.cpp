/*
 * Checks what the MRP file dialog asks for and how its answer changes the remembered folder and
 * the list of chosen names. Both are shared state outside the fixture, so SetUp resets them for
 * each test. Answers are queued with Accept before the call; without one the dialog counts as
 * cancelled, which is enough where only the request is examined.
 */
#include "entry/mrp_file_dialog.h"

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "entry/dialog_folder.h"
#include "entry/file_list.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

using testing::TestInstallation;

// Folder texts name the same folder: case and a trailing backslash aside.
bool SameFolder(std::string a, std::string b) {
  for (std::string* s : {&a, &b})
    if (s->size() > 3 && s->back() == '\\') s->pop_back();
  return EqualsNoCase(a, b);
}

class MrpDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    ASSERT_TRUE(platform::MakeFolders("C:\\LISTS\\DAY"));
    DialogFolder() = "C:\\LISTS";
    Files().Clear();
  }
  void Accept(std::vector<std::string> paths) {
    // Queues one accepted answer for the next dialog.
    inst_.ui().files.push_back({true, std::move(paths)});
  }

  TestInstallation inst_;
};

TEST_F(MrpDialogTest, AsksForOneMrpFile) {
  for (MrpDialogKind kind : {MrpDialogKind::kOpen, MrpDialogKind::kSave}) {
    MrpFileDialog(kind);
    const ui::FileDialogRequest& r = inst_.ui().fileDialogs.back();
    EXPECT_EQ(r.title, "MRP File");
    EXPECT_EQ(r.filter, "MRP Files (*.mrp)|*.mrp|All Files (*.*)|*.*||");
    EXPECT_EQ(r.defaultExtension, "mrp");
    EXPECT_EQ(r.initialName, "");
    EXPECT_EQ(r.initialFolder, "C:\\LISTS");
    EXPECT_FALSE(r.multiSelect);
    EXPECT_EQ(r.save, kind == MrpDialogKind::kSave);
    EXPECT_EQ(r.mustExist, kind == MrpDialogKind::kOpen);
  }
}

TEST_F(MrpDialogTest, DialogFolderFollowsTheChosenFile) {
  Accept({"C:\\LISTS\\DAY\\MONDAY.MRP"});
  EXPECT_EQ(MrpFileDialog(MrpDialogKind::kOpen),
            std::vector<std::string>{"C:\\LISTS\\DAY\\MONDAY.MRP"});
  EXPECT_EQ(DialogFolder(), "C:\\LISTS\\DAY");
  // The drive's current folder moves along with the remembered one.
  EXPECT_EQ(platform::Dos().CurrentFolder(), "C:\\LISTS\\DAY");

  // Cancelled: nothing chosen, and the folder the dialog opened in stays.
  EXPECT_TRUE(MrpFileDialog(MrpDialogKind::kOpen).empty());
  EXPECT_EQ(DialogFolder(), "C:\\LISTS\\DAY");
}

TEST_F(MrpDialogTest, MissingDialogFolderFallsBackToTheInputFolderThenTheRoot) {
  DialogFolder() = "C:\\GONE";
  MrpFileDialog(MrpDialogKind::kOpen);
  EXPECT_TRUE(SameFolder(inst_.ui().fileDialogs.back().initialFolder,
                                              config::NsInputPath("")));
  EXPECT_TRUE(SameFolder(DialogFolder(), config::NsInputPath("")));

  // Takes away the first fallback too, leaving only the root. The missing folder has to be set
  // again below, because the call above replaced it with the input folder.
  ASSERT_TRUE(platform::RemoveFolder(config::NsInputPath("")));
  DialogFolder() = "C:\\GONE";
  MrpFileDialog(MrpDialogKind::kOpen);
  EXPECT_EQ(inst_.ui().fileDialogs.back().initialFolder, "C:\\");
  EXPECT_EQ(DialogFolder(), "C:\\");
}

TEST_F(MrpDialogTest, ChosenNamesWithoutDuplicates) {
  // The first two names differ only in case and count as one file; the spelling that came first is
  // kept.
  Accept({"C:\\LISTS\\A.MRP", "c:\\lists\\a.mrp", "C:\\LISTS\\B.MRP"});
  EXPECT_EQ(MrpFileDialog(MrpDialogKind::kSave),
            (std::vector<std::string>{"C:\\LISTS\\A.MRP", "C:\\LISTS\\B.MRP"}));
  EXPECT_EQ(Files().names(), (std::vector<std::string>{"C:\\LISTS\\A.MRP", "C:\\LISTS\\B.MRP"}));
}

TEST(FileList, HoldsAtMost1024Names) {
  FileList list;
  // Asserting each addition makes sure the list is exactly full before the refusals are tested.
  for (size_t i = 0; i < kFileListCapacity; ++i) ASSERT_TRUE(list.Add("N" + std::to_string(i)));
  EXPECT_FALSE(list.Add("ONE MORE"));
  EXPECT_FALSE(list.AddUnique("ONE MORE"));
  EXPECT_TRUE(list.AddUnique("n7"));  // already present: left out, not a failure
  EXPECT_EQ(list.size(), kFileListCapacity);
}

}  // namespace
}  // namespace talmiro::entry
