/*
 * Checks how special tool names are turned into short codes such as ?004 and back again. The
 * coding step goes through the used-tool files of the work copies, the turret in memory and, on
 * one machine kind, the common line patterns, and it writes a list file that ties the codes to the
 * full names. The tests prepare those inputs, run the step and read back the files, the list and
 * the message texts. Restoring looks codes up in that list, so the coding step has to come first.
 */
#include "tools/special_tool_names.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "records/nest_config.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "run/engine_files_support.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/common_line_calls.h"
#include "tools/tool_data_file.h"

namespace talmiro::tools {
namespace {

class SpecialToolNamesTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    run::EnsureWorkFolders();
  }
  static std::string Sys(std::string_view name) {
    return run::WorkFolder(run::kSysFolder) + "\\" + std::string(name);
  }
  static std::string List() { return config::NsTempPath("SpToolNameList.txt"); }
  // FMS_DATA already ends in a backslash, unlike the work folder in Sys, so nothing is put between
  // folder and name.
  static std::string NstPsp() { return config::Folders().FMS_DATA + "NST.PSP"; }
  // NsReadGmtUsedTools loads the file into the shared UsedTools() table and returns the number of
  // tools. The names are copied out at once because the next read reuses that table.
  static std::vector<std::string> SpecialNames(const std::string& path) {
    std::vector<std::string> names;
    const int count = NsReadGmtUsedTools(path);
    for (int i = 0; i < count; ++i) names.push_back(UsedTools().tools[static_cast<size_t>(i)].specialName());
    return names;
  }
  // Turret: stations 1 to 3 hold round tools, station 10 a special tool.
  static void SetTurret() {
    config::CurrentMachine& m = config::Machine();
    for (int16_t s = 1; s <= 3; ++s) m.tools[static_cast<size_t>(s - 1)] = Tool(s, "RO");
    // Slot and station number differ: slot 3 carries station 10, so the entry 010 in NST.PSP is
    // the one that belongs to this tool.
    m.tools[3] = Tool(10, "SP", "TURRETSP");
  }
};

TEST_F(SpecialToolNamesTest, CodesRunInOrderOfFirstUseAndStepOverTurretStations) {
  SetTurret();
  WriteDos(NstPsp(), "1.00\n001\n010*TURRET FULL NAME\n");
  // Two programs use the same full name on different stations; a third has a GSP file without
  // entries, so its 8-character name is registered.
  WriteDos(Sys("~N001.GMT"), ToolDataBytes({}, {}, {Tool(5, "SP", "LOUVRE F"), Tool(6, "RO")}));
  WriteDos(Sys("~N001.GSP"), "1.00\n001\n005*LOUVRE FULL NAME\n");
  WriteDos(Sys("~N002.GMT"), ToolDataBytes({}, {}, {Tool(8, "SP", "LOUVRE F")}));
  // The same name in lower case and on station 8 instead of 5. Both files end up with ?005, so
  // neither case nor station makes a name a new one.
  WriteDos(Sys("~N002.GSP"), "1.00\n001\n008*louvre full name\n");
  WriteDos(Sys("~F001.GMT"), ToolDataBytes({}, {}, {Tool(4, "SP", "SHORT8CHARS")}));
  WriteDos(Sys("~F001.GSP"), "1.00\n000\n");
  WriteDos(Sys("~N003.GMT"), ToolDataBytes({}, {}, {Tool(2, "RO")}));

  ASSERT_EQ(NsAssignSpToolCodes(), 1);

  // Stations 1 to 3 are taken by round tools, so the first code is 4. ~F001 is coded before ~N001
  // although it was written later, and the turret tool comes after the work copies.
  EXPECT_EQ(SpecialNames(Sys("~F001.GMT")), std::vector<std::string>{"?004"});
  EXPECT_EQ(SpecialNames(Sys("~N001.GMT")), (std::vector<std::string>{"?005", ""}));
  EXPECT_EQ(SpecialNames(Sys("~N002.GMT")), std::vector<std::string>{"?005"});
  EXPECT_EQ(config::Machine().tools[3].specialName(), "?006");
  EXPECT_EQ(ReadDos(List()), "003\n?004*SHORT8CH\n?005*LOUVRE FULL NAME\n?006*TURRET FULL NAME\n");
  // The missing entry for station 4 is only reported; the step still returned 1 and coded the tool
  // under its short name.
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"Unable to find sp tool name in GSP/PSP file. T=4\n" + Sys("~F001.GSP")});

  std::string name;
  EXPECT_EQ(NsGetSpToolName("?005", name), 1);
  EXPECT_EQ(name, "LOUVRE FULL NAME");
  inst.ui().Clear();
  EXPECT_EQ(NsGetSpToolName("?007", name), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"NsGetSpToolName - Unable to find original tool name of ?007"});
}

TEST_F(SpecialToolNamesTest, RegisteringNeedsTheList) {
  // These numbers are occupied, so the first free code is 4. A registered name gets the number of
  // its code back, "a" gets the 4 of "A", and 0 means failure, as in the first call without a
  // list.
  const int stations[] = {1, 2, 3};
  platform::DeleteFile(List());
  EXPECT_EQ(NsRegisterSpToolName("A", stations), 0);
  ASSERT_EQ(NsResetSpToolNameList(), 1);
  EXPECT_EQ(NsRegisterSpToolName("A", stations), 4);
  EXPECT_EQ(NsRegisterSpToolName("B", stations), 5);
  EXPECT_EQ(NsRegisterSpToolName("a", stations), 4);
  // After 999 the next number would be 1000, which does not fit the three digits behind the
  // question mark.
  WriteDos(List(), "001\n?999*LAST\n");
  EXPECT_EQ(NsRegisterSpToolName("NEW", stations), 0) << "no fourth digit";
}

// A read-only file is reported and passed over while the step as a whole succeeds. The tool keeps
// its plain name A instead of a code.
TEST_F(SpecialToolNamesTest, AWorkCopyThatCannotBeWrittenIsSkipped) {
  WriteDos(Sys("~N001.GMT"), ToolDataBytes({}, {}, {Tool(5, "SP", "A")}));
  platform::MakeReadOnly(Sys("~N001.GMT"));
  ASSERT_EQ(NsAssignSpToolCodes(), 1);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{"Internal Error: \nFile cannot R/W access. \n" + Sys("~N001.GMT")});
  platform::MakeWritable(Sys("~N001.GMT"));
  EXPECT_EQ(SpecialNames(Sys("~N001.GMT")), std::vector<std::string>{"A"});
}

// Takes the place of the common line library: it writes the prepared bytes as the extracted tool
// file and logs path and index of the call.
class FakeCommonLine : public suite::CommonLineCalls {
 public:
  int ExtractPatternToolData(std::string_view filePath, int index, std::string_view target) override {
    calls.push_back(std::string(filePath) + " " + std::to_string(index));
    testing::WriteHostFile(platform::Dos().Resolve(target).host, bytes);
    return 1;
  }
  std::string bytes;
  std::vector<std::string> calls;
};

TEST_F(SpecialToolNamesTest, HwtPatternsRegisterTheirSpecialToolsLast) {
  config::Configuration().set_machineKind(1);
  SetTurret();
  FakeCommonLine patterns;
  patterns.bytes = ToolDataBytes({}, {}, {Tool(20, "SP", "PATTSP")});
  suite::SetCommonLine(&patterns);
  // P1 has its KLP file and P2 has none, so the library is called once, with the path without
  // extension and the row's common line value 3.
  WriteDos("C:\\JOBS\\P1.KLP", "k");
  WriteDos("C:\\JOBS\\P1.GSP", "1.00\n001\n020*PATTERN FULL\n");
  SetRow(entry::Parts().active(), 0, "C:\\JOBS\\P1").set_commonLine(3);
  SetRow(entry::Parts().active(), 1, "C:\\JOBS\\P2").set_commonLine(3);  // no pattern file
  WriteDos(Sys("~N001.GMT"), ToolDataBytes({}, {}, {Tool(5, "SP", "WORK")}));
  // The result is kept and the library pointer cleared before the assertion. ASSERT_TRUE leaves
  // the test on failure, and the pointer would then outlive the local object.
  const bool done = NsAssignSpToolCodes() == 1;
  suite::SetCommonLine(nullptr);
  ASSERT_TRUE(done);
  EXPECT_EQ(patterns.calls, std::vector<std::string>{"C:\\JOBS\\P1 3"});
  EXPECT_EQ(ReadDos(List()), "003\n?004*WORK\n?005*TURRETSP\n?006*PATTERN FULL\n");
}

TEST_F(SpecialToolNamesTest, RestoreBringsNstPspUpToDateAndKeepsTheMachineInMemory) {
  SetTurret();
  WriteDos(NstPsp(), "1.00\n001\n010*TURRET FULL NAME\n");
  ASSERT_EQ(NsAssignSpToolCodes(), 1);
  ASSERT_EQ(config::Machine().tools[3].specialName(), "?004");
  // The engines moved the special tool to station 12 and left an uncoded one at station 13.
  const config::CurrentMachine inMemory = config::Machine();
  config::Machine().tools[3].set_station(12);
  config::Machine().tools[4] = Tool(13, "SP", "PLAIN");
  config::Machine().tools[5] = Tool(14, "SP", "?044");
  ASSERT_EQ(config::NsWriteCurMachine(), 1);
  // Memory again says station 10 while the file on disk says 12, so the result shows which of the
  // two the restore reads.
  config::Machine() = inMemory;
  inst.ui().Clear();

  ASSERT_EQ(NsRestoreSpToolNames(), 1);
  // Station 10 keeps its old entry, 12 gets the full name behind ?004, and 13 enters its uncoded
  // short name. Station 14 carries ?044, which the list does not know, so it gets no entry and the
  // count is 3.
  EXPECT_EQ(ReadDos(NstPsp()),
            "1.00\n003\n010*TURRET FULL NAME\n012*TURRET FULL NAME\n013*PLAIN\n");
  // The first text is caused by the uncoded PLAIN, the second by ?044.
  EXPECT_EQ(inst.ui().Texts(),
            (std::vector<std::string>{
                "Internal Error. \nNST.PR short name does not have ?00X ",
                "NsGetSpToolName - Unable to find original tool name of ?044",
                "Internal Error. \nNot match between NST.PR and SpToolNameList.txt ",
                "Internal Error. \nNo sp name on sp_name. "}));
  EXPECT_EQ(config::Machine().tools[3].station(), 10) << "the machine in memory is put back";
}

}  // namespace
}  // namespace talmiro::tools
