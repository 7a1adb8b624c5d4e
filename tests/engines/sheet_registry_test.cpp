// The blank sheet table over hand-made NSTMATER.DAT files: cells taken and refused, rows added,
// duplicated, deleted and sorted, the checks before a save, and a save that writes back every
// byte the table does not own.
#include "common/sheet_registry.h"

#include <gtest/gtest.h>

#include <optional>

#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/fault_injection.h"
#include "support/test_installation.h"

namespace talmiro {
namespace {

using engines::SheetRegistry;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Lengths are in thousandths, so 1200 lists as 1.200 and 2438000 as 2438.000; `stock` is a plain
// count.
struct Sheet {
  const char* material;
  int32_t thickness, x, y, stock;
};

// A record's bytes; `filled` puts a fill byte in every byte no field names.
std::string RecordBytes(const Sheet& s, bool filled = true) {
  config::MaterialRecord r;
  // The fill goes in before the setters, which then overwrite the bytes they own. Its value
  // follows the offset, byte 24 being 0xB8, so a byte saved at another place shows in the
  // comparison.
  for (size_t i = 24; filled && i < r.size(); ++i) r.data()[i] = static_cast<uint8_t>(0xA0 + i);
  r.set_material(s.material);
  r.set_thickness(s.thickness);
  r.set_sheetX(s.x);
  r.set_sheetY(s.y);
  r.set_stockCount(s.stock);
  return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

std::string CountBytes(int32_t count) {
  std::string bytes(4, '\0');
  // Lowest byte first: 3 becomes 03 00 00 00. The cast to unsigned keeps the shifts well defined
  // for a negative count such as -2, which becomes FE FF FF FF.
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(count) >> (8 * i));
  return bytes;
}

// Filled records after their count (or the one given), then the trailer.
std::string MaterFile(const std::vector<Sheet>& sheets, const std::string& trailer = {},
                      std::optional<int32_t> count = std::nullopt) {
  // A given count changes these four bytes alone; the records written stay those in `sheets`. That
  // is how a file can claim 3 records and hold 2.
  std::string bytes = CountBytes(count.value_or(static_cast<int32_t>(sheets.size())));
  for (const Sheet& s : sheets) bytes += RecordBytes(s);
  return bytes + trailer;
}

class SheetRegistryTest : public ::testing::Test {
 protected:
  // `host_` is the host's path of the same file that `table_` knows by its DOS path, so a test can
  // write or compare the bytes without going through the table.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    host_ = inst_.driveC() + "/zelta/fms/data/NSTMATER.DAT";
  }
  // Drops a fault that a test armed and did not use up, so that it cannot hit a later test.
  void TearDown() override { platform::Faults().Reset(); }
  // ASSERT_TRUE returns from this helper, not from the test that called it: after a failed load
  // the failure is reported but the test body still runs on.
  void Load(const std::string& bytes) {
    WriteHostFile(host_, bytes);
    std::string error;
    ASSERT_TRUE(table_.Load(error)) << error;
  }

  testing::TestInstallation inst_;
  std::string host_;
  SheetRegistry table_{std::string("c:\\zelta\\fms\\data\\NSTMATER.DAT")};
};

const std::vector<Sheet> kTwo = {{"SPCC", 1200, 2438000, 1219000, 40}, {"AL5052", 2000, 3048000, 1524000, 5}};

TEST_F(SheetRegistryTest, ListsTheSheetsAndSavesThemBackByteForByte) {
  const std::string bytes = MaterFile(kTwo, "tail bytes of the suite");
  Load(bytes);
  EXPECT_EQ(table_.ListText(),
            "Material\tThickness\tSheet X\tSheet Y\tStock\n"
            "SPCC\t1.200\t2438.000\t1219.000\t40\n"
            "AL5052\t2.000\t3048.000\t1524.000\t5\n");
  std::string error;
  ASSERT_TRUE(table_.Save(error)) << error;
  // Equality covers the fill bytes inside both records as well as the text behind the last one,
  // none of which ListText shows.
  EXPECT_EQ(ReadHostFile(host_), bytes);
  EXPECT_FALSE(table_.modified());
}

TEST_F(SheetRegistryTest, EditsAddDuplicateDeleteAndSortKeepTheOtherBytes) {
  Load(MaterFile(kTwo, "TAIL"));
  std::string error;
  EXPECT_TRUE(table_.SetCell(1, SheetRegistry::kStock, "7", error)) << error;
  // The copy goes to the end: rows 0 and 1 keep their places and the new row is 2. Its fields are
  // then edited without touching row 0.
  EXPECT_EQ(table_.Duplicate(0), 2u);
  // A comma is taken as the decimal sign here: "1000,5" is stored as 1000500.
  EXPECT_TRUE(table_.SetCell(2, SheetRegistry::kSheetX, "1000,5", error)) << error;
  const size_t added = table_.Add().value();
  // The stock is left out on purpose of the check below, which expects 0 for it. The lower-case
  // material comes back as "SUS304".
  for (auto [column, text] : {std::pair{SheetRegistry::kMaterial, "sus304"}, {SheetRegistry::kThickness, "1.5"},
                              {SheetRegistry::kSheetX, "2000"}, {SheetRegistry::kSheetY, "1000"}})
    EXPECT_TRUE(table_.SetCell(added, column, text, error)) << error;
  // With the first SPCC row gone, the sheet X values stand as 3048, 1000.5 and 2000; the ascending
  // sort makes that 1000.5, 2000, 3048, the order expected in the file.
  table_.Remove(0);
  table_.Sort(SheetRegistry::kSheetX, true);
  EXPECT_TRUE(table_.modified());
  ASSERT_TRUE(table_.Save(error)) << error;
  // The duplicated row carries its source's unnamed bytes; the added one is blank beyond its fields.
  EXPECT_EQ(ReadHostFile(host_), CountBytes(3) + RecordBytes({"SPCC", 1200, 1000500, 1219000, 40}) +
                                     RecordBytes({"SUS304", 1500, 2000000, 1000000, 0}, false) +
                                     RecordBytes({"AL5052", 2000, 3048000, 1524000, 7}) + "TAIL");
  // False sorts downwards: SUS304, SPCC, AL5052. This comes after the save, so it concerns the
  // rows in memory alone.
  table_.Sort(SheetRegistry::kMaterial, false);
  EXPECT_EQ(table_.Cell(0, 0), "SUS304");
}

TEST_F(SheetRegistryTest, CellsRefuseWhatTheirFieldCannotHold) {
  Load(MaterFile(kTwo));
  // The cases sit on the edges of each field: "SUS304LX" has eight characters, one too many, and
  // 9999999 would be 9999999000 thousandths, beyond the 2147483647 of a 32-bit integer.
  const struct {
    SheetRegistry::Column column;
    const char* text;
    const char* reason;
  } kCases[] = {
      {SheetRegistry::kMaterial, "", "A material has 1 to 7 characters."},
      {SheetRegistry::kMaterial, "SUS304LX", "A material has 1 to 7 characters."},
      {SheetRegistry::kMaterial, "AL 50", "A material has letters, digits and signs, no blanks."},
      {SheetRegistry::kThickness, "0", "Thickness must be a number greater than 0."},
      {SheetRegistry::kSheetX, "-1", "Sheet X must be a number greater than 0."},
      {SheetRegistry::kSheetY, "12x", "Sheet Y must be a number greater than 0."},
      {SheetRegistry::kSheetY, "9999999", "Sheet Y must be a number greater than 0."},
      {SheetRegistry::kStock, "-1", "The stock is a whole number of sheets, 0 or more."},
      {SheetRegistry::kStock, "2.5", "The stock is a whole number of sheets, 0 or more."},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_FALSE(table_.SetCell(0, c.column, c.text, error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
  // A refused text must leave both the cell and the modified flag as they were, so SetCell has to
  // check before it stores.
  EXPECT_EQ(table_.Cell(0, 0), "SPCC");
  EXPECT_FALSE(table_.modified());
  std::string error;
  EXPECT_TRUE(table_.SetCell(0, SheetRegistry::kMaterial, "SUS304L", error));  // seven characters
  // One thousandth is the smallest size above 0 that the field can hold.
  EXPECT_TRUE(table_.SetCell(0, SheetRegistry::kSheetY, "0.001", error));
}

TEST_F(SheetRegistryTest, SaveRefusesTwinSheetsAndEmptyRowsAndWritesNothing) {
  const std::string bytes = MaterFile(kTwo);
  Load(bytes);
  table_.Duplicate(0);
  std::string error;
  // "spcc" still makes a twin of row 1, so a different case does not get a sheet past the check.
  ASSERT_TRUE(table_.SetCell(2, SheetRegistry::kMaterial, "spcc", error));
  table_.Add();
  EXPECT_FALSE(table_.Save(error));
  // Messages count rows from 1 while the calls count from 0: the copy at index 2 is row 3. The
  // save gathers the faults of all rows instead of stopping at the first.
  EXPECT_EQ(error,
            "Row 3: the same sheet as row 1.\n"
            "Row 4: the material is missing.\n"
            "Row 4: the thickness must be greater than 0.\n"
            "Row 4: the sheet size must be greater than 0.");
  EXPECT_EQ(ReadHostFile(host_), bytes);
  // Another size of the same material and thickness is another sheet.
  table_.Remove(3);
  // Index 3, the blank row, is gone, and sheet Y moves from 1219 to 1220. That one difference in
  // size is enough for the save to pass.
  ASSERT_TRUE(table_.SetCell(2, SheetRegistry::kSheetY, "1220", error));
  EXPECT_TRUE(table_.Save(error)) << error;
}

TEST_F(SheetRegistryTest, BrokenFilesAreNamedAndAFailedSaveKeepsTheOldFile) {
  // The two-byte string needs its explicit length, since a plain literal would end at the NUL.
  // Each message names the DOS path, and for a damaged file both the claimed and the found number
  // of records.
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } kCases[] = {
      {"no count", std::string("\1\0", 2), "c:\\zelta\\fms\\data\\NSTMATER.DAT: the file is too short to hold its record count"},
      {"truncated", MaterFile(kTwo, "", 3),
       "c:\\zelta\\fms\\data\\NSTMATER.DAT: the file is damaged (its count is 3 records, it holds 2)"},
      {"negative count", MaterFile({}, "", -2).substr(0, 4),
       "c:\\zelta\\fms\\data\\NSTMATER.DAT: the file is damaged (its count is -2 records, it holds 0)"},
  };
  for (const auto& c : kCases) {
    WriteHostFile(host_, c.bytes);
    std::string error;
    EXPECT_FALSE(table_.Load(error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    EXPECT_EQ(table_.rows(), 0u) << c.name;
    EXPECT_EQ(ReadHostFile(host_), c.bytes) << c.name;
  }
  std::remove(host_.c_str());
  std::string error;
  EXPECT_FALSE(table_.Load(error));
  // A position of 0 from rfind means that the message starts with the path; the system's own text
  // after it is left open.
  EXPECT_EQ(error.rfind("c:\\zelta\\fms\\data\\NSTMATER.DAT: ", 0), 0u) << error;

  const std::string bytes = MaterFile(kTwo);
  Load(bytes);
  ASSERT_TRUE(table_.SetCell(0, SheetRegistry::kStock, "1", error));
  // The first write fails as on a full disk. The old bytes must survive, and the table must still
  // count as modified so that the edit can be saved later.
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, 28 /* ENOSPC */);
  EXPECT_FALSE(table_.Save(error));
  EXPECT_NE(error.find("NSTMATER.DAT"), std::string::npos) << error;
  EXPECT_EQ(ReadHostFile(host_), bytes);
  EXPECT_TRUE(table_.modified());
}

}  // namespace
}  // namespace talmiro
