/*
 * Checks the material list read from NSTMATER.DAT, a four-byte count followed by material records.
 * Each test writes its own file image and then reads it as a list, searches it for a code and
 * thickness, or picks a line in the selection dialog. Reading is lenient: a damaged file yields
 * the entries read so far, with a message where the file ends too early.
 */
#include "config/material_file.h"

#include <gtest/gtest.h>

#include "config/system_folders.h"
#include "config_fixtures.h"
#include "platform/fault_injection.h"

namespace talmiro::config {
namespace {

using testing::DataHost;
using testing::WriteHostFile;

struct Mat {
  const char* code;
  int32_t thickness;
};

// The count is independent of the records given, so a test can promise more than the file holds.
std::string MaterialFile(int32_t count, const std::vector<Mat>& records) {
  std::string bytes(4, '\0');
  // Stores the count with its lowest byte first. The cast to unsigned gives negative counts their
  // two's complement bytes: -4 becomes FC FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(count) >> (8 * i));
  for (const Mat& m : records) {
    MaterialRecord r;
    r.set_material(m.code);
    r.set_thickness(m.thickness);
    r.set_sheetX(2500000);
    testing::AppendRecord(bytes, r);
  }
  return bytes;
}

class MaterialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NsLoadFolders();
    NsComputeDataFilePaths();
  }
  void Write(const std::string& bytes) { WriteHostFile(DataHost(inst, "NSTMATER.DAT"), bytes); }
  testing::TestInstallation inst;
};

// The repeated SPCC 1200 is dropped, leaving four entries from five records. "spcc" stays as an
// entry of its own because merging compares case, unlike FindMaterial.
TEST_F(MaterialFileTest, DistinctPairsInFileOrderAndTheirListLines) {
  Write(MaterialFile(5, {{"SPCC", 1200}, {"SPCC", 1200}, {"SPCC", 1600}, {"spcc", 1200},
                         {"SUS304X", 10000}}));
  const auto entries = ReadMaterialList();
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i)
    lines.push_back(MaterialListLine(static_cast<int>(i + 1), entries[i]));
  // Thickness is held in thousandths, so 1200 prints as 1.200. Codes are padded to six characters
  // but a longer one such as SUS304X is not cut.
  EXPECT_EQ(lines, (std::vector<std::string>{" 1\tSPCC  \t1.200     ", " 2\tSPCC  \t1.600     ",
                                             " 3\tspcc  \t1.200     ", " 4\tSUS304X\t10.000   "}));
  EXPECT_TRUE(inst.ui().Texts().empty());
}

// The whole code has to match: SPC does not find SPCC, and a thickness off by one thousandth finds
// nothing.
TEST_F(MaterialFileTest, FindMaterialMatchesCodeWithoutCaseAndThicknessExactly) {
  Write(MaterialFile(3, {{"SPCC", 1200}, {"AL", 2010}, {"SUS", 999}}));
  const struct {
    const char* code;
    int32_t thickness;
    int found;
  } cases[] = {{"spcc", 1200, 1}, {"SPCC", 1201, 0}, {"AL", 2010, 1},  {"SUS", 999, 1},
               {"SUS", 1000, 0},  {"SPC", 1200, 0},  {"", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindMaterial(c.code, c.thickness), c.found) << c.code << " " << c.thickness;
  }
}

// With two billion records promised and one present, reading stops at the end of the file, keeps
// that one and gives a message. A negative count acts like an empty list and says nothing; a null
// message in the table stands for that silence.
TEST_F(MaterialFileTest, BrokenFilesKeepWhatWasRead) {
  const struct {
    const char* what;
    std::string bytes;
    size_t entries;
    const char* message;
  } cases[] = {
      {"count beyond the records", MaterialFile(2000000000, {{"SPCC", 1200}}), 1,
       "NsRead_NSTMATER: "},
      {"truncated count", std::string(2, '\1'), 0, "c:\\zelta\\fms\\data\\NSTMATER.DAT: "},
      {"negative count", MaterialFile(-4, {{"SPCC", 1200}}), 0, nullptr},
      {"empty list", MaterialFile(0, {}), 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    inst.ui().Clear();
    EXPECT_EQ(ReadMaterialList().size(), c.entries);
    if (c.message) {
      ASSERT_EQ(inst.ui().Texts().size(), 1u);
      EXPECT_EQ(inst.ui().Texts()[0].rfind(c.message, 0), 0u) << inst.ui().Texts()[0];
    } else {
      EXPECT_TRUE(inst.ui().Texts().empty());
    }
  }
  std::remove(DataHost(inst, "NSTMATER.DAT").c_str());
  inst.ui().Clear();
  // With the file gone the search answers 0, and the reader shows one text.
  EXPECT_EQ(FindMaterial("SPCC", 1200), 0);
  EXPECT_EQ(inst.ui().Texts().size(), 1u);
}

TEST_F(MaterialFileTest, TheListHoldsAt1024Entries) {
  std::vector<Mat> records;
  // Each thickness differs, because equal pairs would be merged and the list would never fill up.
  for (int i = 0; i < 1030; ++i) records.push_back({"SPCC", 1000 + i});
  Write(MaterialFile(1030, records));
  EXPECT_EQ(ReadMaterialList().size(), kMaterialListCapacity);
  // Six records find no room, but the message appears just once.
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error\nAddMaterialListBox"});
}

TEST_F(MaterialFileTest, SelectMaterialDialog) {
  Write(MaterialFile(2, {{"SPCC", 1200}, {"AL", 3000}}));
  std::string material = "x", thickness = "y";
  // No line remembered: nothing.
  EXPECT_EQ(SelectMaterial(material, thickness), 0);
  EXPECT_EQ(material, "");
  EXPECT_EQ(thickness, "");
  // A line selected, then OK.
  inst.ui().QueueDialog("Material Select", [](ui::Dialog& d) {
    EXPECT_EQ(d.At(MaterialSelectDialog::kTitle).caption, "No.  Material   Thickness");
    d.At(MaterialSelectDialog::kMaterialList).selected = 1;
    d.Changed(MaterialSelectDialog::kMaterialList);
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(SelectMaterial(material, thickness), 1);
  EXPECT_EQ(material, "AL");
  EXPECT_EQ(thickness, "3.000");
  // A double click confirms; Cancel gives nothing.
  inst.ui().QueueDialog("Material Select", [](ui::Dialog& d) {
    d.At(MaterialSelectDialog::kMaterialList).selected = 0;
    // Pressing the list itself stands for the double click; it confirms without a separate OK or
    // Changed.
    d.Press(MaterialSelectDialog::kMaterialList);
  });
  EXPECT_EQ(SelectMaterial(material, thickness), 1);
  EXPECT_EQ(material, "SPCC");
  inst.ui().QueueDialog("Material Select", [](ui::Dialog& d) {
    d.At(MaterialSelectDialog::kMaterialList).selected = 0;
    d.Changed(MaterialSelectDialog::kMaterialList);
    d.Press(ui::kIdCancel);
  });
  EXPECT_EQ(SelectMaterial(material, thickness), 0);
  // A line was selected before Cancel, and the SPCC from the previous call is wiped as well.
  EXPECT_EQ(material, "");
}

}  // namespace
}  // namespace talmiro::config
