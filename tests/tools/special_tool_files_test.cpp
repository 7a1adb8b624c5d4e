/*
 * Tests the text files that give special tools their full names by tool number: looking up,
 * adding, replacing, creating them from tool data, and keeping NST.PSP in step with the machine. A
 * regular file has a version line, a three-digit count line and then entries such as 005*LOUVRE.
 * The writing tests compare the whole file, so the count and the entries have to change together,
 * and a refused change must leave each byte as it was.
 */
#include "tools/special_tool_files.h"

#include <gtest/gtest.h>

#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "run/engine_files_support.h"

namespace talmiro::tools {
namespace {

class SpecialToolFilesTest : public testing::EngineFilesTest {
 protected:
  static constexpr const char* kGsp = "C:\\JOBS\\PART.GSP";
  // A function rather than a constant, because the folder is only known at run time. The name is
  // appended without a separator, so FMS_DATA has to end in a backslash.
  static std::string NstPsp() { return config::Folders().FMS_DATA + "NST.PSP"; }
};

TEST_F(SpecialToolFilesTest, LooksUpNamesByToolNumber) {
  // The message names the GSP file, although the calls below pass a path ending in GMT.
  const std::string notFound = "Unable to find sp tool name in GSP/PSP file. T=9\n" + std::string(kGsp);
  struct Case {
    const char* what;
    std::string content;
    int number;
    int result;
    std::string name;
    std::vector<std::string> texts;
  };
  // The count line decides how many entries are read. With 000 the entry for tool 9 is not seen
  // although it is there; with 005 and a single entry the read fails first and the missing name is
  // reported after it. Without a count line the search stops at once, with one message.
  const Case cases[] = {
      {"found", "1.00\n002\n005*LOUVRE LONG NAME\n009*EMBOSS\n", 9, 1, "EMBOSS", {}},
      {"CR LF lines", "1.00\r\n001\r\n009*EMBOSS\r\n", 9, 1, "EMBOSS", {}},
      {"not there", "1.00\n001\n005*LOUVRE\n", 9, 0, "", {notFound}},
      {"count 000", "1.00\n000\n009*EMBOSS\n", 9, 0, "", {notFound}},
      {"count beyond the lines", "1.00\n005\n005*LOUVRE\n", 9, 0, "",
       {"Unable to read data record of " + std::string(kGsp), notFound}},
      {"no count line", "1.00\n", 9, 0, "", {"Unable to read number of data of " + std::string(kGsp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.ui().Clear();
    WriteDos(kGsp, c.content);
    // An old value is put in, so a failed lookup has to empty the name and not merely leave it
    // alone.
    std::string name = "stale";
    // The extension of the path given is replaced by the file kind's.
    EXPECT_EQ(NsGetSpToolNameByNumber("C:\\JOBS\\PART.GMT", c.number, 0, name), c.result);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
  }
  std::string name;
  // The third argument picks the file kind, 0 for GSP and 1 for PSP. A file that does not exist
  // gives 2, which keeps it apart from 0 for a number that was not found.
  EXPECT_EQ(NsGetSpToolNameByNumber("C:\\JOBS\\PART.GMT", 9, 1, name), 2) << "no PSP file";
}

TEST_F(SpecialToolFilesTest, AFileWithoutEntriesLeavesTheNameOfTheRecord) {
  WriteDos(kGsp, "1.00\n000\n");
  std::string name = "LOUVRE";
  // With a count of 000 the name passed in stands and the call succeeds. Once the file has an
  // entry for the number, as M.PSP has for 5, that entry replaces the name.
  EXPECT_EQ(NsGetSpToolNameOfFile(kGsp, 5, name), 1);
  EXPECT_EQ(name, "LOUVRE");
  WriteDos("C:\\JOBS\\M.PSP", "1.00\n001\n005*TURRET LOUVRE\n");
  EXPECT_EQ(NsGetSpToolNameOfFile("C:\\JOBS\\M.PSP", 5, name), 1);
  EXPECT_EQ(name, "TURRET LOUVRE");
}

TEST_F(SpecialToolFilesTest, EntriesAreAddedWithoutDisturbingTheFile) {
  struct Case {
    const char* what;
    std::string before;
    int result;
    std::string after;
  };
  // A new entry goes to the end with its number padded, so 12 becomes 012, and the count is
  // rewritten with three digits, so "1" becomes "002". A missing last line feed is supplied first,
  // or the entry would run into the line before. Another version, or a count of 999 that has no
  // three-digit successor, gives 0.
  const Case cases[] = {
      {"new file", "1.00\n000\n", 1, "1.00\n001\n012*NEW\n"},
      {"narrow count line", "1.00\n1\n001*A\n", 1, "1.00\n002\n001*A\n012*NEW\n"},
      {"no final line feed", "1.00\n001\n001*A", 1, "1.00\n002\n001*A\n012*NEW\n"},
      {"other version", "2.00\n001\n001*A\n", 0, "2.00\n001\n001*A\n"},
      {"full", "1.00\n999\n", 0, "1.00\n999\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteDos(kGsp, c.before);
    EXPECT_EQ(NsAddSpFileEntry(kGsp, 12, "NEW"), c.result);
    EXPECT_EQ(ReadDos(kGsp), c.after);
  }
  // The last case left a file with a count of 999, so this also shows that creating replaces an
  // existing file with an empty one.
  ASSERT_EQ(NsCreateSpFile(kGsp), 1);
  EXPECT_EQ(ReadDos(kGsp), "1.00\n000\n");
  EXPECT_EQ(NsCountSpFileEntries(kGsp), 0);
  NsAddSpFileEntry(kGsp, 1, "A");
  EXPECT_EQ(NsCountSpFileEntries(kGsp), 1);
}

TEST_F(SpecialToolFilesTest, PspEntriesAreReplacedOrAdded) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  // A known number is changed in place and the count stays. An unknown one is appended, not sorted
  // in: 005 lands after 007 and the count goes from 001 to 002.
  const Case cases[] = {
      {"replaced", "1.00\n002\n005*OLD\n007*KEEP\n", "1.00\n002\n005*FULL NAME\n007*KEEP\n"},
      {"added", "1.00\n001\n007*KEEP\n", "1.00\n002\n007*KEEP\n005*FULL NAME\n"},
      {"count 000", "1.00\n000\n", "1.00\n001\n005*FULL NAME\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteDos(NstPsp(), c.before);
    EXPECT_EQ(NsUpdatePspEntry(NstPsp(), 5, "FULL NAME"), 1);
    EXPECT_EQ(ReadDos(NstPsp()), c.after);
  }
  // Updating does not create a file; a missing one gives 0.
  EXPECT_EQ(NsUpdatePspEntry("C:\\JOBS\\MISSING.PSP", 5, "X"), 0);
  // A count the three-digit line cannot raise leaves the file as it is.
  WriteDos(NstPsp(), "1.00\n2147483647\n007*KEEP\n");
  EXPECT_EQ(NsUpdatePspEntry(NstPsp(), 5, "FULL NAME"), 0);
  EXPECT_EQ(ReadDos(NstPsp()), "1.00\n2147483647\n007*KEEP\n");
}

TEST_F(SpecialToolFilesTest, GspFilesAreMadeOnceFromTheToolData) {
  // Only the SP tools 5 and 7 become entries, so the count is 002. The tool record holds eight
  // characters of the name, which turns LOUVRE12345 into LOUVRE12.
  WriteDos("C:\\JOBS\\PART.GMT", ToolDataBytes({}, {}, {Tool(5, "SP", "LOUVRE12345"), Tool(6, "RO"), Tool(7, "SP", "EMB")}));
  ASSERT_EQ(CreateGspByGmt("C:\\JOBS\\PART.GMT"), 1);
  EXPECT_EQ(ReadDos(kGsp), "1.00\n002\n005*LOUVRE12\n007*EMB\n");
  WriteDos(kGsp, "1.00\n000\n");
  ASSERT_EQ(CreateGspByGmt("C:\\JOBS\\PART.GMT"), 1);
  EXPECT_EQ(ReadDos(kGsp), "1.00\n000\n") << "an existing GSP file is never changed";

  WriteDos("C:\\JOBS\\EMPTY.GMT", ToolDataBytes({}, {}, {}));
  ASSERT_EQ(CreateGspByGmt("C:\\JOBS\\EMPTY.GMT"), 1);
  EXPECT_EQ(ReadDos("C:\\JOBS\\EMPTY.GSP"), "1.00\n000\n");
  EXPECT_EQ(CreateGspByGmt("C:\\JOBS\\MISSING.GMT"), 0);
  WriteDos("C:\\JOBS\\NODOT", "x");
  EXPECT_EQ(CreateGspByGmt("C:\\JOBS\\NODOT"), 0);
  // The messages are not cleared during this test, so all the calls above together may produce
  // just this one.
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error: \nCreateGspByGmt "});
}

TEST_F(SpecialToolFilesTest, NstPspFollowsTheMachine) {
  config::Machine().tools[0] = Tool(10, "SP", "TURRETSP");
  config::Machine().tools[1] = Tool(11, "RO");
  ASSERT_EQ(NsMakeNstPsp(), 1);
  EXPECT_EQ(ReadDos(NstPsp()), "1.00\n001\n010*TURRETSP\n");
  // The machine still holds TURRETSP at station 10, so the file would change here if it were built
  // again.
  WriteDos(NstPsp(), "1.00\n001\n010*KEPT\n");
  NsMakeNstPsp();
  EXPECT_EQ(ReadDos(NstPsp()), "1.00\n001\n010*KEPT\n") << "a file with entries is kept";

  // The machine's own PSP file replaces NST.PSP. A machine without one gets an empty file, so the
  // entry 003*OWN of the previous machine does not stay behind.
  WriteDos(config::NsPermPath("PUNCH1.PSP"), "1.00\n001\n003*OWN\n");
  NsLoadMachinePsp("PUNCH1");
  EXPECT_EQ(ReadDos(NstPsp()), "1.00\n001\n003*OWN\n");
  NsLoadMachinePsp("OTHER");
  EXPECT_EQ(ReadDos(NstPsp()), "1.00\n000\n");
}

}  // namespace
}  // namespace talmiro::tools
