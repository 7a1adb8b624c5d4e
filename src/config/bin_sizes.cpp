/*
 * Turns one section of the bin size text file into BinSize records and then into list lines.
 * ListBinSizes picks the section by the machine's unit, NsReadBinSizes scans down to its header
 * and hands the lines below to ParseBinLine, which finds the numbers by column. Problems are shown
 * as they occur.
 */
#include "config/bin_sizes.h"

#include <cstdlib>

#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "entry/thickness.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::config {
namespace {

constexpr size_t kLineMax = 255;
constexpr size_t kXColumn = 3;
constexpr size_t kXMaxColumn = 14;
constexpr size_t kYColumn = 28;
constexpr size_t kYMaxColumn = 39;

// A short line gives an empty view here, where substr alone would throw.
std::string_view From(std::string_view line, size_t column) {
  return column < line.size() ? line.substr(column) : std::string_view();
}

int32_t Thousandths(std::string_view text) {
  return entry::ThicknessFromFileValue(entry::ReadDecimal(text));
}

// The largest value of a range: the number after the first '-' of the range's span, or the
// number at the fixed column. The X range ends where the Y range begins, so that a '-' of the
// Y range is never taken for the X range's.
int32_t RangeEnd(std::string_view line, size_t from, size_t to, size_t fixedColumn) {
  // For "100.00 - 300.00" the value is read from the text after the dash, " 300.00". The Y range
  // passes npos as its end, and npos minus 28 still lies beyond the line, so its span runs to the
  // end.
  const std::string_view span = From(line, from).substr(0, to - from);
  const size_t dash = span.find('-');
  if (dash != std::string_view::npos) return Thousandths(span.substr(dash + 1));
  return Thousandths(From(line, fixedColumn));
}

int LeadingInteger(std::string_view line) {
  const std::string text(line.substr(0, 32));
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

bool ParseBinLine(std::string_view line, BinSize& bin) {
  // Tested before anything is stored, so a rejected line leaves the bin untouched.
  const int number = LeadingInteger(line);
  if (number == 0) return false;
  bin.number = number;
  bin.minX = Thousandths(From(line, kXColumn));
  bin.maxX = RangeEnd(line, kXColumn, kYColumn, kXMaxColumn);
  bin.minY = Thousandths(From(line, kYColumn));
  bin.maxY = RangeEnd(line, kYColumn, std::string_view::npos, kYMaxColumn);
  return true;
}

int NsReadBinSizes(std::string_view path, std::string_view header,
                   std::array<BinSize, kMaxBins>& bins) {
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  int count = 0;
  bool inSection = false;
  std::string line;
  while (file.GetLine(line, kLineMax + 1)) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!inSection) {
      // The header line itself is never parsed as a bin. Lines beginning with '*' above it are
      // passed over, because the test for the section's end runs only inside the section.
      inSection = line.starts_with(header);
      continue;
    }
    if (line.starts_with('*')) break;
    BinSize bin;
    if (!ParseBinLine(line, bin)) continue;
    // Checked before the store, so nothing is written past the array. The first 30 bins stay valid
    // and 30 is returned; a line without a bin number does not trigger the message.
    if (count == static_cast<int>(kMaxBins)) {
      suite::disp_error("Overflow bin data");
      break;
    }
    bins[static_cast<size_t>(count++)] = bin;
  }
  // The loop also ends on a read error, so this test tells it from the end of the file. Bins
  // stored by then remain in the array although -1 is returned.
  if (file.Error()) {
    suite::disp_error(platform::RtlErrorText(path));
    return -1;
  }
  return count;
}

const char* BinSectionHeader() {
  return Machine().machine.unit() == 'E' ? "*BIN NO INCH" : "*BIN NO MM";
}

int ListBinSizes(std::vector<std::string>& lines) {
  lines.clear();
  std::array<BinSize, kMaxBins> bins{};
  const int count = NsReadBinSizes(NsBinPath("NSTBLANK.CHC"), BinSectionHeader(), bins);
  // A count of -1 skips the loop, so a failed read returns 0 and an empty list.
  for (int i = 0; i < count; ++i) {
    const BinSize& b = bins[static_cast<size_t>(i)];
    lines.push_back(Format("%2d\t%6.2f  -\t%6.2f\t%6.2f  -\t%6.2f", b.number, b.minX / 1000.0,
                           b.maxX / 1000.0, b.minY / 1000.0, b.maxY / 1000.0));
  }
  return static_cast<int>(lines.size());
}

}  // namespace talmiro::config
