#include "standins/klp_lib.h"

#include <algorithm>

#include "config/nesting_mode.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "records/tool_data_header.h"
#include "suite/klp_file.h"
#include "tools/source_file.h"

namespace talmiro::suite {
namespace {

constexpr int kFailed = -1;
constexpr size_t kToolSize = 64;
constexpr size_t kUsedToolsOffset = tools::kUsedToolsOffset;

// The part program's tool data file beside the KLP file.
std::string ToolDataOf(std::string_view klpPath) {
  std::string base(klpPath);
  const size_t dot = base.rfind('.');
  const size_t slash = base.find_last_of("\\:");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
  return base + config::Extensions().geometryDot;
}

bool ReadAll(std::string_view path, std::string& bytes) {
  const std::optional<int64_t> size = platform::FileSize(path);
  platform::File file = platform::File::Open(path, "rb");
  if (!file || !size || *size < 0) return false;
  bytes.resize(static_cast<size_t>(*size));
  return (bytes.empty() || file.ReadExact(bytes.data(), bytes.size())) && file.Close();
}

}  // namespace

int StandInKlpLib::GetHwtPatternID(std::string_view klpPath, HwtPatternEntries& entries, int& count) {
  count = 0;
  KlpFile file;
  std::string error;
  if (!ReadKlpFile(klpPath, file, error)) return kFailed;
  for (const KlpPattern& p : file.patterns) entries[static_cast<size_t>(count++)] = p.entry;
  return 0;
}

int StandInKlpLib::GetHwtPartInfo(std::string_view klpPath, HwtPartInfo& info) {
  KlpFile file;
  std::string error;
  if (!ReadKlpFile(klpPath, file, error)) return kFailed;
  info.Clear();
  info.set_growthX(file.growthX);
  info.set_growthY(file.growthY);
  return 0;
}

int StandInKlpLib::GetHwtPatternSRC(std::string_view klpPath, const HwtSourceRequest& request,
                                    std::string_view klsPath) {
  KlpFile file;
  std::string error;
  if (!ReadKlpFile(klpPath, file, error)) return kFailed;
  const KlpPattern* pattern = file.Find(request[0]);
  if (!pattern) return kFailed;
  // The request lays the counts out by the pattern's axes; their products are the group's.
  const auto xCount = static_cast<int16_t>(std::clamp(request[3] * request[5], 0, 999));
  const auto yCount = static_cast<int16_t>(std::clamp(request[4] * request[6], 0, 999));
  tools::SourceFile source;
  source.header[0] = static_cast<uint8_t>(request[0]);
  for (const int32_t tool : pattern->tools) {
    tools::SourceRecord record = tools::MakeSourceRecord(
        {{tools::kToolItemCode, static_cast<int16_t>(tool & 0xffff), static_cast<int16_t>((tool >> 16) & 0xffff)},
         {kGroupItemCode, xCount, yCount}});
    source.records.push_back(std::move(record));
  }
  return tools::WriteSourceFile(klsPath, source) ? 0 : kFailed;
}

int StandInKlpLib::GetHwtPatternGMT(std::string_view klpPath, int patternIndex, std::string_view gmtPath) {
  KlpFile file;
  std::string error;
  if (!ReadKlpFile(klpPath, file, error)) return kFailed;
  const KlpPattern* pattern = file.Find(patternIndex);
  std::string bytes;
  if (!pattern || !ReadAll(ToolDataOf(klpPath), bytes) || bytes.size() < kUsedToolsOffset) return kFailed;
  tools::ToolDataHeader header;
  header.Assign(bytes.data());
  const int count = std::max<int>(header.usedToolCount(), 0);
  std::string out = bytes.substr(0, kUsedToolsOffset);
  int kept = 0;
  for (int i = 0; i < count && kUsedToolsOffset + (static_cast<size_t>(i) + 1) * kToolSize <= bytes.size(); ++i) {
    const std::string tool = bytes.substr(kUsedToolsOffset + static_cast<size_t>(i) * kToolSize, kToolSize);
    const int16_t station = static_cast<int16_t>(static_cast<uint8_t>(tool[0]) | (static_cast<uint8_t>(tool[1]) << 8));
    if (!pattern->tools.empty() &&
        std::find(pattern->tools.begin(), pattern->tools.end(), station) == pattern->tools.end()) {
      continue;
    }
    out += tool;
    ++kept;
  }
  header.set_usedToolCount(static_cast<int16_t>(kept));
  header.set_extraCount(0);
  out.replace(0, tools::kToolDataHeaderSize, reinterpret_cast<const char*>(header.data()), tools::kToolDataHeaderSize);
  return platform::WriteWholeFile(gmtPath, out.data(), out.size()) ? 0 : kFailed;
}

}  // namespace talmiro::suite
