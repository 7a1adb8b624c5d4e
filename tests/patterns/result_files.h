// Test support: the engine's result files written into a test installation's data folder.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "patterns/nesting_results.h"
#include "support/test_installation.h"

namespace talmiro::testing {

inline std::string DataHost(const TestInstallation& inst) { return inst.driveC() + "/zelta/fms/data/"; }
inline std::string TempHost(const TestInstallation& inst) { return inst.driveC() + "/zelta/fms/temp/"; }

// Writes the value low byte first whatever the host's byte order: 1200 is 0x4B0 and gives the
// bytes B0 04 00 00. The cast to unsigned comes before the shift so that a negative value is
// shifted as its bit pattern.
inline std::string Int32Bytes(int32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return out;
}

// A count and the records' bytes; `count` defaults to the number of records.
template <typename Record>
std::string EngineFile(const std::vector<Record>& records, std::optional<int32_t> count = std::nullopt) {
  // An explicit count goes into the header unchecked, so a test can build a file whose header
  // disagrees with the records that follow it. An empty list without one gives the four zero bytes
  // alone.
  std::string bytes = Int32Bytes(count.value_or(static_cast<int32_t>(records.size())));
  for (const Record& r : records) bytes.append(reinterpret_cast<const char*>(r.data()), Record::kSize);
  return bytes;
}

// The fields without a parameter are set to the same values in each record, so records differ by
// name, sheets, sizes, ratio and selection.
inline patterns::PatternRecord Pattern(const char* name, int32_t sheets, int32_t sizeX, int32_t sizeY,
                                       int32_t ratio, uint8_t selected = 1) {
  patterns::PatternRecord p;
  p.set_patternName(name);
  p.set_material("SPCC");
  p.set_thickness(1200);
  p.set_sheets(sheets);
  p.set_sizeX(sizeX);
  p.set_sizeY(sizeY);
  p.set_trim(5000);
  p.set_ratio(ratio);
  p.set_shelf(3);
  p.set_selected(selected);
  return p;
}

inline void WritePatterns(const TestInstallation& inst, const std::vector<patterns::PatternRecord>& list) {
  WriteHostFile(DataHost(inst) + "NSTPTRN.DAT", EngineFile(list));
}

inline void WriteRealOutput(const TestInstallation& inst, const std::string& text) {
  WriteHostFile(TempHost(inst) + "RealOutput.dat", text);
}

inline std::string ReadRealOutputFile(const TestInstallation& inst) {
  return ReadHostFile(TempHost(inst) + "RealOutput.dat");
}

}  // namespace talmiro::testing
