#include "batch/sch_file.h"

#include <algorithm>
#include <cerrno>

#include "base/ascii.h"
#include "config/file_utils.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::batch {
namespace {

constexpr size_t kPathMax = 255;

// Opens a schedule file and reads its header; false after the file's error text.
bool OpenWithHeader(std::string_view path, platform::File& file, SchHeader& header) {
  file = platform::File::Open(path, "rb");
  if (file) {
    if (file.ReadExact(header.data(), SchHeader::kSize)) return true;
    if (!file.Error()) errno = EIO;  // shorter than its header
  }
  const int error = errno;
  file.Close();
  errno = error;
  suite::disp_error(platform::RtlErrorText(path));
  return false;
}

bool Listed(const BatchTables& tables, std::string_view name) {
  return std::any_of(tables.berPatternErrors.begin(), tables.berPatternErrors.end(),
                     [name](const BerPatternError& e) { return EqualsNoCase(e.patternName, name); });
}

}  // namespace

std::string SchedulePath(const ResultPattern& pattern) {
  return config::NsJoinPath(pattern.folder, pattern.patternName) + ".SCH";
}

bool NsRead_NSTSCH(platform::File& file, SchPartRecord& record) {
  if (file.ReadExact(record.data(), SchPartRecord::kSize)) return true;
  if (!file.Error()) errno = EIO;
  suite::disp_error(platform::RtlErrorText("NsRead_NSTSCH"));
  return false;
}

bool NsClose_NSTSCH(platform::File& file) {
  if (file.Close()) return true;
  suite::disp_error(platform::RtlErrorText("NsClose_NSTSCH"));
  return false;
}

void ReadSchHeaders(int n, BatchTables& tables) {
  std::vector<ResultPattern>& patterns = tables.resultPatterns;
  const size_t wanted = std::min(static_cast<size_t>(std::max(n, 0)), patterns.size());
  size_t read = 0;
  for (; read < wanted; ++read) {
    ResultPattern& pattern = patterns[read];
    platform::File file;
    SchHeader header;
    if (!OpenWithHeader(SchedulePath(pattern), file, header)) break;
    pattern.marked = Listed(tables, pattern.patternName);
    pattern.sheetMaterial = header.material();
    pattern.sheetThickness = header.thickness() * 0.001;
    pattern.sheetX = header.sizeX() * 0.001;
    pattern.sheetY = header.sizeY() * 0.001;
    pattern.ratio = header.ratio() * 0.001;
    pattern.sheetCount = header.sheets();
    NsClose_NSTSCH(file);
  }
  patterns.resize(read);
}

int ReadSchParts(std::string_view path, BatchTables& tables) {
  tables.patternParts.clear();
  platform::File file;
  SchHeader header;
  if (!OpenWithHeader(path, file, header)) return 0;
  if (header.version() < kScheduleMinVersion) {
    file.Close();
    return -1;
  }
  const int count = std::min<int>(std::max<int>(header.partCount(), 0), kBatchTableCapacity);
  for (int i = 0; i < count; ++i) {
    SchPartRecord record;
    if (!NsRead_NSTSCH(file, record)) break;
    PatternPart part;
    part.partPath = record.path().substr(0, kPathMax);
    part.partNumber = record.partNumber();
    part.partQuantity = record.quantity();
    part.partX = record.sizeX() * 0.001;
    part.partY = record.sizeY() * 0.001;
    tables.patternParts.push_back(std::move(part));
  }
  NsClose_NSTSCH(file);
  return static_cast<int>(tables.patternParts.size());
}

}  // namespace talmiro::batch
