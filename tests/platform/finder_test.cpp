/*
 * Checks the matching of DOS wildcards and the folder enumeration that takes them. The first test
 * compares patterns with names directly; the second puts files and a folder on the host, then
 * walks them with First followed by Next until Next returns false.
 */
#include "platform/finder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/wildcard.h"
#include "support/test_installation.h"

namespace talmiro::platform {
namespace {

TEST(Wildcard, DosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "NSTPARTS.DAT", true},  {"*.*", "README", true},
      {"*.DAT", "nstparts.dat", true}, {"*.DAT", "NSTPARTS.DAT.BAK", false},
      {"*.", "README", true},          {"*.", "A.MRP", false},
      {"~N???", "~N001", true},        {"~N???", "~N01", false},
      {"~N*.GCD", "~N012.gcd", true},  {"PART.*", "PART", true},
      {"PART.*", "PART.GMT", true},    {"PART.*", "PARTS", false},
      {"A*B*C", "AxxBxxC", true},      {"A*B*C", "AxxBxx", false},
      {"*", ".hidden", true},          {"NST.PR", "nst.pr", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
  }
}

TEST(Finder, FindFirstFindNextReportsFilesFoldersAndHiddenNames) {
  testing::TestInstallation inst;
  const std::string temp = inst.driveC() + "/zelta/fms/temp/";
  testing::WriteHostFile(temp + "~N002.GCD", "2");
  testing::WriteHostFile(temp + "~n001.gcd", "1");
  testing::WriteHostFile(temp + ".hidden.gcd", "h");
  testing::WriteHostFile(temp + "OTHER.GMT", "o");
  // Writing the inner file creates SUB.GCD as a folder whose own name fits the pattern.
  testing::WriteHostFile(temp + "SUB.GCD/inner", "f");

  Finder finder;
  FindData entry;
  std::vector<std::string> names;
  ASSERT_TRUE(finder.First("C:\\ZELTA\\FMS\\TEMP\\*.gcd", entry));
  do {
    names.push_back(entry.name);
    if (entry.name == "SUB.GCD") {
      EXPECT_TRUE(entry.folder);
    }
    if (entry.name == ".hidden.gcd") {
      EXPECT_TRUE(entry.hidden);
    }
    if (entry.name == "~N002.GCD") {
      EXPECT_FALSE(entry.folder);
      EXPECT_EQ(entry.size, 1);
    }
  } while (finder.Next(entry));
  EXPECT_EQ(errno, ENOENT);  // the enumeration ended because no more files were found
  // The order is by byte value: "." is 0x2E, "S" 0x53 and "~" 0x7E, and "N" (0x4E) sorts before
  // "n" (0x6E), so 002 precedes 001.
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.gcd", "SUB.GCD", "~N002.GCD", "~n001.gcd"}));

  EXPECT_FALSE(finder.First("C:\\ZELTA\\FMS\\TEMP\\*.XYZ", entry));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(finder.First("C:\\NOWHERE\\*.*", entry));
  EXPECT_FALSE(finder.First("Q:\\*.*", entry));
}

}  // namespace
}  // namespace talmiro::platform
