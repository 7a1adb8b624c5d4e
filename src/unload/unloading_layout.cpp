/*
 * Prepares the regular parts for the layout application, and turns the layout it leaves into bins
 * for the parts list. UnloadingLayout writes the list files and starts the application; for the
 * KVL unloader it first spreads the remaining quantities over the existing layout.
 * NsBinMakeFromLayout works the other way, collecting the layout records per order number and
 * setting each row's bin. Order numbers are row positions counted from 1, so rows must not be
 * reordered between the two. The layout and parts records are shared through KelpLayout and
 * KelpParts.
 */
#include "unload/unloading_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "entry/parts_entry.h"
#include "platform/atomic_file.h"
#include "records/nest_config.h"
#include "run/engine_parts_file.h"
#include "run/nesting_command.h"
#include "run/run_controller.h"
#include "run/work_copies.h"
#include "run/work_copy_list.h"
#include "suite/mzr_param_lib.h"
#include "ui/ui.h"
#include "unload/kelp_files.h"
#include "unload/kvl_bin_dialog.h"
#include "unload/kvl_bins.h"

namespace talmiro::unload {
namespace {

constexpr int kCoNumberMax = 200;

void Show(const std::string& text) { ui::CurrentUi().Message(text); }

entry::PartsTable& Regular() { return entry::Parts().regularTable(); }

// Gives the part name after the last backslash in capitals, so C:\parts\a1.gem becomes A1.GEM; a
// path without a backslash is taken whole.
std::string PartsName(const std::string& path) {
  const size_t cut = path.rfind('\\');
  return ToUpperAscii(cut == std::string::npos ? path : path.substr(cut + 1));
}

int RemainingOf(const entry::PartEntry& row) {
  // Subtracted in 64 bits so that extreme values cannot overflow. A row nested beyond its
  // quantity, say 12 of 10, has 0 remaining rather than -2.
  const int64_t remaining = static_cast<int64_t>(row.quantity()) - row.nested();
  return static_cast<int>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

// A name ending with ':' and digits: the co number (-1 when there are too many digits to be
// one) and the name before the colon. False for any other name.
bool CoNumberOf(const std::string& name, std::string& cut, int& co) {
  const size_t colon = name.rfind(':');
  if (colon == std::string::npos || colon + 1 >= name.size()) return false;
  const std::string digits = name.substr(colon + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // At most four digits reach stoi, so it cannot overflow. "PLATE:12" gives PLATE and 12;
  // "PLATE:12345" gives -1 and still returns true, so that the callers treat it as a bad co number
  // and not as a plain name.
  co = digits.size() > 4 ? -1 : std::stoi(digits);
  cut = name.substr(0, colon);
  return true;
}

bool EndsWithColonDigit(const std::string& name) {
  return name.size() >= 2 && name[name.size() - 2] == ':' && std::isdigit(static_cast<unsigned char>(name.back()));
}

// The bins of one order number while the layout is read. Plain records fill entries from the front
// and binCount counts them; co-numbered records go to slot co - 1 and binCount is the highest co
// number.
struct Accumulator {
  int orderNumber = 0;
  std::string name;
  int binCount = 0;
  bool coFlag = false;
  std::array<std::pair<int16_t, int16_t>, kAccumulatorBins> entries{};  // bin, quantity
};

// Brings a value into the range 0 to kKvlQuantityMax before it is narrowed to 16 bits; it serves
// bin numbers as well as quantities.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, 0, static_cast<int>(kKvlQuantityMax))); }

// The work copies collected while the regular parts were prepared, each cut at its last '.'.
std::vector<std::string> CutCollected() {
  std::vector<std::string> paths = run::CollectedWorkCopies().paths();
  for (std::string& path : paths) {
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.resize(dot);
  }
  return paths;
}

bool WritePpreproList(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return platform::WriteWholeFile(PpreproListPath(), text.data(), text.size());
}

// The collection of work copies for the duration of the command.
class Collection {
 public:
  // Tied to the object's lifetime, so that the collecting ends on every return path of the
  // command.
  Collection() { run::CollectedWorkCopies().Begin(); }
  ~Collection() { run::CollectedWorkCopies().End(); }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;
};

}  // namespace

int UnloadingLayout(run::RunController& controller, const std::function<void()>& commitEdit,
                    const std::function<void()>& refill) {
  if (commitEdit) commitEdit();
  run::EnsureWorkFolders();
  if (!run::CheckPartsCount()) return 0;
  // The layout's order numbers are the rows' positions, and the nesting runs put the rows in
  // priority order before they use them: the rows are put in that order first.
  if (run::PartsDataOrder() && refill) refill();
  const std::string material = Regular().rows[0].material();
  if (material.empty() || material[0] == ' ') {
    Show("Material is blank ");
    return 0;
  }
  if (!WarnDuplicateKvlNames()) return 0;
  // Begun directly before the preparation, so that the list holds the work copies of these rows.
  Collection collection;
  if (!run::PrepareRegularParts()) return 0;
  const std::vector<std::string> gems = CutCollected();
  // The names are matched to rows by position from here on, so there must be exactly one for each
  // regular row.
  if (static_cast<int>(gems.size()) != Regular().count) {
    Show("Internal Error\nUnloadingLayout");
    return 0;
  }
  if (!WritePpreproList(gems)) {
    Show("File Open Error\npprepro.lst");
    return 0;
  }
  // Written and then read back, so that the records in memory agree with the new file.
  WriteKelpParts(gems);
  ReadKelpParts();
  int mode = kMzrLayoutMode;
  // Only this kind reuses the existing layout: its records get the new order numbers and
  // quantities before the application opens it.
  if (config::Configuration().unloaderKind() == 2) {
    NsUpdateKelpLayout(gems);
    mode = kKvlLayoutMode;
  }
  controller.StartApplication(mode);
  return 1;
}

int NsUpdateKelpLayout(const std::vector<std::string>& gemNames) {
  // Without a readable layout there is nothing to update, and no file is written.
  if (!ReadKelpLayout()) return 0;
  const entry::PartsTable& table = Regular();
  for (int p = 1; p <= table.count; ++p) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(p - 1)];
    const std::string gem = static_cast<size_t>(p) <= gemNames.size() ? gemNames[static_cast<size_t>(p - 1)] : "";
    Kvl_Modify_Layout(p, PartsName(row.filePath), ToUpperAscii(gem), RemainingOf(row));
  }
  return WriteKelpLayout();
}

// Gives the layout records of part p their new order number, quantity and work copy name. Plain
// records with the part's name share the remaining quantity, while each co-numbered record gets
// all of it. A record is marked for writing only when the row has a bin.
int Kvl_Modify_Layout(int p, const std::string& name, const std::string& gemName, int remaining) {
  std::vector<KelpLayoutRecord>& layout = KelpLayout();
  const entry::PartsTable& table = Regular();
  const bool hasBin = p >= 1 && p <= table.count && table.rows[static_cast<size_t>(p - 1)].bin() != 0;
  const auto take = [&](KelpLayoutRecord& record, int quantity) {
    record.orderNumber = p;
    record.quantity = quantity;
    record.gemName = gemName;
    record.write = hasBin;
  };
  int n = 0;
  for (const KelpLayoutRecord& record : layout) n += EqualsNoCase(record.partsName, name) ? 1 : 0;
  // A part laid out only with co numbers has no plain record to share the quantity over.
  if (n > 0) {
    const int q = remaining / n;
    const int r = remaining % n;
    int k = 0;
    for (KelpLayoutRecord& record : layout) {
      if (!EqualsNoCase(record.partsName, name)) continue;
      // The first r records take one more, so that the shares add up to the remaining quantity: 10
      // over 3 records gives 4, 3 and 3.
      take(record, k < r ? q + 1 : q);
      ++k;
    }
  }
  for (KelpLayoutRecord& record : layout) {
    std::string cut;
    int co = 0;
    if (!CoNumberOf(record.partsName, cut, co)) continue;
    if (co < 1 || co > kCoNumberMax) {
      // This runs once for each part, so a bad co number is reported only for the part whose name
      // it carries; the other calls pass over it.
      if (EqualsNoCase(cut, name)) {
        Show("Internal Error\nKELP_LAYOUT.DAT Co file name is incorrect");
        record.write = false;
      }
      continue;
    }
    if (EqualsNoCase(cut, name)) take(record, remaining);
  }
  return 1;
}

// Works in three passes: it collects the bins per order number, sets each row's bin, and writes
// bin records for the rows that have more than one.
int NsBinMakeFromLayout() {
  if (!ReadKelpLayout()) return 0;
  std::vector<KelpLayoutRecord>& layout = KelpLayout();
  for (size_t i = 0; i + 1 < layout.size(); ++i) {
    KelpLayoutRecord& a = layout[i];
    KelpLayoutRecord& b = layout[i + 1];
    // Puts the shorter name first when both records have the same order number, so "PLATE" moves
    // ahead of "PLATE:1". The record moved back is compared again in the next step and can pass
    // several shorter names.
    if (a.orderNumber == b.orderNumber && EndsWithColonDigit(a.partsName) && b.partsName.size() < a.partsName.size() &&
        b.partsName.size() >= 5) {
      std::swap(a, b);
    }
  }
  entry::PartsTable& table = Regular();
  std::vector<Accumulator> accumulators(entry::kPartsCapacity);
  const auto knownPart = [](const std::string& name) {
    return std::any_of(KelpParts().begin(), KelpParts().end(),
                       [&](const KelpPartRecord& part) { return EqualsNoCase(part.partsName, name); });
  };
  for (const KelpLayoutRecord& record : layout) {
    std::string name = record.partsName;
    int co = 0;
    std::string cut;
    // A name that is itself in the parts records is kept whole, even when it ends with a colon and
    // digits.
    const bool coNumbered = !knownPart(name) && CoNumberOf(name, cut, co);
    if (coNumbered) {
      if (co < 1 || co > kAccumulatorBins) {
        Show(co < 1 || co > kCoNumberMax ? "Internal Error\nKELP_LAYOUT.DAT Co file name is incorrect"
                                         : Format("Internal Error\nKELP_LAYOUT.DAT Co number above %d\n%s",
                                                  kAccumulatorBins, record.partsName.c_str()));
        continue;
      }
      name = cut;
    }
    // Order numbers start at 1; one without a row in the table is reported and its record skipped.
    const int index = record.orderNumber - 1;
    if (index < 0 || index > entry::kPartsCapacity || index >= table.count) {
      Show("Internal Error\nKELP_LAYOUT.DAT order_number data is incorrect");
      continue;
    }
    Accumulator& acc = accumulators[static_cast<size_t>(index)];
    // Only plain records need this test, as they are appended at binCount; the slot of a
    // co-numbered one was checked above.
    if (!coNumbered && acc.binCount >= kAccumulatorBins) {
      Show(Format("Internal Error\nKELP_LAYOUT.DAT more than %d bins\n%s", kAccumulatorBins, record.partsName.c_str()));
      continue;
    }
    acc.orderNumber = record.orderNumber;
    acc.name = name;
    if (coNumbered) {
      acc.coFlag = true;
      // Co numbers 1 and 4 alone give a count of 4, and slots 2 and 3 stay zero.
      acc.binCount = std::max(acc.binCount, co);
      auto& entry = acc.entries[static_cast<size_t>(co - 1)];
      // A bin other than 0 shows that the slot is taken. After the message the later record
      // replaces the earlier one.
      if (entry.first != 0) Show("Internal Error\nKELP_LAYOUT.DAT File Co Number is duplicate");
      entry = {Clamp16(record.bin), Clamp16(record.quantity)};
    } else {
      acc.coFlag = false;
      acc.entries[static_cast<size_t>(acc.binCount)] = {Clamp16(record.bin), Clamp16(record.quantity)};
      ++acc.binCount;
    }
  }
  for (int p = 0; p < table.count; ++p) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(p)];
    Accumulator& acc = accumulators[static_cast<size_t>(p)];
    row.set_bin(0);
    if (acc.binCount == 0) continue;
    // 98 and 99 stand for several bins, with and without co numbers. The real bins then go into a
    // separate record.
    row.set_bin(acc.coFlag ? 98 : 99);
    if (acc.binCount == 1) {
      // A single bin fits in the row itself. Setting the count to 0 keeps the part out of the
      // records built below.
      row.set_bin(acc.entries[0].first);
      acc.binCount = 0;
    }
  }
  std::vector<KvlBinRecord> records;
  for (const Accumulator& acc : accumulators) {
    if (acc.binCount == 0) continue;
    KvlBinRecord record;
    record.set_orderNumber(static_cast<int16_t>(acc.orderNumber));
    record.set_fileName(acc.name);
    record.set_binCount(static_cast<int16_t>(acc.binCount));
    for (int k = 0; k < acc.binCount; ++k) {
      record.set_bin(k, acc.entries[static_cast<size_t>(k)].first);
      record.set_quantity(k, acc.entries[static_cast<size_t>(k)].second);
    }
    records.push_back(record);
  }
  // Called with an empty list too, whereas NsBinMakeData follows only when there are records.
  NsBinWriteData2(records);
  if (!records.empty()) NsBinMakeData();
  // The bins are the parts list's now; the engine parts file keeps them for the next start.
  run::WriteEngineParts(0);
  return 1;
}

void MzrParameters(const std::function<void()>& commitEdit) {
  if (commitEdit) commitEdit();
  // The first argument is 0 for unit 'E' and 1 for any other unit.
  suite::MzrParam().MZR_Param(config::Machine().machine.unit() != 'E' ? 1 : 0, 1);
}

}  // namespace talmiro::unload
