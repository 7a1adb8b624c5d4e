#include "tools/common_line_patterns.h"

#include <cmath>

#include "base/ascii.h"
#include "base/format.h"
#include "config/mode_predicates.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "platform/file_system.h"
#include "records/nest_config.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"
#include "tools/hwt_growth_file.h"
#include "tools/klp_calls.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

constexpr const char* kUnnamedIndexText = "Pat_id[i].Pid < 0 || id > 32";

std::string KlpPathOf(const entry::PartEntry& row) { return row.filePath + ".KLP"; }

bool KlpReadable(const entry::PartEntry& row) { return !row.filePath.empty() && platform::IsReadable(KlpPathOf(row)); }

void Show(const std::string& text) { ui::CurrentUi().Message(text); }

void NormalizeCommonLine(entry::PartsTable& table) {
  for (int i = 0; i < table.count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    if (row.commonLine() == 'Y' || row.commonLine() == 'N') row.set_commonLine(0);
  }
}

// Compares one growth value; false after the message.
bool SameGrowth(const entry::PartEntry& row, const char* axis, double partValue, int32_t stored,
                const HwtGrowthRecord& record) {
  if (GrowthThousandths(partValue) == stored) return true;
  Show(Format("Inconsistent HWT growth compensation value between part and blank sheet. \nPart file name: %s "
              "\n    Growth %s value = %g \nTarget material type: %s, thickness: %g \n    Growth %s value = %g",
              row.filePath.c_str(), axis, partValue, record.material().c_str(), record.thickness() / 1000.0, axis,
              stored / 1000.0));
  return false;
}

bool SameGrowths(const entry::PartEntry& row, const suite::HwtPartInfo& info, const HwtGrowthRecord& record) {
  return SameGrowth(row, "X", info.growthX(), record.growthX(), record) &&
         SameGrowth(row, "Y", info.growthY(), record.growthY(), record);
}

}  // namespace

const std::array<const char*, 8>& PatternNames() {
  static const std::array<const char*, 8> names = {"X_shift",  "Y_shift",          "XY_shift",
                                                   "X_mirror", "X_mirror Y_shift", "Y_mirror",
                                                   "Y_mirror X_shift", "X_mirror Y_mirror"};
  return names;
}

int PatternIndexOfName(std::string_view name) {
  for (size_t i = 0; i < PatternNames().size(); ++i)
    if (EqualsNoCase(name, PatternNames()[i])) return static_cast<int>(i) + 1;
  return 0;
}

int PatternNameOfIndex(int index, std::string& name) {
  name = index >= 1 && index <= 8 ? PatternNames()[static_cast<size_t>(index - 1)] : "N";
  return 1;
}

bool ReadPatternIndexes(std::string_view klpPath, std::vector<int>& indexes) {
  indexes.clear();
  suite::HwtPatternEntries entries{};
  int count = 0;
  if (KlpGetHwtPatternID(klpPath, entries, count) != 0) return false;
  if (count < 0 || count > suite::kHwtPatternCapacity) return false;
  for (int i = 0; i < count; ++i) {
    const int index = entries[static_cast<size_t>(i)][0];
    if (index < 1 || index > 8) {
      Show(kUnnamedIndexText);
      continue;
    }
    indexes.push_back(index);
  }
  return true;
}

int GetPatternList(const entry::PartEntry& row, std::string& list, int& count) {
  list.clear();
  std::vector<int> indexes;
  if (KlpReadable(row) && ReadPatternIndexes(KlpPathOf(row), indexes) && !indexes.empty()) {
    list = "N";
    for (const int index : indexes) list += std::string("|") + PatternNames()[static_cast<size_t>(index - 1)];
    count = static_cast<int>(indexes.size());
    return count;
  }
  list = "N";
  count = 1;
  return 1;
}

int GetPatternList(int index, std::string& list, int& count) {
  entry::PartsEntry& parts = entry::Parts();
  if (index < 0 || index >= entry::kPartsCapacity) {
    list = "N";
    count = 1;
    return 1;
  }
  return GetPatternList(parts.row(index), list, count);
}

int HasPattern(const entry::PartEntry& row, int patternIndex) {
  if (!config::IsHwtMode() || patternIndex == 0) return 1;
  std::vector<int> indexes;
  if (!KlpReadable(row) || !ReadPatternIndexes(KlpPathOf(row), indexes)) return 0;
  for (const int index : indexes)
    if (index == patternIndex) return 1;
  return 0;
}

int32_t GrowthThousandths(double millimetres) {
  const double v = millimetres * 1000.0;
  return static_cast<int32_t>(v >= 0 ? std::floor(v + 1e-6) : -std::floor(-v + 1e-6));
}

int CheckGrowthCompensation() {
  entry::PartsEntry& parts = entry::Parts();
  entry::PartsTable& regular = parts.regularTable();
  entry::PartsTable& filler = parts.fillerTableAnywhere();
  const bool hwt = config::IsHwtMode();
  if (hwt) {
    NormalizeCommonLine(regular);
    NormalizeCommonLine(filler);
  }
  if (!hwt || (config::Configuration().hwtOff() & 1) != 0) return 1;
  if (regular.count < 1) return 1;

  const entry::PartEntry& first = regular.rows[0];
  std::vector<HwtGrowthRecord> records;
  std::string error;
  if (!NsRead_NSTHWT(config::Folders().dataFiles.nstHwt, records, error)) {
    suite::disp_error(error);
    suite::Latch().Flush();
    return 0;
  }
  const std::optional<HwtGrowthRecord> found = FindHwtGrowth(records, first.material(), first.thickness());
  if (!found) {
    Show(Format("No preset HWT growth compensation value is found for the target material type and thickness. "
                "\nPlease register growth compensation value at the HWT page of Nesting Configuration. \n    "
                "Material type: %s \n    Thickness: %g ",
                first.material().c_str(), first.thickness() / 1000.0));
    return 0;
  }

  for (int i = 0; i < regular.count; ++i) {
    const entry::PartEntry& row = regular.rows[static_cast<size_t>(i)];
    if (row.nested() >= row.quantity() || row.commonLine() == 0 || !KlpReadable(row)) continue;
    suite::HwtPartInfo info;
    if (KlpGetHwtPartInfo(KlpPathOf(row), info) != 0) return 0;
    if (!HasPattern(row, row.commonLine())) {
      Show(Format("HWT common line condition value is not found in KLP file. \nNo. %03d", i + 1));
      return 0;
    }
    if (!SameGrowths(row, info, *found)) return 0;
  }
  if (config::Configuration().fillerInUse() != 0) {
    for (int i = 0; i < filler.count; ++i) {
      const entry::PartEntry& row = filler.rows[static_cast<size_t>(i)];
      if (row.nested() >= row.quantity() || !KlpReadable(row)) continue;
      suite::HwtPartInfo info;
      if (KlpGetHwtPartInfo(KlpPathOf(row), info) != 0 || !SameGrowths(row, info, *found)) return 0;
    }
  }
  return 1;
}

int ExtractPatternGmt(std::string_view klpPath, int patternIndex, std::string_view outputPath) {
  return KlpGetHwtPatternGMT(klpPath, patternIndex, outputPath) == 0 ? 1 : 0;
}

}  // namespace talmiro::tools
