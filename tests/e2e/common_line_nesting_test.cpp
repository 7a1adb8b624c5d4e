// A common-line part nested end to end on the demo's HWT punch by talmiro-cli with the stand-in
// engines: the pattern editor offers the part's patterns, the operator chooses one in the Com
// column, the growth check passes, the placements carry the groups and the NC program punches
// each line the copies of a group share once.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

testing::CommandRun Cli(const std::string& root, const std::string& arguments) {
  return testing::RunCli(root, arguments);
}
int32_t I32(const std::string& b, size_t at) { return testing::LeI32(b, at); }
int16_t I16(const std::string& b, size_t at) { return testing::LeI16(b, at); }

struct Hits {
  size_t count = 0;
  size_t repeated = 0;
};

// The hits of an NC text: every line with a position, keyed by the tool in use and the place.
Hits CountHits(const std::string& text) {
  Hits hits;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line, tool, x, y;
  auto word = [](const std::string& l, char letter) {
    for (size_t i = 0; i < l.size(); ++i) {
      if (l[i] != letter) continue;
      size_t j = i + 1;
      while (j < l.size() && (std::isdigit(static_cast<unsigned char>(l[j])) || l[j] == '.' || l[j] == '-')) ++j;
      if (j > i + 1) return l.substr(i + 1, j - i - 1);
    }
    return std::string();
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '(') continue;
    if (!word(line, 'T').empty()) tool = word(line, 'T');
    const std::string nx = word(line, 'X');
    const std::string ny = word(line, 'Y');
    if (nx.empty() && ny.empty()) continue;
    if (!nx.empty()) x = nx;
    if (!ny.empty()) y = ny;
    ++hits.count;
    if (!seen.insert(tool + " " + x + " " + y).second) ++hits.repeated;
  }
  return hits;
}

TEST(CommonLineNesting, AChosenPatternNestsAsGroupsWhoseSharedLinesArePunchedOnce) {
  testing::TempDir dir;
  const std::string root = dir.path();
  ASSERT_EQ(Cli(root, "init --demo").status, 0);
  const std::string driveC = root + "/drive_c";
  const std::string script = root + "/hwt.txt";
  testing::WriteHostFile(script,
                         "dialog \"Machine Select\" choose 1001 HW2510\n"
                         "command \"Machine &Select...\"\n"
                         "files C:\\zelta\\inp\\HWTDEMO.MRP\n"
                         "command \"&Load from MRP File...\"\n"
                         "command \"HWT &Common Line Pattern...\"\n"
                         "wait 60\n"
                         "edit 1 9 X_shift\n"
                         "command \"&Nesting\"\n"
                         "wait 120\n"
                         "dump\n");
  const testing::CommandRun run = Cli(root, "run " + script);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("MSG "), std::string::npos) << "the growth check passes without a box:\n" << run.out;
  EXPECT_NE(run.out.find("KLP: "), std::string::npos) << run.out;
  // BRACKET, 20 pieces, all nested, with pattern 1 (the dump writes the byte escaped).
  EXPECT_NE(run.out.find("bracket,BRACKET-240,20,0,YES,SPCC,1.200,HW2510,5,20,\\x01,"), std::string::npos)
      << run.out;

  const std::string data = driveC + "/zelta/fms/data/";
  const std::string loc = testing::ReadHostFile(data + "NSTLOC.DAT");
  const std::string qnty = testing::ReadHostFile(data + "NSTQNTY.DAT");
  ASSERT_GE(loc.size(), 4u);
  int groups = 0;
  int grouped = 0;
  for (int32_t i = 0; i < I32(loc, 0); ++i) {
    const std::string r = loc.substr(4 + 64 * static_cast<size_t>(i), 64);
    if (I16(r, 18) == 0) continue;
    EXPECT_EQ(I16(r, 18), 1) << "X_shift";
    EXPECT_EQ(I16(r, 2), 1) << "the first nested part entry, BRACKET";
    EXPECT_EQ(I16(r, 14), 2);
    EXPECT_EQ(I16(r, 16), 1);
    ++groups;
    grouped += I16(r, 14) * I16(r, 16);
  }
  EXPECT_EQ(groups, 10);
  int counted = 0;  // the quantity records count the pieces, two per group
  for (int32_t i = 0; i < I32(qnty, 0); ++i)
    if (I16(qnty, 4 + 16 * static_cast<size_t>(i) + 2) == 1) counted += I32(qnty, 4 + 16 * static_cast<size_t>(i) + 4);
  EXPECT_EQ(counted, grouped);

  // The groups of the sheet's program: two copies, the shared edge punched once.
  const std::string single = testing::ReadHostFile(driveC + "/zelta/inp/demo/nc/BRACKET.NC");
  const Hits part = CountHits(single);
  std::istringstream nc(testing::ReadHostFile(driveC + "/zelta/fms/out/NEST0001.NC"));
  std::string line, group;
  int checked = 0;
  bool inGroup = false;
  auto finish = [&] {
    if (!inGroup) return;
    const Hits hits = CountHits(group);
    EXPECT_EQ(hits.repeated, 0u) << group;
    EXPECT_LT(hits.count, 2 * part.count) << "the shared edge is punched once";
    EXPECT_GT(hits.count, part.count);
    ++checked;
    group.clear();
    inGroup = false;
  };
  while (std::getline(nc, line)) {
    // The sheet's own lines: "(PART <n> ..." before each placement, M30 at its end.
    if ((line.rfind("(PART ", 0) == 0 && line.size() > 6 && std::isdigit(static_cast<unsigned char>(line[6]))) ||
        line == "M30") {
      finish();
    }
    if (line.rfind("(COMMON LINE 1 2X1)", 0) == 0) inGroup = true;
    else if (inGroup) group += line + "\n";
  }
  finish();
  EXPECT_EQ(checked, groups);
}

}  // namespace
}  // namespace talmiro
