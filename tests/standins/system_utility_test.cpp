#include "standins/system_utility.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "config/config_files.h"
#include "config/system_folders.h"
#include "platform/archive.h"
#include "platform/fault_injection.h"
#include "support/test_installation.h"

namespace talmiro::suite {
namespace {

using testing::TestInstallation;

struct Installed {
  TestInstallation inst;
  std::string c = inst.driveC();
  Installed() {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
  }
  // Every engine program of a run as a small executable in FMS_BIN, but `missing`.
  void InstallPrograms(const std::string& missing) {
    for (const char* name : {"NSPREPRO", "FNPREPRO", "NSTBLANK", "NSTNEST", "FNSTNEST", "FNPOST", "NSTBPOST",
                             "NSTMKLIN", "NSTSCHED", "printtext"}) {
      if (name == missing) continue;
      const std::string path = c + "/zelta/fms/bin/" + name;
      testing::WriteHostFile(path, "#!/bin/sh\nexit 0\n");
      ::chmod(path.c_str(), 0755);
    }
  }
};

// Writes a .tar.gz with the given member names (each holding its own name) through libarchive.
void WriteRawArchive(const std::string& path, const std::vector<std::string>& names) {
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const std::string& name : names) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_size(entry, static_cast<la_int64_t>(name.size()));
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_write_header(a, entry);
    archive_write_data(a, name.data(), name.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

TEST(SystemUtility, CheckNamesAMissingEngineAndAnUnwritableFolder) {
  Installed f;
  f.InstallPrograms("NSTNEST");
  ASSERT_EQ(::chmod((f.c + "/zelta/fms/out").c_str(), 0555), 0);
  const std::vector<std::string> findings = CheckInstallation(f.inst.root());
  ::chmod((f.c + "/zelta/fms/out").c_str(), 0755);
  EXPECT_EQ(findings, (std::vector<std::string>{"Folder FMS_OUT cannot be written: " + config::Folders().FMS_OUT,
                                                "Engine program missing in FMS_BIN: NSTNEST"}));

  f.InstallPrograms("");
  EXPECT_EQ(CheckInstallation(f.inst.root()), std::vector<std::string>{});

  // The dialog shows the folders with their host paths and the findings.
  SystemUtilityDialog dialog(f.inst.root());
  dialog.Init();
  const ui::Control& grid = dialog.At(SystemUtilityDialog::kFolders);
  const auto data = std::find_if(grid.cells.begin(), grid.cells.end(),
                                 [](const auto& row) { return row[0] == "FMS_DATA"; });
  ASSERT_NE(data, grid.cells.end());
  EXPECT_EQ((*data)[2], f.c + "/zelta/fms/data");
  EXPECT_EQ((*data)[3], "yes");
  EXPECT_EQ(dialog.At(SystemUtilityDialog::kFindings).items, std::vector<std::string>{"Everything is in place."});
}

TEST(SystemUtility, BackUpAndRestoreGiveTheSameBytes) {
  Installed f;
  testing::TempDir target;
  const std::string nstPr = f.c + "/zelta/fms/data/NST.PR";
  const std::string template_ = f.c + "/zelta/perm/KEEP.CNF";
  testing::WriteHostFile(template_, std::string("\x01\x02\x00\xff", 4));
  const std::string before = testing::ReadHostFile(nstPr);

  std::string archive;
  std::string error;
  ASSERT_TRUE(BackUpInstallation("Z:" + target.path(), archive, error)) << error;
  EXPECT_TRUE(archive.ends_with(".tar.gz")) << archive;

  testing::WriteHostFile(nstPr, "changed");
  std::filesystem::remove(template_);
  std::vector<std::string> restored;
  ASSERT_TRUE(RestoreInstallation(archive, restored, error)) << error;
  EXPECT_EQ(testing::ReadHostFile(nstPr), before);
  EXPECT_EQ(testing::ReadHostFile(template_), std::string("\x01\x02\x00\xff", 4));
  EXPECT_NE(std::find(restored.begin(), restored.end(), "C/zelta/PERM/KEEP.CNF"), restored.end());
}

TEST(SystemUtility, AHostileArchiveIsRefusedWholeBeforeAnythingIsWritten) {
  Installed f;
  testing::TempDir target;
  const std::string nstPr = f.c + "/zelta/fms/data/NST.PR";
  const std::string before = testing::ReadHostFile(nstPr);
  for (const std::string& hostile : {std::string("/etc/talmiro-owned"), std::string("C/zelta/fms/data/../../x"),
                                     std::string("Z") + target.path() + "/outside", std::string("C/zelta/inp/PART1"),
                                     std::string("Q/zelta/fms/data/NST.PR"), std::string("C/zelta/fms/data/")}) {
    const std::string path = target.path() + "/hostile.tar.gz";
    WriteRawArchive(path, {"C/zelta/fms/data/NST.PR", hostile});
    std::vector<std::string> restored;
    std::string error;
    EXPECT_FALSE(RestoreInstallation("Z:" + path, restored, error)) << hostile;
    EXPECT_EQ(testing::ReadHostFile(nstPr), before) << hostile;
    EXPECT_FALSE(std::filesystem::exists(target.path() + "/outside"));
  }
}

TEST(SystemUtility, AFailedArchiveWriteLeavesNoArchive) {
  Installed f;
  testing::TempDir target;
  for (platform::FaultOp op : {platform::FaultOp::kOpen, platform::FaultOp::kWrite}) {
    platform::Faults().FailNth(op, 1, 28 /* ENOSPC */, ".tar.gz");
    std::string archive;
    std::string error;
    EXPECT_FALSE(BackUpInstallation("Z:" + target.path(), archive, error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(target.path()));
    platform::Faults().Reset();
  }
}

TEST(SystemUtility, ClearWorkFoldersEmptiesTheThreeWorkFolders) {
  Installed f;
  for (const char* name : {"~SYS/~N001.GCD", "~NC/A.GMT", "~QDB/B.NCD"}) {
    testing::WriteHostFile(f.c + "/zelta/inp/" + name, "x");
  }
  testing::WriteHostFile(f.c + "/zelta/inp/KEEP.GCD", "x");
  EXPECT_EQ(ClearWorkFolders(), 3);
  EXPECT_TRUE(std::filesystem::exists(f.c + "/zelta/inp/KEEP.GCD"));
  EXPECT_TRUE(std::filesystem::is_empty(f.c + "/zelta/inp/~SYS"));
}

TEST(ArchiveMemberNames, OnlyPlainRelativeNamesAreSafe) {
  for (const auto& [name, safe] : std::vector<std::pair<std::string, bool>>{
           {"C/zelta/NST.PR", true}, {"a", true}, {"dir/", true}, {"", false}, {"/abs", false},
           {"a/../b", false}, {"..", false}, {"./a", false}, {"a//b", false}, {"a\\b", false}}) {
    EXPECT_EQ(platform::IsSafeMemberName(name), safe) << name;
  }
}

}  // namespace
}  // namespace talmiro::suite
