/*
 * Derives model and station facts from the raw fields of a machine record.
 */
#include "records/machine_records.h"

#include <cstring>

namespace talmiro::config {

// A leading blank gives an empty word, which isLaserModel() must rule out before back().
std::string _machine::modelWord() const {
  const std::string m = model();
  const size_t blank = m.find(' ');
  return blank == std::string::npos ? m : m.substr(0, blank);
}

bool _machine::isLaserModel() const {
  const std::string word = modelWord();
  return !word.empty() && word.back() == 'L';
}

int StationArrayLength(const _machine& machine) {
  // The four version bytes compared as text, as strncmp would.
  const char* version = reinterpret_cast<const char*>(machine.data() + 408);
  // Text order puts "10.0" below "2.00", so such a record gets 72 even with 80 stations.
  if (std::strncmp(version, "2.00", 4) < 0 || machine.stationCount() < kMinStationRecords) {
    return kMinStationRecords;
  }
  return machine.stationCount();
}

}  // namespace talmiro::config
