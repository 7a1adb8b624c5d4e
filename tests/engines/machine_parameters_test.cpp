// A machine parameter file in the machine manager's table, over hand-made files: fields and
// stations taken and refused, the station capacity at its edge, the name check, and saves that
// keep every byte the table does not show.
#include "common/machine_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "config/config_fixtures.h"
#include "config/system_folders.h"
#include "platform/fault_injection.h"

namespace talmiro {
namespace {

using engines::MachineParameters;
using testing::MakeMachine;
using testing::MakeStation;
using testing::ParFileBytes;
using testing::ReadHostFile;
using testing::WriteHostFile;

// n stations numbered 1..n in an array of `slots` records (empty ones after them).
std::vector<config::_tools> Slots(int n, int slots) {
  std::vector<config::_tools> all = testing::Stations(n);
  for (config::_tools& t : all) t.data()[60] = 0x5A;  // a byte no field names
  all.resize(static_cast<size_t>(slots));
  return all;
}

// Holds a table for M1.PAR in the PERM folder of a test installation. The tests compare the saved
// file with bytes they build themselves, so a change outside the edited fields is noticed.
class MachineParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    table_.emplace(MachineParameters::PathOf("M1"));
  }
  void TearDown() override { platform::Faults().Reset(); }
  std::string Host() { return testing::PermHost(inst_, "M1.PAR"); }
  // Puts the bytes on disk and reads them into the table; a test may call it again to replace
  // both. The ASSERT ends only this helper, not the test that called it.
  void Load(const std::string& bytes) {
    WriteHostFile(Host(), bytes);
    std::string error;
    ASSERT_TRUE(table_->Load(error)) << error;
  }

  testing::TestInstallation inst_;
  std::optional<MachineParameters> table_;
};

TEST_F(MachineParametersTest, ShowsTheMachineAndSavesItBackByteForByte) {
  config::_machine m = MakeMachine("M1", "MODEL", "2.50", 80);
  m.set_typeLetter('P');
  // Like the text "after" behind the last record, this byte is not shown in the table, and both
  // must come back from the save unchanged.
  m.data()[300] = 0x77;
  const std::string bytes = ParFileBytes(m, Slots(3, 80)) + "after";
  Load(bytes);
  // The array has 80 records but three rows are listed: the empty ones are no stations.
  EXPECT_EQ(table_->ListText(),
            "Name: M1\nUnit: M\nType: P\nStation\tSize\tShape\tSize X\tSize Y\tAngle\tDie clearance\tAuto-index\t"
            "Special name\n"
            "1\t\tRO\t10.000\t10.000\t0.000\t0.000\t\t\n2\t\tRO\t10.000\t10.000\t0.000\t0.000\t\t\n"
            "3\t\tRO\t10.000\t10.000\t0.000\t0.000\t\t\n");
  std::string error;
  ASSERT_TRUE(table_->Save(error)) << error;
  EXPECT_EQ(ReadHostFile(Host()), bytes);
}

TEST_F(MachineParametersTest, AddedAndEditedStationsAreWrittenInTheirArray) {
  const std::string bytes = ParFileBytes(MakeMachine("M1", "MODEL", "2.50", 10), Slots(2, 72), 'O');
  Load(bytes);
  std::string error;
  const size_t row = table_->Add().value();
  EXPECT_EQ(table_->Cell(row, MachineParameters::kStation), "3");  // the next free number
  // Letters are accepted in lower case and stored as capitals, and sizes are typed in millimetres:
  // "sq" becomes SQ and 5.5 becomes 5500.
  for (auto [column, text] : {std::pair{MachineParameters::kShape, "sq"}, {MachineParameters::kSizeX, "20"},
                              {MachineParameters::kSizeY, "5.5"}, {MachineParameters::kAutoIndex, "a"}})
    EXPECT_TRUE(table_->SetCell(row, column, text, error)) << error;
  EXPECT_TRUE(table_->SetFieldText(MachineParameters::kUnit, "e", error)) << error;
  // Takes away station 1, so the file has to hold station 2 followed by the new station 3.
  table_->Remove(0);
  ASSERT_TRUE(table_->Save(error)) << error;
  config::_machine m = MakeMachine("M1", "MODEL", "2.50", 10);
  m.set_unit('E');
  config::_tools added = MakeStation(3, "SQ", 20000);
  added.set_sizeY(5500);
  // These two letters were not entered above; an added station gets them by itself.
  added.set_keyLetter('K');
  added.set_ynFlag('N');
  added.set_autoIndex('A');
  std::vector<config::_tools> stations = Slots(2, 72);
  // Of the 72 records one leaves and one comes in behind station 2, so the array keeps its length
  // and whatever follows it in the file stays in place.
  stations.erase(stations.begin());
  stations.insert(stations.begin() + 1, added);
  stations.resize(72);
  EXPECT_EQ(ReadHostFile(Host()), ParFileBytes(m, stations, 'O'));
}

TEST_F(MachineParametersTest, FieldsAndCellsRefuseWhatTheyCannotHold) {
  Load(ParFileBytes(MakeMachine("M1", "MODEL", "2.50", 72), Slots(1, 72)));
  // `field` chooses between a field of the machine and a cell of the first station; `index` is the
  // number of that field or column. The numeric cases lie just outside their ranges, such as
  // 360.001 where 360 is still taken.
  const struct {
    bool field;
    size_t index;
    const char* text;
    const char* reason;
  } kCases[] = {
      {true, MachineParameters::kName, "", "A machine name has 1 to 8 characters."},
      {true, MachineParameters::kName, "LONGNAME9", "A machine name has 1 to 8 characters."},
      {true, MachineParameters::kUnit, "X", "The unit is M (millimetres) or E (inches)."},
      {true, MachineParameters::kType, "PL", "The machine type is one letter (P punch, L laser)."},
      {false, MachineParameters::kStation, "0", "A station is a number from 1 to 9999."},
      {false, MachineParameters::kStation, "10000", "A station is a number from 1 to 9999."},
      {false, MachineParameters::kShape, "R", "A tool shape is two letters (RO, SQ, RE, OB, ...)."},
      {false, MachineParameters::kSizeX, "0", "Size X must be a number greater than 0."},
      {false, MachineParameters::kAutoIndex, "Y", "Auto-index is A (the station turns) or empty."},
      {false, MachineParameters::kSizeLetter, "AB", "The station size is one letter (A, B, C, ...) or empty."},
      {false, MachineParameters::kSizeLetter, "1", "The station size is one letter (A, B, C, ...) or empty."},
      {false, MachineParameters::kAngle, "360.001", "The angle is a number of degrees from -360 to 360."},
      {false, MachineParameters::kAngle, "-360.001", "The angle is a number of degrees from -360 to 360."},
      {false, MachineParameters::kClearance, "-0.001", "The die clearance is a number of 0 or more."},
      {false, MachineParameters::kClearance, "x", "The die clearance is a number of 0 or more."},
      {false, MachineParameters::kSpecialName, "LONGNAME9", "A special tool name has at most 8 characters and no blank."},
      {false, MachineParameters::kSpecialName, "A B", "A special tool name has at most 8 characters and no blank."},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_FALSE(c.field ? table_->SetFieldText(c.index, c.text, error) : table_->SetCell(0, c.index, c.text, error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
  // A refused text must leave no trace, so after all the cases the table still counts as
  // unchanged.
  EXPECT_FALSE(table_->modified());
}

// The size letter, angle, die clearance and special name of a station land in their bytes; the
// record's other bytes stay as they were. The edges of the angle are taken.
TEST_F(MachineParametersTest, SizeAngleClearanceAndSpecialNameAreWrittenInTheirFields) {
  config::_machine m = MakeMachine("M1", "MODEL", "2.50", 72);
  std::vector<config::_tools> stations = Slots(2, 72);
  // Station 2 starts with a size letter, so that emptying the cell has something to remove. In the
  // file an empty letter is a blank, not a zero byte.
  stations[1].set_sizeLetter('B');
  Load(ParFileBytes(m, stations));
  EXPECT_EQ(table_->Cell(1, MachineParameters::kSizeLetter), "B");
  std::string error;
  // The angle is set twice to try both ends of its range, and the later 360 is the one that is
  // saved, as 360'000. The clearance 0.15 goes into the extra value as 150.
  for (auto [column, text] : {std::pair{MachineParameters::kSizeLetter, "c"}, {MachineParameters::kAngle, "-360"},
                              {MachineParameters::kAngle, "360"}, {MachineParameters::kClearance, "0.15"},
                              {MachineParameters::kSpecialName, "Slot8x40"}})
    EXPECT_TRUE(table_->SetCell(0, column, text, error)) << text << error;
  EXPECT_TRUE(table_->SetCell(1, MachineParameters::kSizeLetter, "", error)) << error;
  ASSERT_TRUE(table_->Save(error)) << error;
  stations[0].set_sizeLetter('C');
  stations[0].set_angle(360'000);
  stations[0].set_extraValue(150);
  stations[0].set_specialName("Slot8x40");
  stations[1].set_sizeLetter(' ');
  EXPECT_EQ(ReadHostFile(Host()), ParFileBytes(m, stations));
  // Loading the expected bytes once more checks the way back, from the stored thousandths to the
  // text with three decimals.
  Load(ParFileBytes(m, stations));
  EXPECT_EQ(table_->Cell(0, MachineParameters::kAngle), "360.000");
  EXPECT_EQ(table_->Cell(0, MachineParameters::kClearance), "0.150");
  EXPECT_EQ(table_->Cell(0, MachineParameters::kSpecialName), "Slot8x40");
}

TEST_F(MachineParametersTest, AtMostNinetyNineStationsAndTheNameOfTheFile) {
  Load(ParFileBytes(MakeMachine("M1", "MODEL", "2.50", 98), Slots(98, 98)));
  std::string error;
  // Row indexes count from 0, so the copy at index 98 is the 99th station and fills the machine.
  // After that both Add and Duplicate give nothing.
  EXPECT_EQ(table_->Duplicate(0), std::optional<size_t>(98));  // the 99th is taken
  EXPECT_EQ(table_->AddRefusal(), "A machine holds at most 99 stations.");
  EXPECT_EQ(table_->Add(), std::nullopt);
  EXPECT_EQ(table_->Duplicate(0), std::nullopt);
  EXPECT_TRUE(table_->SetFieldText(MachineParameters::kName, "m2", error));
  // A double number is accepted in the cell and refused at the save. The message counts rows from
  // 1, so index 98 is row 99, and it lists both problems at once. The name was typed as "m2" and
  // is stored in capitals.
  EXPECT_TRUE(table_->SetCell(98, MachineParameters::kStation, "5", error));
  EXPECT_FALSE(table_->Save(error));
  EXPECT_EQ(error, "The machine name M2 does not match the file name M1.\nRow 99: station 5 is also in row 5.");
  ASSERT_TRUE(table_->SetFieldText(MachineParameters::kName, "M1", error));
  ASSERT_TRUE(table_->SetCell(98, MachineParameters::kStation, "99", error));
  ASSERT_TRUE(table_->Save(error)) << error;
  // The array grew to the 99 stations, and its count with it.
  const std::string saved = ReadHostFile(Host());
  // 434 bytes lie outside the array and the 1024 bytes of offset data, and a station takes 64: 434
  // + 6336 + 1024 = 7794. The count at byte 412 has to grow with the array, since the loader
  // checks the file length against it.
  EXPECT_EQ(saved.size(), 434u + 99 * 64 + 1024);
  EXPECT_EQ(static_cast<uint8_t>(saved[412]), 99);

  // A file of a version before 2.00 holds 72.
  Load(ParFileBytes(MakeMachine("M1", "MODEL", "1.90", 72), Slots(72, 72)));
  EXPECT_EQ(table_->AddRefusal(), "A machine holds at most 72 stations.");
}

TEST_F(MachineParametersTest, BrokenFilesAreNamedAndAFailedSaveKeepsTheOldFile) {
  // With 80 stations the whole file has 434 + 5120 + 1024 = 6578 bytes. The truncated case lacks
  // the last one, which is the 6577 in its message.
  const std::string good = ParFileBytes(MakeMachine("M1", "MODEL", "2.50", 80), Slots(3, 80));
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } kCases[] = {
      {"short", good.substr(0, 400), "c:\\zelta\\PERM\\M1.PAR: the file is too short to hold its machine record"},
      {"truncated", good.substr(0, good.size() - 1),
       "c:\\zelta\\PERM\\M1.PAR: the file is damaged (its 80 stations and offset data do not fit in 6577 bytes)"},
      {"too many", ParFileBytes(MakeMachine("M1", "MODEL", "2.50", 100), Slots(100, 100)),
       "c:\\zelta\\PERM\\M1.PAR: the file holds 100 stations, more than 99"},
  };
  for (const auto& c : kCases) {
    WriteHostFile(Host(), c.bytes);
    std::string error;
    EXPECT_FALSE(table_->Load(error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    // After a refused load the table is empty, so nothing of a damaged file can be edited or saved
    // back.
    EXPECT_EQ(table_->rows(), 0u) << c.name;
    EXPECT_EQ(ReadHostFile(Host()), c.bytes) << c.name;
  }
  Load(good);
  std::string error;
  // An edit comes first so that the save has a real change to write, and the unchanged file
  // afterwards proves that the failed write did not touch it.
  ASSERT_TRUE(table_->SetCell(0, MachineParameters::kSizeX, "11", error));
  platform::Faults().FailNth(platform::FaultOp::kWrite, 1, 28 /* ENOSPC */);
  EXPECT_FALSE(table_->Save(error));
  EXPECT_NE(error.find("M1.PAR"), std::string::npos) << error;
  EXPECT_EQ(ReadHostFile(Host()), good);
}

TEST_F(MachineParametersTest, TheMachinesOfThePermFolder) {
  // An empty file is enough, because the list goes by file names and not by contents. The name
  // comes back in capitals and without its extension.
  WriteHostFile(testing::PermHost(inst_, "zz9.par"), "");
  const std::vector<std::string> machines = MachineParameters::Machines();
  EXPECT_NE(std::find(machines.begin(), machines.end(), "ZZ9"), machines.end());
  EXPECT_TRUE(std::is_sorted(machines.begin(), machines.end()));
}

}  // namespace
}  // namespace talmiro
