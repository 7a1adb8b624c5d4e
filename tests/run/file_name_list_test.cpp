/*
 * Checks how a short work name is turned back into the full path it stands for, and how the list
 * behind that lookup is written. The lookup tests write a list into the data folder as a DOS file,
 * ask for a name with a filler number, and compare the result, the returned path and the texts
 * shown. The last test writes a list twice and lets the second write fail.
 */
#include "run/file_name_list.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "run/engine_files_support.h"
#include "run/engine_parts_file.h"
#include "platform/fault_injection.h"

namespace talmiro::run {
namespace {

class FileNameListTest : public testing::EngineFilesTest {
 protected:
  // Filler 0 selects the list of the regular parts, filler 1 that of the filler parts.
  static std::string ListDos(int filler) { return config::Folders().FMS_DATA + FileNameListName(filler); }
};

TEST_F(FileNameListTest, LooksUpLongNamesWhateverTheLineEnds) {
  // The last line has no line feed: its last character is taken for one.
  WriteDos(ListDos(0), "002\r\n~N001\tC:\\JOBS\\A\r\n~n002\tC:\\JOBS\\BB");
  struct Case {
    const char* shortName;
    int result;
    std::string out;
  };
  // The second entry is stored as ~n002 but asked for as ~N002, so the match ignores case.
  const Case cases[] = {{"~N001", 1, "C:\\JOBS\\A"}, {"~N002", 1, "C:\\JOBS\\B"}};
  for (const Case& c : cases) {
    std::string out = "NoData";
    EXPECT_EQ(GetFullName(c.shortName, 0, out), c.result) << c.shortName;
    EXPECT_EQ(out, c.out);
  }
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(FileNameListTest, ReportsBrokenAndMissingLists) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no list
    std::vector<std::string> texts;
  };
  const std::string path = ListDos(0);
  const Case cases[] = {
      {"no tab", "001\n~N001 C:\\A\n", {"Illegal file format found (no tab) in FileNameList.txt"}},
      {"no match", "001\n~N002\tC:\\A\n",
       {"Unable to find target file name in FileNameList.txt",
        "GetFullName - fail to find FullName for ~N001"}},
      {"empty", "", {"Unable to read FileNameList.txt"}},
      {"missing", nullptr, {"Unable to open " + path, "Unable to open FileNameList.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.ui().Clear();
    // Without this the missing case would find the list that the case before it wrote.
    platform::DeleteFile(path);
    if (c.content) WriteDos(path, c.content);
    // A failed lookup must leave this value in place.
    std::string out = "NoData";
    EXPECT_EQ(GetFullName("~N001", 0, out), 0);
    EXPECT_EQ(out, "NoData");
    EXPECT_EQ(inst.ui().Texts(), c.texts);
  }
}

TEST_F(FileNameListTest, WorkNamesChooseTheirListByTheirSecondLetter) {
  // Both lists hold number 003 with different paths, so the path returned tells which list was
  // read.
  WriteDos(ListDos(0), "001\n~N003\tC:\\REGULAR\\A\n");
  WriteDos(ListDos(1), "001\n~F003\tC:\\FILLER\\A\n");
  struct Case {
    const char* workName;
    int filler;
    int result;
    std::string out;
  };
  const Case cases[] = {
      {"C:~SYS\\~F003", 0, 1, "C:\\FILLER\\A"},  // the filler list while restoring regular rows
      {"C:~SYS\\~N003", 1, 1, "C:\\REGULAR\\A"},
      {"C:PART1", 0, 1, "C:PART1"},              // not a work name: its own path
      {"C:\\JOBS\\PART1", 1, 1, "C:\\JOBS\\PART1"},
      {"C:~SYS\\~N004", 0, 0, "C:~SYS\\~N004"},  // not in the list: the work name stays
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(GetLongFileName(c.workName, out, c.filler), c.result) << c.workName;
    EXPECT_EQ(out, c.out) << c.workName;
  }
  inst.ui().Clear();
  std::string out = "kept";
  // A name with neither drive nor folder is refused, unlike C:PART1 above, which is returned as
  // its own path.
  EXPECT_EQ(GetLongFileName("PART1", out, 0), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Error: Internal Error \n GetLongFileName 1"});
}

TEST_F(FileNameListTest, AListThatCannotBeWrittenLeavesThePreviousOne) {
  ASSERT_EQ(OpenCreateFileNameList(0), 1);
  ASSERT_EQ(WriteFileNameListEntries({{"~N001", "C:\\A"}}, 0), 1);
  const std::string before = ReadDos(ListDos(0));
  EXPECT_EQ(before, "001\n~N001\tC:\\A\n");
  ASSERT_EQ(OpenCreateFileNameList(0), 1);
  // Set after the second open, so that the first write counted from here is the one in
  // WriteFileNameListEntries.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, ENOSPC);
  EXPECT_EQ(WriteFileNameListEntries({{"~N001", "C:\\B"}}, 0), 0);
  EXPECT_EQ(ReadDos(ListDos(0)), before);
  // The text carries the cause.
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Unable to write FileNameList.txt: No space left on device"});
}

}  // namespace
}  // namespace talmiro::run
