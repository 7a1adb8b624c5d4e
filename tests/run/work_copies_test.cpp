#include "run/work_copies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "records/nest_config.h"
#include "run/engine_files_support.h"
#include "run/engine_parts_file.h"
#include "run/file_name_list.h"
#include "run/work_names.h"

namespace talmiro::run {
namespace {

using entry::Parts;

class WorkCopiesTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    // Tests write straight into ~SYS and ~NC, so the folders have to exist before a test body
    // starts.
    EnsureWorkFolders();
  }
  static std::string Sys(std::string_view name) { return WorkFolder(kSysFolder) + "\\" + std::string(name); }
  static std::string Nc(std::string_view name) { return WorkFolder(kNcFolder) + "\\" + std::string(name); }
};

TEST_F(WorkCopiesTest, WorkRootFollowsZeltaAndTheInputTail) {
  EXPECT_EQ(WorkRoot(), "c:\\zelta\\inp\\");
  // The number is padded to three digits after F for filler or N for regular. No backslash follows
  // the drive, so the name is relative and ResolveDriveRelative puts the work root in between.
  EXPECT_EQ(SysWorkName(12, 1), "C:~SYS\\~F012");
  EXPECT_EQ(ResolveDriveRelative("C:~NC\\PART1"), "C:\\zelta\\inp\\~NC\\PART1");
  for (const auto folder : {kSysFolder, kNcFolder, kQdbFolder}) EXPECT_TRUE(platform::IsFolder(WorkFolder(folder)));
}

TEST_F(WorkCopiesTest, PreparesEveryRowThroughTheFilterAndWritesTheEngineFiles) {
  // The filter cuts T1234567 to T123 and drops the lines from M268 to M269, T2 included. Of the
  // two tools only the SP one enters the .GSP list, its name cut to eight characters: LOUVRE12345
  // becomes LOUVRE12.
  WritePart("C:\\JOBS\\PART1", "N1 T1234567\nM268\nT2\nM269\nN2\n",
            {Tool(5, "SP", "LOUVRE12345"), Tool(6, "RO")});
  WriteDos("C:\\JOBS\\PART1.KLP", "pattern");
  // There is no row 7, so this regular copy must go, while the filler copy below must survive a
  // regular run.
  WriteDos(Sys("~N007.GCD"), "stale");
  WriteDos(Sys("~F001.GCD"), "filler copy");
  std::filesystem::create_directories(inst.root() + "/drive_d");
  platform::Dos().MapDrive('D', inst.root() + "/drive_d");
  WritePart("D:\\PARTS\\PART2", "N1 T3\n");
  SetRow(Parts().active(), 0, "C:\\JOBS\\PART1", 2, 0, 0);
  SetRow(Parts().active(), 1, "D:\\PARTS\\PART2", 3, 1, 1);

  ASSERT_EQ(PrepareRegularParts(), 1);
  // The streamed text is evaluated only when the check fails, so [0] is not reached on an empty
  // list.
  EXPECT_TRUE(inst.ui().Texts().empty()) << inst.ui().Texts()[0];

  EXPECT_EQ(ReadDos(Sys("~N001.GCD")), "N1 T123\nN2\n");
  EXPECT_EQ(ReadDos(Sys("~N001.GMT")), ReadDos("C:\\JOBS\\PART1.GMT"));
  EXPECT_EQ(ReadDos(Sys("~N001.KLP")), "pattern");
  EXPECT_EQ(ReadDos(Sys("~N001.GSP")), "1.00\n001\n005*LOUVRE12\n");
  EXPECT_EQ(ReadDos(Nc("PART1.GSP")), "1.00\n001\n005*LOUVRE12\n") << "made beside the ~NC copy";
  EXPECT_EQ(ReadDos(Sys("~N002.GCD")), "N1 T3\n");
  EXPECT_FALSE(DosExists(Sys("~N007.GCD")));
  EXPECT_EQ(ReadDos(Sys("~F001.GCD")), "filler copy");
  EXPECT_EQ(Parts().row(0).workName(), "C:~SYS\\~N001");
  EXPECT_EQ(Parts().row(1).workName(), "C:~SYS\\~N002");
  EXPECT_EQ(ReadDos(config::Folders().FMS_DATA + "FileNameList.txt"),
            "002\n~N001\tC:\\JOBS\\PART1\n~N002\tD:\\PARTS\\PART2\n");
  // Four bytes plus 128 for each row, 260 for these two.
  EXPECT_EQ(testing::ReadHostFile(Host(config::Folders().dataFiles.nstParts)).size(), 4u + 2 * 128);
}

TEST_F(WorkCopiesTest, AMissingFileStopsThePreparationAndEarlierRowsKeepTheirNames) {
  WritePart("C:\\JOBS\\GOOD", "N1\n");
  WriteDos("C:\\JOBS\\HALF.GCD", "N1\n");
  WriteDos("C:\\JOBS\\TOOLS.GMT", ToolDataBytes({}, {}, {}));
  struct Case {
    const char* path;
    int filler;
    std::string text;
  };
  // HALF lacks its .GMT, TOOLS its .GCD and NONE has neither, which gives the text without an
  // extension. The filler flag adds FILLER before the path.
  const Case cases[] = {
      {"C:\\JOBS\\HALF", 0, ".GMT File Not Found !\nC:\\JOBS\\HALF"},
      {"C:\\JOBS\\TOOLS", 1, ".GCD File Not Found !\nFILLER C:\\JOBS\\TOOLS"},
      {"C:\\JOBS\\NONE", 1, "File Not Found !\nFILLER C:\\JOBS\\NONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new entry per case drops the work names and the switch to filler made by the case before.
    Parts() = entry::PartsEntry();
    inst.ui().Clear();
    if (c.filler) Parts().SwitchToFiller();
    SetRow(Parts().active(), 0, "C:\\JOBS\\GOOD");
    SetRow(Parts().active(), 1, c.path).set_workName("OLD");
    EXPECT_EQ(PrepareWorkCopies(c.filler), 0);
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(Parts().row(0).workName(), c.filler ? "C:~SYS\\~F001" : "C:~SYS\\~N001");
    EXPECT_EQ(Parts().row(1).workName(), "OLD");
  }
}

TEST_F(WorkCopiesTest, AnNcFileStandsInForAMissingPartProgram) {
  config::Machine().name = "PUNCH1";
  // The program below calls T1, so the machine gets a tool with that number.
  config::Machine().tools[0] = Tool(1, "RO");
  WriteDos("C:\\JOBS\\NCPART.NC", "N1 T1 X10 Y20\nN2 X30 Y5\n");
  std::string out;
  ASSERT_EQ(ResolvePartFiles("C:\\JOBS\\NCPART", out, 0), 1);
  EXPECT_EQ(out, "C:~NC\\NCPART");
  EXPECT_EQ(ReadDos(Nc("NCPART.GCD")), "N1 T1 X10 Y20\nN2 X30 Y5\n");
  EXPECT_TRUE(DosExists(Nc("NCPART.GMT")));
}

TEST_F(WorkCopiesTest, APartKeptInTheNcFolderIsNotCopiedOntoItself) {
  // Source and target are the same file here; the content check shows that collecting did not
  // empty it.
  WritePart(Nc("SELF"), "N1 T1\n");
  std::string out;
  ASSERT_EQ(CollectPartFiles(Nc("SELF"), out), 1);
  EXPECT_EQ(out, "C:~NC\\SELF");
  EXPECT_EQ(ReadDos(Nc("SELF.GCD")), "N1 T1\n");
  ASSERT_EQ(CollectPartFiles("PART", out), 1) << "no folder: nothing to collect";
  EXPECT_EQ(out, "PART");
}

// Every file below drive C outside the ~NC work folder, with its content.
std::map<std::string, std::string> TreeOutsideNc(const std::string& driveC) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(driveC)) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && path.find("/~NC/") == std::string::npos) tree[path] = testing::ReadHostFile(path);
  }
  return tree;
}

TEST_F(WorkCopiesTest, AHostileNameNeverWritesOutsideTheWorkFolder) {
  // The installation's own program, which a name that climbs out of ~NC would overwrite.
  WritePart("C:\\ZELTA\\DEMO\\BRACKET", "N1 OWN\n");
  WritePart("C:\\JOBS\\X\\DEMO\\BRACKET", "N1 HOSTILE\n");
  // Part files whose names are the folder names themselves.
  WritePart("C:\\JOBS\\X\\DEMO\\.", "N1 DOT\n");
  WritePart("C:\\JOBS\\X\\DEMO\\..", "N1 DOTDOT\n");
  struct Case {
    const char* path;
    int result;
    const char* out;  // the drive-relative name, or the copy error's target
  };
  const Case cases[] = {
      {"C:\\JOBS\\X\\SUB\\X/../../DEMO/BRACKET", 1, "C:~NC\\BRACKET"},
      {"C:\\JOBS\\X\\DEMO/BRACKET", 1, "C:~NC\\BRACKET"},
      {"C:\\JOBS\\X\\DEMO\\..", 0, "~NC\\...GCD"},
      {"C:\\JOBS\\X\\DEMO/..", 0, "~NC\\...GCD"},
      {"C:\\JOBS\\X\\DEMO\\.", 0, "~NC\\..GCD"},
      {"C:\\JOBS\\X\\DEMO\\C:BRACKET", 0, ""},
  };
  const auto before = TreeOutsideNc(inst.driveC());
  for (const Case& c : cases) {
    inst.ui().messages.clear();
    std::string out;
    EXPECT_EQ(CollectPartFiles(c.path, out), c.result) << c.path;
    if (c.result == 1) {
      EXPECT_EQ(out, c.out) << c.path;
      EXPECT_EQ(ReadDos(Nc("BRACKET.GCD")), "N1 HOSTILE\n") << c.path;
    } else {
      ASSERT_EQ(inst.ui().Texts().size(), 1u) << c.path;
      EXPECT_NE(inst.ui().Texts()[0].find(c.out), std::string::npos) << inst.ui().Texts()[0];
    }
    EXPECT_EQ(TreeOutsideNc(inst.driveC()), before) << c.path;
  }
}

TEST_F(WorkCopiesTest, CombinationNestingNeedsTheLaserMachineOfFnconf) {
  config::Configuration().set_machineKind(3);
  WritePart("C:\\JOBS\\COMBI", "N1\n");
  WriteDos("C:\\JOBS\\COMBI.LCD", "L1\n");
  WriteDos("C:\\JOBS\\COMBI.LMT", "lmt");
  config::FnConfig fnConfig;
  // The file is the raw bytes of the record. This one names no laser machine yet, which is enough
  // to make the preparation fail.
  WriteDos(config::Folders().FMS_DATA + "FNCONF.DAT",
           std::string(reinterpret_cast<const char*>(fnConfig.data()), fnConfig.size()));
  SetRow(Parts().active(), 0, "C:\\JOBS\\COMBI");
  EXPECT_EQ(PrepareWorkCopies(0), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Laser machine parameter for Combination nest is not set. "});

  fnConfig.set_laserMachine("LASER3K");
  WriteDos(config::Folders().FMS_DATA + "FNCONF.DAT",
           std::string(reinterpret_cast<const char*>(fnConfig.data()), fnConfig.size()));
  // The second call succeeds because FNCONF.DAT is read again, and the laser machine name ends up
  // in the current machine's header.
  ASSERT_EQ(PrepareWorkCopies(0), 1);
  EXPECT_EQ(config::Machine().header.laserMachine(), "LASER3K");
  EXPECT_EQ(ReadDos(Sys("~N001.LCD")), "L1\n");
  EXPECT_EQ(ReadDos(Sys("~N001.LMT")), "lmt");
}

TEST_F(WorkCopiesTest, LongNamesRelativeToTheInputFolder) {
  WriteDos(config::Folders().FMS_DATA + "FileNameList.txt",
           "002\n~N001\tc:\\zelta\\inp\\job1\\part1\n~N002\tD:\\ELSEWHERE\\PART2\n");
  struct Case {
    const char* path;
    int result;
    std::string out;
    std::vector<std::string> texts;
  };
  // ~N001 leads to a part below the input folder: the root and the extension go, the drive stays,
  // and the result is upper case. A path outside ~SYS comes back unchanged with 1. ~N002 leads to
  // D:, outside the input folder, and the last path has no extension; both give 0 and an empty
  // result.
  const Case cases[] = {
      {"C:\\ZELTA\\INP\\~SYS\\~N001.GMT", 1, "C:JOB1\\PART1", {}},
      {"C:\\JOBS\\PART1.GMT", 1, "C:\\JOBS\\PART1.GMT", {}},
      {"C:\\ZELTA\\INP\\~SYS\\~N002.GMT", 0, "", {"Error: Internal Error \nGetLongFileName 3\nInRootCust"}},
      {"C:\\ZELTA\\INP\\~SYS\\~N001", 0, "", {"Error: Internal Error \n GetLongFileName 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    inst.ui().Clear();
    std::string out;
    EXPECT_EQ(GetLongFileNameRel(c.path, out, 0), c.result);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
  }
}

TEST_F(WorkCopiesTest, ClearWorkFilesLeavesWhatIsNotAWorkFile) {
  for (const char* name : {"A.GMT", "A.GCD", "A.GSP", "A.KLP"}) WriteDos(Nc(name), "x");
  WriteDos(config::NsTempPath("SpToolNameList.txt"), "000\n");
  WriteDos("C:\\ZELTA\\QORM\\PATHSORT.QUD", "q");
  // In ~NC this removes .GMT, .GCD and .GSP but keeps .KLP, which only ClearNcFolder takes away.
  ClearWorkFiles();
  EXPECT_FALSE(DosExists(Nc("A.GMT")));
  EXPECT_FALSE(DosExists(Nc("A.GCD")));
  EXPECT_FALSE(DosExists(Nc("A.GSP")));
  EXPECT_TRUE(DosExists(Nc("A.KLP")));
  EXPECT_FALSE(DosExists(config::NsTempPath("SpToolNameList.txt")));
  EXPECT_FALSE(DosExists("C:\\ZELTA\\QORM\\PATHSORT.QUD"));
  ClearNcFolder();
  EXPECT_FALSE(DosExists(Nc("A.KLP")));
}

}  // namespace
}  // namespace talmiro::run
