// The UL_Nester stand-in: the layout it computes, and the program as the run controller starts it.
#include "common/unloader_layout.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "config/system_folders.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "support/test_installation.h"
#include "tools/tool_data_file.h"

namespace talmiro::engines {
namespace {

// The size lies beside the inner part record, in millimetres, while order, name and quantity lie
// inside it.
LayoutPart Part(int order, const std::string& name, int quantity, double w, double d) {
  LayoutPart p;
  p.part.orderNumber = order;
  p.part.partsName = name;
  p.part.gemName = "G" + name;
  p.part.quantity = quantity;
  p.widthMm = w;
  p.depthMm = d;
  return p;
}

// Flattens each record to "order,name,quantity,bin" so that a mismatch prints readably. The
// position x and y is left out and has to be checked apart.
std::vector<std::string> Lines(const std::vector<unload::KelpLayoutRecord>& layout) {
  std::vector<std::string> lines;
  for (const unload::KelpLayoutRecord& r : layout) lines.push_back(Format("%d,%s,%d,%d", r.orderNumber, r.partsName.c_str(), r.quantity, r.bin));
  return lines;
}

TEST(UnloaderLayout, PartsGoIntoTheBinsInListOrder) {
  // A bin takes 10 of the 480 x 480 part, so 23 pieces split into 10, 10 and 3. The 1100 wide part
  // is longer than a place: with `kvl` its 8 pieces get two records of 8 in bins 1 and 2, without
  // it they stack as 5 and 3. A quantity of 0 gives no record and uses up no bin.
  struct Case {
    const char* name;
    std::vector<LayoutPart> parts;
    bool kvl;
    std::vector<std::string> lines;
  } cases[] = {
      // 480 x 480: two stacks of five on a 1000 x 600 place.
      {"one bin", {Part(1, "A", 6, 480, 480)}, true, {"1,A,6,1"}},
      {"plain records for more than a bin holds", {Part(1, "A", 23, 480, 480)}, true,
       {"1,A,10,1", "1,A,10,2", "1,A,3,3"}},
      {"co numbers for a part larger than a place", {Part(1, "R", 8, 1100, 80)}, true, {"1,R:1,8,1", "1,R:2,8,2"}},
      {"MZR stacks a large part in plain records", {Part(1, "R", 8, 1100, 80)}, false, {"1,R,5,1", "1,R,3,2"}},
      {"nothing left to lay out", {Part(1, "A", 0, 100, 100), Part(2, "B", 3, 100, 100)}, false, {"2,B,3,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(ComputeUnloaderLayout(c.parts, c.kvl, {})), c.lines);
  }
}

TEST(UnloaderLayout, FifteenBinsAndTheEarlierLayoutKept) {
  std::vector<LayoutPart> parts;
  // The parts are small enough to share a place, yet each one takes a bin of its own, so 15 bins
  // are used up by 15 parts.
  for (int i = 1; i <= 16; ++i) parts.push_back(Part(i, Format("P%d", i), 1, 100, 100));
  const std::vector<unload::KelpLayoutRecord> layout = ComputeUnloaderLayout(parts, false, {});
  ASSERT_EQ(layout.size(), 15u) << "the 16th part waits for the next layout";
  EXPECT_EQ(layout.back().bin, 15);
  // With places of 1000 x 600, bin 15 starts four places across and two down: 4 x 1000 and 2 x
  // 600.
  EXPECT_DOUBLE_EQ(layout.back().x, 4000.0);
  EXPECT_DOUBLE_EQ(layout.back().y, 1200.0);

  // KVL with an earlier layout: P2's record stays in bin 1, P1 gets the next free bin.
  unload::KelpLayoutRecord kept;
  kept.orderNumber = 2;
  kept.partsName = "P2";
  kept.quantity = 1;
  kept.bin = 1;
  const std::vector<LayoutPart> two = {Part(1, "P1", 1, 100, 100), Part(2, "P2", 1, 100, 100)};
  // The kept record comes first although P1 leads the list, and its quantity already covers P2,
  // which gets no second record.
  EXPECT_EQ(Lines(ComputeUnloaderLayout(two, true, {kept})), (std::vector<std::string>{"2,P2,1,1", "1,P1,1,2"}));
}

TEST(UnloaderLayout, TheProgramExitsWithTwoWhenItsInputIsMissing) {
  testing::TestInstallation inst;
  config::NsLoadFolders();
  config::NsComputeDataFilePaths();
  // Runs the real program as its own process. TALMIRO_HOME points it at this test's installation,
  // so the two share nothing but files.
  const auto run = [&](const std::string& arguments) {
    return testing::RunCommandLine("TALMIRO_HOME='" + inst.root() + "' " + TALMIRO_ENGINES_DIR + "/UL_Nester " +
                                   arguments);
  };
  const testing::CommandRun missing = run("1 1 0");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("UL_Nester: cannot read"), std::string::npos) << missing.out;

  // One part whose work copy's tool data gives its size.
  tools::ToolDataHeader header;
  // 480000 thousandths are the 480 mm of the table test above, so the same 10 pieces to a bin are
  // expected.
  header.set_partSizeX(480000);
  header.set_partSizeY(480000);
  std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
  bytes.append(434, '\0');
  platform::MakeFolders("C:\\ZELTA\\INP\\~SYS");
  platform::MakeFolders("C:\\ZELTA\\QORM");
  ASSERT_TRUE(platform::WriteWholeFile("C:\\ZELTA\\INP\\~SYS\\~N001.GMT", bytes.data(), bytes.size()));
  // The list and the parts row give the work copy's path without its extension, while the file
  // itself is stored with .GMT.
  const std::string list = "C:\\ZELTA\\INP\\~SYS\\~N001\n";
  ASSERT_TRUE(platform::WriteWholeFile(unload::PpreproListPath(), list.data(), list.size()));
  const std::string parts = "1\n1,BASEPLT,C:\\ZELTA\\INP\\~SYS\\~N001,0,12,SPCC,1.200,1.0,1.0,12,0,0\n";
  ASSERT_TRUE(platform::WriteWholeFile(unload::KelpPartsPath(), parts.data(), parts.size()));
  const testing::CommandRun done = run("1 1 0");
  // Status 1 means that a layout was made, not an error; 2 stands for unreadable input.
  EXPECT_EQ(done.status, 1) << done.out;
  // Loads the layout that the other process left on disk; KelpLayout is looked at after that. The
  // 12 pieces are split into 10 and 2.
  ASSERT_EQ(unload::ReadKelpLayout(), 1);
  EXPECT_EQ(Lines(unload::KelpLayout()), (std::vector<std::string>{"1,BASEPLT,10,1", "1,BASEPLT,2,2"}));
}

}  // namespace
}  // namespace talmiro::engines
