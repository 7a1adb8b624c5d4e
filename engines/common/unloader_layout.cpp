/*
 * Works out which unloader bin holds how many pieces of each part and writes the result as layout
 * records. RunUnloaderLayout reads the part list and PPREPRO.LST, pairs them by position, adds the
 * sizes from the tool data headers and hands everything to ComputeUnloaderLayout, which works on
 * its arguments alone. Bins are given out lowest free number first, and a bin once taken is closed
 * to the parts after it. The list order therefore decides who goes without when the bins run out.
 */
#include "common/unloader_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/ascii.h"
#include "common/engine_context.h"
#include "config/nesting_mode.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/tool_data_header.h"
#include "tools/tool_data_file.h"

namespace talmiro::engines {
namespace {

// Success is 1 and not 0, so a caller must not test this exit status the usual way.
constexpr int kLayoutOk = 1;
constexpr int kLayoutFailed = 2;

// Pieces of a part on one bin place, in its better orientation; 0 when it does not fit one.
int PiecesPerBin(double w, double d) {
  // Without this a size of 0 would be a division by zero below; a part of unknown size counts as
  // one stack per bin.
  if (w <= 0 || d <= 0) return kStackPieces;
  const auto fit = [](double a, double b) {
    return static_cast<int>(std::floor(kBinWidthMm / a)) * static_cast<int>(std::floor(kBinDepthMm / b));
  };
  // For 400 x 300 the first orientation gives 2 * 2 = 4 stacks and the turned one 3 * 1 = 3, so
  // the bin holds 4 * 5 = 20 pieces.
  return std::max(fit(w, d), fit(d, w)) * kStackPieces;
}

// Bin places a part larger than one place spans.
int PlacesSpanned(double w, double d) {
  // The longer side is laid along the bin width: 1500 x 700 spans 2 places across and 2 deep, so
  // 4.
  const int across = static_cast<int>(std::ceil(std::max(w, d) / kBinWidthMm));
  const int deep = static_cast<int>(std::ceil(std::min(w, d) / kBinDepthMm));
  // A part that fits a bin in neither orientation already gives 2 or more; the limit matters only
  // for smaller input.
  return std::max(across * deep, 2);
}

// Bins count from 1, five to a row: bin 7 has index 6, so x is 1 * 1000 and y is 1 * 600. The y
// term needs the integer division.
unload::KelpLayoutRecord At(const unload::KelpPartRecord& part, const std::string& name, int bin, int quantity) {
  unload::KelpLayoutRecord r;
  r.orderNumber = part.orderNumber;
  r.partsName = name;
  r.gemName = part.gemName;
  r.fillerFlag = 0;
  r.quantity = quantity;
  r.x = ((bin - 1) % 5) * kBinWidthMm;
  r.y = ((bin - 1) / 5) * kBinDepthMm;
  r.bin = bin;
  r.write = true;
  return r;
}

// The base name of a layout record (without a co number).
std::string BaseName(const std::string& name) {
  // The last colon counts, so "A:B:2" gives "A:B".
  const size_t colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(0, colon);
}

// Blank lines are dropped, so an empty line at the end does not upset the caller's comparison of
// the counts.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  platform::File file = platform::File::Open(path, "r");
  if (!file) return false;
  std::string line;
  while (file.GetLine(line, unload::kKelpLineMax + 2)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return true;
}

}  // namespace

std::vector<unload::KelpLayoutRecord> ComputeUnloaderLayout(const std::vector<LayoutPart>& parts, bool kvl,
                                                            const std::vector<unload::KelpLayoutRecord>& kept) {
  std::vector<unload::KelpLayoutRecord> layout;
  // Indexed by the bin number itself; element 0 stays unused.
  std::array<bool, kUnloaderBins + 1> used{};
  for (unload::KelpLayoutRecord record : kept) {
    // The range test must come before the lookup because the bin number is the index. Of two kept
    // records on one bin the first wins.
    if (record.bin < 1 || record.bin > kUnloaderBins || used[static_cast<size_t>(record.bin)]) continue;
    used[static_cast<size_t>(record.bin)] = true;
    record.write = true;
    layout.push_back(record);
  }
  const auto laidOut = [&](const std::string& name) {
    // Searches the earlier layout and not the records made in this call, so a name that occurs
    // twice in the list gets bins for both entries.
    return std::any_of(kept.begin(), kept.end(),
                       [&](const unload::KelpLayoutRecord& r) { return EqualsNoCase(BaseName(r.partsName), name); });
  };
  const auto freeBins = [&] {
    std::vector<int> bins;
    for (int b = 1; b <= kUnloaderBins; ++b) {
      if (!used[static_cast<size_t>(b)]) bins.push_back(b);
    }
    return bins;
  };
  for (const LayoutPart& p : parts) {
    const unload::KelpPartRecord& part = p.part;
    if (part.quantity <= 0 || laidOut(part.partsName)) continue;
    // Collected anew for each part because the parts before it have taken bins.
    std::vector<int> bins = freeBins();
    const int perBin = PiecesPerBin(p.widthMm, p.depthMm);
    if (kvl && perBin == 0) {
      // One record per place it spans, all on neighbouring free bins or none.
      const int places = PlacesSpanned(p.widthMm, p.depthMm);
      // Checked before a bin is marked, so a part that is passed over leaves the bins to the parts
      // after it.
      if (places > static_cast<int>(bins.size()) || places > kUnloaderBins) continue;
      for (int co = 1; co <= places; ++co) {
        const int bin = bins[static_cast<size_t>(co - 1)];
        used[static_cast<size_t>(bin)] = true;
        // Each record carries the full quantity and not a share, so the quantities of one part's
        // co records must not be added up.
        layout.push_back(At(part, part.partsName + ":" + std::to_string(co), bin, part.quantity));
      }
      continue;
    }
    int left = part.quantity;
    // perBin is 0 here only without KVL. Taking 0 as it is would fill every free bin with records
    // of no pieces and never lower the rest.
    const int each = perBin > 0 ? perBin : kStackPieces;
    for (int bin : bins) {
      if (left <= 0) break;
      // With 12 pieces and 5 per bin the records hold 5, 5 and 2. Pieces left when the free bins
      // end get no record.
      const int quantity = std::min(left, each);
      used[static_cast<size_t>(bin)] = true;
      layout.push_back(At(part, part.partsName, bin, quantity));
      left -= quantity;
    }
  }
  return layout;
}

int RunUnloaderLayout(int argc, char** argv) {
  const auto context = EngineContext::Open("UL_Nester");
  if (!context) return kLayoutFailed;
  const bool kvl = argc > 2 && std::string_view(argv[2]) == "1";
  const bool again = argc > 3 && std::string_view(argv[3]) == "1";

  if (!unload::ReadKelpParts()) {
    context->Report("cannot read " + unload::KelpPartsPath());
    return kLayoutFailed;
  }
  std::vector<std::string> gems;
  if (!ReadLines(unload::PpreproListPath(), gems)) {
    context->Report(platform::RtlErrorText(unload::PpreproListPath()));
    return kLayoutFailed;
  }
  const std::vector<unload::KelpPartRecord>& kelpParts = unload::KelpParts();
  // The two files are matched by index alone, so unequal counts would give parts the sizes of
  // others.
  if (gems.size() != kelpParts.size()) {
    context->Report("PPREPRO.LST and KELP_PARTS.DAT do not list the same parts");
    return kLayoutFailed;
  }
  std::vector<LayoutPart> parts;
  for (size_t i = 0; i < kelpParts.size(); ++i) {
    LayoutPart p;
    p.part = kelpParts[i];
    const std::string toolData = gems[i] + config::Extensions().geometryDot;
    tools::ToolDataHeader header;
    if (!tools::ReadToolDataHeader(toolData, header)) {
      context->Report("cannot read the part size from " + toolData);
      return kLayoutFailed;
    }
    // The header holds thousandths of a millimetre: 1250000 becomes 1250.0.
    p.widthMm = header.partSizeX() / 1000.0;
    p.depthMm = header.partSizeY() / 1000.0;
    parts.push_back(std::move(p));
  }
  std::vector<unload::KelpLayoutRecord> kept;
  // In all other cases kept stays empty and every part is laid out afresh.
  if (kvl && again) {
    if (!unload::ReadKelpLayout()) return kLayoutFailed;
    kept = unload::KelpLayout();
  }
  unload::KelpLayout() = ComputeUnloaderLayout(parts, kvl, kept);
  if (!unload::WriteKelpLayout()) return kLayoutFailed;
  std::printf("UL_Nester: %zu records in %d bins for %zu parts\n", unload::KelpLayout().size(), kUnloaderBins,
              parts.size());
  std::fflush(stdout);
  return kLayoutOk;
}

}  // namespace talmiro::engines
