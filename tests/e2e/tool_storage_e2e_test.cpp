// The QTC tool storage and the group manager end to end on the demo installation's storage
// punch: talmiro-cli nests the demo list with the storage check leaving out the parts whose
// tools the storage lacks, the turret generation loading a missing tool for the run (NST.PR
// back as it was afterwards), and a group built, nested and left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

constexpr const char* kChooseStoragePunch =
    "dialog \"Machine Select\" choose 1001 QZ2510Q press OK\n"
    "command 32771\n"
    "files C:\\ZELTA\\INP\\DEMO.MRP\n"
    "answer no\n"
    "command \"&Load from MRP File...\"\n";

// The `nested` of a part in the last dump of the output; -1 when it is not listed.
int Nested(const std::string& out, const std::string& part) {
  int nested = -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ROW ", 0) != 0 || line.find("\\\\" + part + ",") == std::string::npos) continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() > 9) nested = std::stoi(f[9]);
  }
  return nested;
}

// The shape of a station in a machine file: the station array after `skip` bytes.
std::string StationShape(const std::string& bytes, size_t skip, int station) {
  const size_t at = skip + 434 + static_cast<size_t>(station - 1) * 64 + 4;
  return at + 2 <= bytes.size() ? std::string(bytes.c_str() + at).substr(0, 2) : "?";
}

class ToolStorageE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(testing::RunCli(root, "init --demo").status, 0); }
  testing::CommandRun Run(const std::string& name, const std::string& script) {
    testing::WriteHostFile(root + "/" + name, script);
    return testing::RunCli(root, "run " + root + "/" + name);
  }

  testing::TempDir dir;
  std::string root = dir.path();
  std::string data = root + "/drive_c/zelta/fms/data/";
  std::string storage = root + "/drive_c/zelta/qtc/STORAGE.DB";
};

TEST_F(ToolStorageE2e, StorageCheckAndTurretGeneration) {
  // The storage lacks the obround that the turret lacks too: the parts that need it wait.
  const std::string full = testing::ReadHostFile(storage);
  const std::string lacking = full.substr(0, full.find("OB 6.000 20.000")) + full.substr(full.find("OB 8.000 25.000"));
  ASSERT_NE(lacking, full);
  testing::WriteHostFile(storage, lacking);
  ASSERT_EQ(StationShape(testing::ReadHostFile(root + "/drive_c/zelta/perm/QZ2510Q.PAR"), 0, 26), "");

  const testing::CommandRun first = Run("first.txt", std::string(kChooseStoragePunch) +
                                                         "dialog \"New Schedule Name\" set 1000 JOB1 press OK\n"
                                                         "dialog \"Tool Storage\" dump 1001 press OK\n"
                                                         "dialog \"Turret Expander\" dump 1001 press OK\n"
                                                         "command \"&Nesting\"\n"
                                                         "wait 120\n"
                                                         "dump\n");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_TRUE(testing::HasLine(first.out, "GRID 1001 1 1|c:\\\\zelta\\\\inp\\\\demo\\\\panel|OB 6.000 x 20.000")) << first.out;
  EXPECT_TRUE(testing::HasLine(first.out, "GRID 1001 7 7|c:\\\\zelta\\\\inp\\\\demo\\\\rail|-")) << first.out;
  EXPECT_EQ(first.out.find("|PANEL|"), std::string::npos) << "a part left out is not offered to the turret generation";
  EXPECT_TRUE(testing::HasLine(first.out, "RUN END reached mode 4")) << first.out;
  EXPECT_EQ(Nested(first.out, "panel"), 0);
  EXPECT_EQ(Nested(first.out, "rail"), 8);

  // With the obround back in the storage it is loaded into an empty station of its size for
  // the run; afterwards the machine's own turret is back.
  testing::WriteHostFile(storage, full);
  const testing::CommandRun second = Run("second.txt",
                                         "dialog \"New Schedule Name\" set 1000 JOB2 press OK\n"
                                         "dialog \"Turret Expander\" dump 1001 dump 1002 press OK\n"
                                         "command \"&Nesting\"\n"
                                         "wait 120\n"
                                         "dump\n");
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_TRUE(testing::HasLine(second.out, "GRID 1002 26 26|B|OB 6.000 x 20.000|1")) << second.out;
  EXPECT_TRUE(testing::HasLine(second.out, "RUN END reached mode 4")) << second.out;
  EXPECT_EQ(Nested(second.out, "panel"), 4);
  EXPECT_EQ(StationShape(testing::ReadHostFile(root + "/drive_c/zelta/fms/temp/QTC_OUT.PAR"), 0, 26), "OB");
  EXPECT_EQ(StationShape(testing::ReadHostFile(data + "NST.PR"), 64, 26), "") << "the turret of the run is not kept";
}

TEST_F(ToolStorageE2e, GroupBuiltNestedAndLeft) {
  const testing::CommandRun group = Run("group.txt", std::string(kChooseStoragePunch) +
                                                         "dialog \"Nesting Group\" dump 1001 press \"&Build Group\"\n"
                                                         "command \"Nesting &Group...\"\n"
                                                         "tab filler\n"
                                                         "dump\n"
                                                         "tab regular\n"
                                                         "dialog \"New Schedule Name\" set 1000 JOB1 press OK\n"
                                                         "command \"&Nesting\"\n"
                                                         "wait 120\n"
                                                         "dump\n"
                                                         "dialog \"Nesting Group\" press \"&Leave Group Mode\"\n"
                                                         "command \"Nesting &Group...\"\n"
                                                         "tab filler\n"
                                                         "dump\n");
  ASSERT_EQ(group.status, 0) << group.out;
  EXPECT_TRUE(testing::HasLine(group.out, "GRID 1001 1 1|c:\\\\zelta\\\\inp\\\\demo\\\\bracket|20")) << group.out;
  EXPECT_TRUE(testing::HasLine(group.out, "RUN END reached mode 4")) << group.out;
  EXPECT_EQ(Nested(group.out, "bracket"), 20);
  // The fillers are put aside while the group lasts and are back once it is left.
  EXPECT_TRUE(testing::HasLine(group.out, "MSG OK Filler parts are not available in the Group Manager mode. "));
  const size_t washer = group.out.find("ROW c:\\\\zelta\\\\inp\\\\demo\\\\washer,");
  ASSERT_NE(washer, std::string::npos) << group.out;
  EXPECT_GT(washer, group.out.find("RUN END")) << group.out;
  EXPECT_FALSE(testing::HostExists(data + "GenMode.txt"));

  // A group still built when the program closes is left then: GenMode.txt is gone, and the
  // next start has the fillers.
  const testing::CommandRun closing = Run("close.txt",
                                          "dialog \"Nesting Group\" press \"&Build Group\"\n"
                                          "command \"Nesting &Group...\"\n");
  ASSERT_EQ(closing.status, 0) << closing.out;
  EXPECT_FALSE(testing::HostExists(data + "GenMode.txt"));
  const testing::CommandRun after = Run("after.txt", "tab filler\ndump\n");
  EXPECT_NE(after.out.find("demo\\\\washer,"), std::string::npos) << after.out;
}

}  // namespace
}  // namespace talmiro
