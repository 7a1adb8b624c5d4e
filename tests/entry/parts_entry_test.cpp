/*
 * Exercises the parts table from the single row upwards: the byte record behind a row, inserting
 * and deleting, the compatibility flag, the exchange of regular and filler tables, and thickness
 * conversion. The table tests build their rows with Fill and mostly judge the result by the list
 * of paths. Where a call is expected to complain, the message is read from the test installation's
 * user interface, which therefore has to exist before the call.
 */
#include "entry/parts_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "entry/thickness.h"
#include "support/test_installation.h"

namespace talmiro::entry {
namespace {

// Fills the active table with rows named P0, P1 ...
void Fill(PartsEntry& parts, int n) {
  for (int i = 0; i < n; ++i) {
    // Inserting at the count appends, and the returned index is the row to fill.
    const int at = parts.InsertAt(parts.count());
    // A row counts as in use through its path. Left empty inside the count, it would make a later
    // insert or delete at that row fail as an internal error.
    parts.row(at).filePath = "C:\\PARTS\\P" + std::to_string(i);
    parts.row(at).set_material("SPC");
    parts.row(at).set_thickness(1200);
  }
}

std::vector<std::string> Paths(const PartsEntry& parts) {
  std::vector<std::string> paths;
  // Stops at count(), so whatever a shrunken table still holds beyond its end is not listed.
  for (int i = 0; i < parts.count(); ++i) paths.push_back(parts.row(i).filePath);
  return paths;
}

// The setters write straight into fixed byte positions, so a moved field shows up here even if its
// own getter still agrees with its setter. Texts are compared as C strings, which also requires a
// zero byte after each one.
TEST(PartEntry, RecordLayoutIsByteExact) {
  PartEntry row;
  row.set_workName("C:~SYS\\~N001");
  row.set_partsNo("A-100");
  row.set_material("AL5052X");  // at most 6 characters are kept
  row.set_thickness(1200);
  row.set_machine("PX2510");
  row.set_quantity(25);
  row.set_bin(98);
  row.set_rotation(2);
  row.set_nested(7);
  row.set_priority(9);
  row.set_commonLine('Y');
  row.set_cutSequence('P');
  row.SetUnloading(/*byClamp=*/true, /*supportTable=*/true);
  const uint8_t* b = row.record().data();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b)), "C:~SYS\\~N001");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 41)), "A-100");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 62)), "AL5052");
  // Low byte first: 1200 is 0x04B0, so byte 70 holds 0xB0 and byte 71 holds 0x04. The shift binds
  // tighter than the or.
  EXPECT_EQ(b[70] | b[71] << 8, 1200);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 74)), "PX2510");
  EXPECT_EQ(b[84], 25);
  EXPECT_EQ(b[88], 98);
  EXPECT_EQ(b[94], 2);
  EXPECT_EQ(b[96], 7);
  EXPECT_EQ(b[100], 9);
  EXPECT_EQ(b[102], 'Y');
  EXPECT_EQ(b[103], 'P');
  EXPECT_EQ(b[118], kUnloadClamp | kUnloadSupportTable);
  // Bytes that none of the setters above may touch; a field written too wide would spill into some
  // of them.
  for (size_t reserved : {90u, 95u, 101u, 104u, 117u, 119u, 127u}) EXPECT_EQ(b[reserved], 0) << reserved;
}

// Bit value 1 overrules bit value 2: flags 2 and 6 mean clamp, but 3 and 7 do not. The support
// table follows bit value 4 alone, so 7 has the table without the clamp.
TEST(PartEntry, UnloadingMethodAsRead) {
  struct Case {
    uint8_t flags;
    bool clamp;
    bool support;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, false},
               {3, false, false}, {6, true, true},   {7, false, true}};
  for (const Case& c : cases) {
    PartEntry row;
    row.set_unloadFlags(c.flags);
    EXPECT_EQ(row.unloadByClamp(), c.clamp) << int(c.flags);
    EXPECT_EQ(row.supportTable(), c.support) << int(c.flags);
  }
}

TEST(PartsEntry, InsertAndDelete) {
  testing::TestInstallation inst;
  PartsEntry parts;
  Fill(parts, 3);
  // Inserting at count appends; at 0 everything moves up.
  EXPECT_EQ(parts.InsertAt(10), 3);
  parts.row(3).filePath = "APPENDED";
  EXPECT_EQ(parts.InsertAt(0), 0);
  parts.row(0).filePath = "FIRST";
  EXPECT_EQ(Paths(parts), (std::vector<std::string>{"FIRST", "C:\\PARTS\\P0", "C:\\PARTS\\P1",
                                                     "C:\\PARTS\\P2", "APPENDED"}));
  parts.DeleteAt(4);  // the last row only shrinks the count
  parts.DeleteAt(0);
  // Three rows are left at this point, so -1 and 3 both lie outside the table. Such calls are
  // ignored without a message, unlike the inconsistent row further down.
  parts.DeleteAt(-1);
  parts.DeleteAt(3);
  EXPECT_EQ(Paths(parts), (std::vector<std::string>{"C:\\PARTS\\P0", "C:\\PARTS\\P1", "C:\\PARTS\\P2"}));
  EXPECT_TRUE(inst.ui().messages.empty());

  // A row not in use inside the table is an internal inconsistency: nothing moves.
  parts.row(1).filePath.clear();
  EXPECT_EQ(parts.InsertAt(1), -1);
  parts.DeleteAt(1);
  EXPECT_EQ(parts.count(), 3);
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"Internal Error !\n#ShiftPartsData",
                                                          "Internal Error !\n#ShiftPartsData_Delete"}));
  parts.ClearActive();
  EXPECT_EQ(parts.count(), 0);
  // Clearing empties the rows as well as the count; a row left in use would still answer true
  // here.
  EXPECT_FALSE(parts.row(0).inUse());
}

TEST(PartsEntry, CompatibilityIsExactOnMaterialAndThickness) {
  testing::TestInstallation inst;
  PartsEntry parts;
  Fill(parts, 4);
  parts.row(1).set_material("spc");  // differs only in case: incompatible
  parts.row(2).set_thickness(1201);
  EXPECT_TRUE(parts.Incompatible(0, 1));
  EXPECT_TRUE(parts.Incompatible(0, 2));
  EXPECT_FALSE(parts.Incompatible(0, 3));
  // The first row against itself and an equal row leave the flag down, and reporting then stays
  // silent. Only the mismatch at row 1 raises it, so the checks collect and a single report
  // follows.
  parts.CheckCompatibilityWithFirst(0);
  parts.CheckCompatibilityWithFirst(3);
  EXPECT_FALSE(parts.incompatible);
  parts.ReportIncompatible();
  EXPECT_TRUE(inst.ui().messages.empty());
  parts.CheckCompatibilityWithFirst(1);
  parts.ReportIncompatible();
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"Incompatible material type / thickness "}));
}

TEST(PartsEntry, TabSwitchAndFillerSwap) {
  testing::TestInstallation inst;
  PartsEntry parts;
  Fill(parts, 2);
  {
    // For the length of this scope the filler table is the active one, so Fill and row() work on
    // it. Leaving the scope brings the two regular rows back and keeps the filler row in its own
    // table.
    PartsEntry::FillerSwap swap(parts);
    EXPECT_EQ(parts.count(), 0);
    Fill(parts, 1);
    parts.row(0).filePath = "FILLER";
  }
  EXPECT_EQ(parts.count(), 2);
  EXPECT_EQ(parts.fillerTable().count, 1);

  // Going back needs the regular table saved by SwitchToFiller; without it the call fails with a
  // message.
  EXPECT_FALSE(parts.SwitchToRegular());  // no saved regular table
  EXPECT_EQ(inst.ui().Texts(), (std::vector<std::string>{"Internal Error !\nOnSelchangeTab1"}));

  ASSERT_TRUE(parts.SwitchToFiller());
  EXPECT_EQ(parts.currentTab(), Tab::kFiller);
  EXPECT_EQ(Paths(parts), (std::vector<std::string>{"FILLER"}));
  ASSERT_NE(parts.savedRegularTable(), nullptr);
  EXPECT_EQ(parts.savedRegularTable()->count, 2);
  EXPECT_EQ(parts.regularTable().count, 2);
  {
    // With the filler tab open there is nothing to exchange. A second exchange would put the
    // regular rows in view, so the guard has to leave the tables alone.
    PartsEntry::FillerSwap swap(parts);  // the filler table is active already
    EXPECT_EQ(Paths(parts), (std::vector<std::string>{"FILLER"}));
  }
  ASSERT_TRUE(parts.SwitchToRegular());
  EXPECT_EQ(parts.currentTab(), Tab::kRegular);
  EXPECT_EQ(parts.count(), 2);
  EXPECT_EQ(parts.fillerTable().count, 1);
  EXPECT_EQ(parts.savedRegularTable(), nullptr);
}

// A scoped fresh table: zero-filled with count 0 inside, the operator's table with its count
// and its incompatible flag back afterwards, also when the scope is left by an exception.
TEST(PartsEntry, FreshActiveTableForAScope) {
  PartsEntry parts;
  Fill(parts, 3);
  parts.incompatible = true;
  for (const bool leaveByThrow : {false, true}) {
    SCOPED_TRACE(leaveByThrow);
    try {
      const PartsEntry::FreshActiveTable fresh(parts);
      EXPECT_EQ(parts.count(), 0);
      EXPECT_FALSE(parts.incompatible);
      for (int i = 0; i < kPartsCapacity; ++i) ASSERT_FALSE(parts.row(i).inUse());
      // The whole record of the last row is compared, since an unused row could still carry old
      // bytes.
      EXPECT_EQ(parts.row(kPartsCapacity - 1).record(), PartEntry::Record());
      Fill(parts, 5);
      parts.incompatible = false;
      // Unwinding destroys the guard before the handler runs, so both passes reach the same checks
      // with three rows and the flag raised again.
      if (leaveByThrow) throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(parts.count(), 3);
    EXPECT_TRUE(parts.incompatible);
    EXPECT_EQ(Paths(parts).size(), 3u);
  }
}

// Values are in thousandths. File text is rounded and grid text is cut: "0.9995" gives 1000 from a
// file but 999 from the grid, and "2.01" falls just short of 2010 in binary and becomes 2009. Text
// without a number gives 0, and "1e12" saturates.
TEST(Thickness, Conversions) {
  struct Case {
    const char* text;
    int32_t fromFile;
    int32_t fromGrid;
  } cases[] = {
      {"1.2", 1200, 1200},   {"0.9995", 1000, 999}, {"2.01", 2010, 2009},
      {"-1.5", -1500, -1500}, {"0", 0, 0},          {"3", 3000, 3000},
      {"abc", 0, 0},         {"1e12", 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ThicknessFromFileText(c.text), c.fromFile);
    EXPECT_EQ(ThicknessFromGridText(c.text), c.fromGrid);
  }
  EXPECT_EQ(ThicknessToText(1200), "1.200");
  EXPECT_EQ(ThicknessToText(2009), "2.009");
  // The sign has to survive a whole part of zero.
  EXPECT_EQ(ThicknessToText(-500), "-0.500");
}

}  // namespace
}  // namespace talmiro::entry
