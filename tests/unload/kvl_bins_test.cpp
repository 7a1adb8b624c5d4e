/*
 * Checks how the unloader bins of each part are stored, split and handed to the engine. A working
 * file holds the records with order number, name, bins and quantities; saving, packing and
 * updating rewrite it, and NsBinMakeData derives the engine file from it. CurrentKvlBins() carries
 * the chosen bins between loading, the dialog and saving, so it must be filled before a save that
 * sets new bins. Further tests cover damaged files, failed writes and the prompts before nesting.
 */
#include "unload/kvl_bins.h"

#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "unload/kvl_bin_dialog.h"
#include "unload/unload_fixture.h"

namespace talmiro::unload {
namespace {

using Bins = std::vector<std::pair<int16_t, int16_t>>;

// Reduces a record to its used bin and quantity pairs, so a comparison also fails when the number
// of bins is wrong.
Bins BinsOf(const KvlBinRecord& r) {
  Bins bins;
  for (int k = 0; k < r.binCount(); ++k) bins.emplace_back(r.bin(k), r.quantity(k));
  return bins;
}

class KvlBins : public UnloadTest {};

// Each bin gets the whole-number share and the remainder goes one by one to the first bins: 10
// over three bins is 3 each with 1 left, so 4, 3, 3. A remaining quantity below zero counts as 0,
// and 70000 is held at 32767, giving 16384 and 16383.
TEST_F(KvlBins, TheQuantityIsSplitOverTheBinsEarlierBinsFirst) {
  struct Case {
    std::vector<int16_t> bins;
    int quantity;
    int nested;
    Bins expected;
  } cases[] = {
      {{2, 5, 7}, 10, 0, {{2, 4}, {5, 3}, {7, 3}}},
      {{2, 5, 7}, 2, 0, {{2, 1}, {5, 1}, {7, 0}}},
      {{3, 4}, 5, 9, {{3, 0}, {4, 0}}},                  // more nested than required
      {{1, 2}, 70000, 0, {{1, 16384}, {2, 16383}}},      // above the int16 range: 32767 split
      {{6}, 1, 0, {{6, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    // Empties the working file so that the single record found below comes from this case.
    NsBinClearData2();
    Row(0, "PART1", c.quantity, c.nested);
    KvlBinState& state = CurrentKvlBins();
    // A zero ends the bin list. Without the reset, the two bins of the third case would still be
    // followed by the 7 of the case before.
    state.currentBins.fill(0);
    for (size_t k = 0; k < c.bins.size(); ++k) state.currentBins[k] = c.bins[k];
    ASSERT_EQ(NsBinSaveData2("PART1", 1, KvlRemaining(c.quantity, c.nested), false), 1);
    const std::vector<KvlBinRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].orderNumber(), 1);
    EXPECT_EQ(BinsOf(records[0]), c.expected);
  }
}

TEST_F(KvlBins, ANameDifferingOnlyInCaseFindsItsRecord) {
  NsBinWriteData2({Record(1, "Part1", {{4, 2}, {9, 1}}), Record(2, "OTHER", {{1, 1}})});
  ASSERT_EQ(NsBinLoadData2("PART1"), 1);
  EXPECT_EQ(CurrentKvlBins().currentBins[0], 4);
  EXPECT_EQ(CurrentKvlBins().currentBins[1], 9);
  EXPECT_EQ(CurrentKvlBins().currentBins[2], 0);

  // Keep-bins refreshes the record in place instead of adding one.
  ASSERT_EQ(NsBinSaveData2("pArT1", 5, 7, true), 1);
  const std::vector<KvlBinRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fileName(), "Part1");
  EXPECT_EQ(records[0].orderNumber(), 5);
  EXPECT_EQ(BinsOf(records[0]), (Bins{{4, 4}, {9, 3}}));
  // Keep-bins never adds a record.
  ASSERT_EQ(NsBinSaveData2("NEW", 3, 7, true), 1);
  EXPECT_EQ(Records().size(), 2u);
}

// Longer names are cut to nine bytes and shorter ones filled with zeros; the byte behind the field
// stays zero in each case.
TEST_F(KvlBins, TheEngineFileCarriesNineBytesOfTheName) {
  struct Case {
    const char* name;
    // Built with an explicit length, because a string made from a plain literal would stop at its
    // first zero byte.
    std::string bytes;  // the 9 bytes at offset 2 and the byte after them
  } cases[] = {
      {"ABC", std::string("ABC\0\0\0\0\0\0\0", 10)},
      {"NINECHARS", std::string("NINECHARS\0", 10)},
      {"LONGERNAME12", std::string("LONGERNAM\0", 10)},
  };
  std::vector<KvlBinRecord> records;
  for (const Case& c : cases) records.push_back(Record(static_cast<int>(records.size()) + 1, c.name, {{1, 1}, {2, 1}}));
  NsBinWriteData2(records);
  ASSERT_EQ(NsBinMakeData(), 1);
  const std::string file = ReadDos(KvlBinPath());
  // The file is a two-byte count followed by records of fixed size, without anything behind them.
  ASSERT_EQ(file.size(), 2 + 3 * KvlEngineRecord::kSize);
  EXPECT_EQ(file[0], 3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Skips the two count bytes, the records before this one and the two bytes that come ahead of
    // the name.
    EXPECT_EQ(file.substr(2 + i * KvlEngineRecord::kSize + 2, 10), cases[i].bytes);
  }
  const BinFileContent<KvlEngineRecord> engine = ReadKvlBin(KvlBinPath());
  // A name that fills all nine bytes is read back whole.
  EXPECT_EQ(engine.records[1].fileName(), "NINECHARS");
  EXPECT_EQ(engine.records[2].binCount(), 2);
  EXPECT_EQ(engine.records[2].bin(1), 2);
}

TEST_F(KvlBins, TheEngineFileCountIsTheRecordsWritten) {
  // The working file claims 5 records and holds 2 whole ones and part of a third.
  NsBinWriteData2({Record(1, "A", {{1, 1}}), Record(2, "B", {{2, 1}})});
  std::string bytes = ReadDos(KvlBin2Path());
  // Changes the low byte of the count only, so the header now promises more than the file holds.
  bytes[0] = 5;
  bytes += std::string(100, 'x');
  WriteDos(KvlBin2Path(), bytes);
  NsBinMakeData();
  const std::string engine = ReadDos(KvlBinPath());
  EXPECT_EQ(engine.size(), 2 + 2 * KvlEngineRecord::kSize);
  // The header is written from the two records that could be read, not copied from the claimed 5.
  EXPECT_EQ(engine[0], 2);
}

// The first two bytes are a signed count, low byte first, and a file shorter than that does not
// count as opened. A negative count gives no records. Otherwise only whole records are taken: with
// one byte missing from the second, a count of 2 yields 1.
TEST_F(KvlBins, CountsAreBoundedByTheFile) {
  struct Case {
    std::string bytes;
    bool opened;
    size_t records;
  } cases[] = {
      {"", false, 0},
      {std::string("\x01", 1), false, 0},
      {std::string("\xff\xff", 2), true, 0},                                   // -1
      {std::string("\xff\x7f", 2) + std::string(KvlBinRecord::kSize, 'a'), true, 1},  // 32767
      {std::string("\x02\x00", 2) + std::string(KvlBinRecord::kSize * 2 - 1, 'a'), true, 1},
  };
  for (const Case& c : cases) {
    const auto content = ParseKvlBin2(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(content.opened, c.opened) << c.bytes.size();
    EXPECT_EQ(content.records.size(), c.records) << c.bytes.size();
  }
  // A count far beyond the table: at most 200 records are taken.
  std::string big = std::string("\xff\x7f", 2) + std::string(KvlBinRecord::kSize * 250, '\0');
  EXPECT_EQ(ParseKvlBin2(reinterpret_cast<const uint8_t*>(big.data()), big.size()).records.size(), 200u);
}

TEST_F(KvlBins, PackDropsDeletedPartsRenumbersAndSkipsABarePath) {
  Row(0, "A");
  Row(1, "C");
  entry::PartEntry& bare = Row(2, "X");
  // A path without a folder is reported and passed over, but its row still takes a number.
  bare.filePath = "BARENAME";
  Row(3, "D");
  NsBinWriteData2({Record(1, "A", {{1, 1}}), Record(2, "B", {{2, 1}}), Record(3, "C", {{3, 1}}),
                   Record(4, "D", {{4, 1}})});
  // Drops earlier messages so that the comparison below proves the report comes exactly once.
  inst.ui().Clear();
  NsBinPackData2();
  const std::vector<KvlBinRecord> records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fileName(), "A");
  EXPECT_EQ(records[1].fileName(), "C");
  // The new numbers follow the rows of the parts table: C moved up to row 2, and D stays at 4
  // because the bare path still occupies row 3.
  EXPECT_EQ(records[1].orderNumber(), 2);
  EXPECT_EQ(records[2].fileName(), "D");
  EXPECT_EQ(records[2].orderNumber(), 4);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error !\nInitialKvlBin\nBARENAME"}) << "once";
  // The result is the order number, not the position in the file: D is the third record but gives
  // 4. Case is ignored, and 0 means not found.
  EXPECT_EQ(NsBinFindPart("d"), 4);
  EXPECT_EQ(NsBinFindPart("B"), 0);
}

// NEW has no record and does not get one. P2 has 7 - 2 = 5 left, split into 3 and 2, and its order
// number changes from 9 to 2, its row.
TEST_F(KvlBins, UpdateAllRefreshesExistingRecordsOnly) {
  Row(0, "NEW", 8);
  Row(1, "P2", 7, 2);
  NsBinWriteData2({Record(9, "P2", {{3, 1}, {8, 1}})});
  ASSERT_EQ(NsBinUpdateAll(), 1);
  const std::vector<KvlBinRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].orderNumber(), 2);
  EXPECT_EQ(BinsOf(records[0]), (Bins{{3, 3}, {8, 2}}));
}

TEST_F(KvlBins, InitFilesCreatesMissingFilesInAFolderWithoutTrailingBackslash) {
  inst.installation().sysPath().NstSetRegistryCharStrValue("Environment", "FMS_DATA", "c:\\zelta\\fms\\data");
  EXPECT_EQ(KvlBinFolder(), "c:\\zelta\\fms\\data\\");
  platform::DeleteFile(KvlBin2Path());
  platform::DeleteFile(KvlBinPath());
  NsBinInitFiles();
  // An empty bin file is not zero bytes long: it holds a two-byte count of zero, which the reader
  // needs to accept it.
  EXPECT_EQ(ReadDos(KvlBin2Path()), std::string(2, '\0'));
  EXPECT_EQ(ReadDos(KvlBinPath()), std::string(2, '\0'));
  NsBinWriteMulti(1);
  EXPECT_EQ(ReadDos(MultiBinPath()), "1");
  EXPECT_EQ(ReadMultiBin(MultiBinPath()), 1);
  // An empty file, a letter and a number too large for a 32-bit integer all give -1, which keeps
  // them apart from a stored 0 or 1.
  for (const char* broken : {"", "x", "11111101110"}) {
    WriteDos(MultiBinPath(), broken);
    EXPECT_EQ(ReadMultiBin(MultiBinPath()), -1) << broken;
  }
}

// Each case runs one writer while its first write fails, then compares the target file byte for
// byte with its former content.
TEST_F(KvlBins, AFailedWriteLeavesThePreviousFile) {
  Row(0, "A", 6);
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> write;
  } cases[] = {
      {"save", KvlBin2Path(), [] {
         // These bins differ from the stored bin 1, so a save that went through would show in the
         // file.
         CurrentKvlBins().currentBins = {5, 6};
         EXPECT_EQ(NsBinSaveData2("A", 1, 6, false), 0);
       }},
      {"pack", KvlBin2Path(), [] { NsBinPackData2(); }},
      {"update all", KvlBin2Path(), [] { NsBinUpdateAll(); }},
      {"clear", KvlBin2Path(), [] { NsBinClearData2(); }},
      {"engine file", KvlBinPath(), [] { NsBinMakeData(); }},
      {"multi-bin flag", MultiBinPath(), [] { NsBinWriteMulti(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A is stored with 1 although 6 are required, and GONE has no row in the parts table. An
    // update or a pack that succeeded would therefore change the file.
    NsBinWriteData2({Record(1, "A", {{1, 1}}), Record(2, "GONE", {{2, 2}})});
    NsBinMakeData();
    NsBinWriteMulti(1);
    const std::string before = ReadDos(c.path);
    // Armed only now, because the writes that prepare the files above would otherwise use up the
    // fault.
    platform::Faults().FailNth(platform::FaultOp::kWrite, 1);
    c.write();
    platform::Faults().Reset();
    EXPECT_EQ(ReadDos(c.path), before);
  }
}

// A missing bin on a regular part gives the plain text, whether or not the filler lacks one too.
// [FILLER] is added only when the regular parts are complete.
TEST_F(KvlBins, TheWarningBeforeNestingNamesFillerOnlyMisses) {
  config::Configuration().set_fillerInUse(1);
  struct Case {
    int16_t regularBin;
    int16_t fillerBin;
    std::vector<std::string> texts;
  } cases[] = {
      {3, 4, {}},
      {0, 4, {"No KVL bin has been assigned to at least one of your parts. \nKVL will not unload such parts. "}},
      {0, 0, {"No KVL bin has been assigned to at least one of your parts. \nKVL will not unload such parts. "}},
      {3, 0,
       {"No KVL bin has been assigned to at least one of your parts. \nKVL will not unload such parts. \n[FILLER]"}},
  };
  for (const Case& c : cases) {
    Row(0, "R", 5, 0, c.regularBin);
    entry::PartsTable& filler = entry::Parts().fillerTable();
    filler.rows[0] = entry::Parts().regularTable().rows[0];
    filler.rows[0].set_bin(c.fillerBin);
    filler.count = 1;
    inst.ui().Clear();
    inst.ui().QueueAnswer(ui::Answer::kCancel);
    EXPECT_EQ(CheckKvlBins(), c.texts.empty() ? 1 : 0);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
    // The first case asks nothing and leaves its queued answer behind, which would otherwise be
    // waiting for the next case.
    inst.ui().answers.clear();
  }
  // The filler still has no bin from the last case, yet with this unloader kind the check passes
  // without asking.
  config::Configuration().set_unloaderKind(3);
  EXPECT_EQ(CheckKvlBins(), 1);
}

TEST_F(KvlBins, TheBinListDialogShowsFifteenRowsAndStoresOnClose) {
  Row(0, "MULTI", 10, 0, 99);
  NsBinWriteData2({Record(1, "MULTI", {{2, 1}, {5, 1}})});
  std::vector<std::vector<std::string>> cells;
  // The cells are copied inside the handler, while the dialog is still open, and compared after it
  // has closed.
  inst.ui().QueueDialog("Kvl Bin Number - MULTI", [&cells](ui::Dialog& d) {
    cells = d.At(KvlBinDialog::kGrid).cells;
    EXPECT_TRUE(d.At(KvlBinDialog::kGrid).readOnly);
    EXPECT_FALSE(d.At(ui::kIdCancel).visible);
    d.Press(ui::kIdOk);
  });
  EXPECT_TRUE(ShowKvlBins(1));
  ASSERT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"01", "2"}));
  EXPECT_EQ(cells[14], (std::vector<std::string>{"15", "0"}));
  // The stored 1 and 1 are replaced by the row's quantity of 10 split into 5 and 5, although no
  // bin was edited.
  EXPECT_EQ(BinsOf(Records()[0]), (Bins{{2, 5}, {5, 5}})) << "stored with the quantity split";

  // Escape stores nothing.
  NsBinWriteData2({Record(1, "MULTI", {{2, 1}, {5, 1}})});
  inst.ui().QueueDialog("Kvl Bin Number - MULTI", [](ui::Dialog& d) { d.Press(ui::kIdCancel); });
  EXPECT_TRUE(ShowKvlBins(1));
  EXPECT_EQ(BinsOf(Records()[0]), (Bins{{2, 1}, {5, 1}}));
}

// Three rows share a name apart from case, which makes three pairs and three questions. The fourth
// row is left out because all 5 of its parts are nested.
TEST_F(KvlBins, DuplicateFileNamesAskForEachPair) {
  Row(0, "SAME");
  Row(1, "same");
  Row(2, "SAME");
  Row(3, "SAME", 5, 5);  // nothing left to nest
  inst.ui().QueueAnswer(ui::Answer::kYes);
  inst.ui().QueueAnswer(ui::Answer::kYes);
  inst.ui().QueueAnswer(ui::Answer::kYes);
  EXPECT_TRUE(WarnDuplicateKvlNames());
  EXPECT_EQ(inst.ui().messages.size(), 3u);
  inst.ui().Clear();
  // The first No ends the check, so the other two pairs are not asked about.
  inst.ui().QueueAnswer(ui::Answer::kNo);
  EXPECT_FALSE(WarnDuplicateKvlNames());
  EXPECT_EQ(inst.ui().messages.size(), 1u);
}

}  // namespace
}  // namespace talmiro::unload
