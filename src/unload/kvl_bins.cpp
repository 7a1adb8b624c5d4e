/*
 * Keeps the bin lists on disk in step with the regular parts table. An edit reads kvlbin2.dat
 * whole, changes the records in memory and writes the file whole; records are matched to parts by
 * file name without regard to case, and order numbers follow the table rows. The list being edited
 * passes through the shared KvlBinState: NsBinLoadData2 fills its bins and NsBinSaveData2 stores
 * them. kvlbin.dat is derived from kvlbin2.dat by NsBinMakeData, so it shows a change to the lists
 * after that call and not before.
 */
#include "unload/kvl_bins.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/format.h"
#include "config/mode_predicates.h"
#include "entry/parts_entry.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::unload {
namespace {

void Show(const std::string& text) { ui::CurrentUi().Message(text); }

void ReportWriteFailure(const std::string& path) { suite::disp_error(platform::RtlErrorText(path)); }

// The quantity split over the first n entries (n > 0): q = quantity / n for each, the first
// quantity % n entries one more. With `takeBins` the entries take currentBins' numbers.
void Split(KvlBinRecord& record, int n, int16_t quantity, bool takeBins) {
  // Ten pieces over 3 entries give q = 3 and r = 1, so 4, 3 and 3; two pieces over 3 give 1, 1 and
  // 0. The callers keep n within the 20 entries, as the loop does not check it.
  const KvlBinState& state = CurrentKvlBins();
  const int q = n > 0 ? quantity / n : 0;
  const int r = n > 0 ? quantity % n : 0;
  for (int k = 0; k < n; ++k) {
    if (takeBins) record.set_bin(k, state.currentBins[static_cast<size_t>(k)]);
    record.set_quantity(k, static_cast<int16_t>(k < r ? q + 1 : q));
    record.set_reserved(k, 0);
  }
  // The tail is zeroed so that a shortened list keeps no old bins: NsBinLoadData2 reads up to the
  // first bin that is not above 0 and does not look at binCount.
  for (int k = std::max(n, 0); k < kKvlBinEntries; ++k) record.ClearEntry(k);
}

int UsedCurrentBins() {
  // Counts positive numbers wherever they stand, while Split takes the first n, so the bins must
  // be filled from the front without gaps.
  int n = 0;
  for (int16_t bin : CurrentKvlBins().currentBins) n += bin > 0 ? 1 : 0;
  return n;
}

// The regular parts' file names in table order; an empty name for a path without one.
std::vector<std::string> RegularFileNames() {
  const entry::PartsTable& table = entry::Parts().regularTable();
  std::vector<std::string> names(static_cast<size_t>(table.count));
  for (int i = 0; i < table.count; ++i) KvlFileName(table.rows[static_cast<size_t>(i)].filePath, names[static_cast<size_t>(i)]);
  return names;
}

void ReportBadPath(const std::string& path) { Show(Format("Internal Error !\nInitialKvlBin\n%s", path.c_str())); }

// The position (from 1) of `name` among `names`; rows without a name are skipped and the first
// of them reported once through `reported`.
int FindIn(const std::vector<std::string>& names, std::string_view name, bool& reported) {
  const entry::PartsTable& table = entry::Parts().regularTable();
  // The index into `names` is also the table row, so `names` must come from RegularFileNames with
  // the table unchanged since. The first match wins when two parts share a name.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) {
      if (!reported) ReportBadPath(table.rows[i].filePath);
      reported = true;
      continue;
    }
    if (EqualsNoCase(names[i], name)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The records of parts still in the list, renumbered; the others are dropped.
std::vector<KvlBinRecord> Packed(const std::vector<KvlBinRecord>& records) {
  const std::vector<std::string> names = RegularFileNames();
  bool reported = false;
  std::vector<KvlBinRecord> kept;
  for (KvlBinRecord record : records) {
    const int position = FindIn(names, record.fileName(), reported);
    if (position <= 0) continue;
    const int n = std::clamp<int>(record.binCount(), 0, kKvlBinEntries);
    for (int k = 0; k < n; ++k) record.set_reserved(k, 0);
    // With the part in row 3 gone, the record of the part that was in row 4 gets order number 3.
    // The records keep their order in the file.
    record.set_orderNumber(static_cast<int16_t>(position));
    kept.push_back(record);
  }
  return kept;
}

}  // namespace

KvlBinState& CurrentKvlBins() {
  static KvlBinState state;
  return state;
}

bool KvlFileName(std::string_view path, std::string& name) {
  size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) cut = path.rfind(':');
  if (cut == std::string_view::npos) {
    name.clear();
    return false;
  }
  // C:\PARTS\A.CNC and C:A.CNC both give A.CNC. A path that ends in a backslash gives true with an
  // empty name, so RegularFileNames and its users go by the empty name, not the result.
  name = std::string(path.substr(cut + 1));
  return true;
}

int16_t KvlRemaining(int32_t quantity, int32_t nested) {
  // The subtraction runs in 64 bits so it cannot overflow, and clamping comes before the
  // narrowing: 40000 - 100 gives 32767, 5 - 8 gives 0.
  const int64_t remaining = static_cast<int64_t>(quantity) - nested;
  return static_cast<int16_t>(std::clamp<int64_t>(remaining, 0, kKvlQuantityMax));
}

void NsBinInitFiles() {
  if (!platform::Exists(KvlBin2Path())) NsBinClearData2();
  if (!platform::Exists(KvlBinPath())) NsBinClearData();
}

void NsBinClearData() {
  if (!config::IsKvlMode()) return;
  if (!WriteKvlBin(KvlBinPath(), {})) ReportWriteFailure(KvlBinPath());
}

void NsBinClearData2() {
  if (!WriteKvlBin2(KvlBin2Path(), {})) ReportWriteFailure(KvlBin2Path());
}

void NsBinWriteData2(const std::vector<KvlBinRecord>& records) {
  if (!WriteKvlBin2(KvlBin2Path(), records)) ReportWriteFailure(KvlBin2Path());
}

int NsBinLoadData2(std::string_view fileName) {
  const BinFileContent<KvlBinRecord> content = ReadKvlBin2(KvlBin2Path());
  if (!content.opened) {
    suite::disp_error("NsBinLoadData2 - open BIN data file error");
    return 0;
  }
  KvlBinState& state = CurrentKvlBins();
  // Cleared after the file was read, so a failed read leaves the earlier bins, while a part
  // without a record ends with 20 zeros and still returns 1.
  state.currentBins.fill(0);
  for (const KvlBinRecord& record : content.records) {
    if (!EqualsNoCase(record.fileName(), fileName)) continue;
    for (int k = 0; k < kKvlBinEntries && record.bin(k) > 0; ++k) state.currentBins[static_cast<size_t>(k)] = record.bin(k);
    break;
  }
  return 1;
}

int NsBinSaveData2(std::string_view fileName, int16_t orderNumber, int quantity, bool keepBins) {
  BinFileContent<KvlBinRecord> content = ReadKvlBin2(KvlBin2Path());
  if (!content.opened) {
    // A missing file is created empty and the part stored in it.
    NsBinInitFiles();
    content = ReadKvlBin2(KvlBin2Path());
    if (!content.opened) return 0;
  }
  const int16_t pieces = static_cast<int16_t>(std::clamp(quantity, 0, static_cast<int>(kKvlQuantityMax)));
  std::vector<KvlBinRecord>& records = content.records;
  auto found = std::find_if(records.begin(), records.end(),
                            [&](const KvlBinRecord& r) { return EqualsNoCase(r.fileName(), fileName); });
  if (found == records.end()) {
    // With no record there is nothing to refresh, which counts as success and leaves the file
    // unwritten.
    if (keepBins) return 1;
    if (records.size() >= static_cast<size_t>(kKvlRecordsMax)) return 0;
    KvlBinRecord record;
    record.set_fileName(fileName);
    records.push_back(record);
    // push_back may move the records, so the iterator is taken again.
    found = records.end() - 1;
  }
  const int n = keepBins ? std::clamp<int>(found->binCount(), 0, kKvlBinEntries) : UsedCurrentBins();
  found->set_orderNumber(orderNumber);
  found->set_binCount(static_cast<int16_t>(n));
  Split(*found, n, pieces, !keepBins);
  return WriteKvlBin2(KvlBin2Path(), records) ? 1 : 0;
}

int NsBinFindPart(std::string_view fileName) {
  bool reported = false;
  return FindIn(RegularFileNames(), fileName, reported);
}

void NsBinPackData2() {
  const BinFileContent<KvlBinRecord> content = ReadKvlBin2(KvlBin2Path());
  // Stopping here matters: packing the empty list of a failed read would overwrite the file with
  // no records.
  if (!content.opened) return;
  if (!WriteKvlBin2(KvlBin2Path(), Packed(content.records))) ReportWriteFailure(KvlBin2Path());
}

int NsBinUpdateAll() {
  BinFileContent<KvlBinRecord> content = ReadKvlBin2(KvlBin2Path());
  if (!content.opened) {
    Show("Error : can not save KVLBIN2.DAT");
    return 1;
  }
  const entry::PartsTable& table = entry::Parts().regularTable();
  const std::vector<std::string> names = RegularFileNames();
  bool reported = false;
  for (int p = 1; p <= table.count; ++p) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(p - 1)];
    const std::string& name = names[static_cast<size_t>(p - 1)];
    if (name.empty()) {
      if (!reported) ReportBadPath(row.filePath);
      reported = true;
      continue;
    }
    // The shared state follows the row in hand and after the loop keeps the values of the last row
    // with a file name.
    CurrentKvlBins().currentOrder = static_cast<int16_t>(p);
    CurrentKvlBins().currentQuantity = KvlRemaining(row.quantity(), row.nested());
    for (KvlBinRecord& record : content.records) {
      if (!EqualsNoCase(record.fileName(), name)) continue;
      const int n = std::clamp<int>(record.binCount(), 0, kKvlBinEntries);
      record.set_orderNumber(static_cast<int16_t>(p));
      record.set_binCount(static_cast<int16_t>(n));
      // The bins stay as recorded and just the pieces are spread again: 20 ordered and 9 nested
      // leave 11, so two bins get 6 and 5.
      Split(record, n, CurrentKvlBins().currentQuantity, false);
      break;
    }
  }
  if (!WriteKvlBin2(KvlBin2Path(), Packed(content.records))) Show("Error : can not save KVLBIN2.DAT");
  return 1;
}

int NsBinMakeData() {
  const BinFileContent<KvlBinRecord> content = ReadKvlBin2(KvlBin2Path());
  if (!content.opened) return 1;
  std::vector<KvlEngineRecord> engine;
  engine.reserve(content.records.size());
  for (const KvlBinRecord& record : content.records) engine.push_back(KvlEngineRecord::From(record));
  if (!WriteKvlBin(KvlBinPath(), engine)) ReportWriteFailure(KvlBinPath());
  return 1;
}

void NsBinWriteMulti(int multi) {
  if (!WriteMultiBin(MultiBinPath(), multi)) ReportWriteFailure(MultiBinPath());
}

}  // namespace talmiro::unload
