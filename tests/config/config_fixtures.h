// Small byte-exact machine, parameter and configuration files built from the records, for the
// configuration tests. Stations are numbered 1..n; the offset data is filled with one byte so
// that a reader that looks for it at the wrong offset is caught.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/machine_records.h"
#include "records/nest_config.h"
#include "support/test_installation.h"

namespace talmiro::testing {

inline config::_machine MakeMachine(std::string_view name, std::string_view model,
                                    std::string_view version, int16_t stationCount) {
  config::_machine m;
  m.set_name(name);
  m.set_model(model);
  m.set_version(version);
  m.set_stationCount(stationCount);
  m.set_unit('M');
  return m;
}

inline config::_tools MakeStation(int16_t station, std::string_view shape = "RO",
                                  int32_t sizeX = 10000) {
  config::_tools t;
  t.set_station(station);
  t.set_shape(shape);
  t.set_sizeX(sizeX);
  t.set_sizeY(sizeX);
  return t;
}

// n station records 1..n, each with the shape "RO".
inline std::vector<config::_tools> Stations(int n) {
  std::vector<config::_tools> stations;
  for (int i = 1; i <= n; ++i) stations.push_back(MakeStation(static_cast<int16_t>(i)));
  return stations;
}

template <typename Record>
void AppendRecord(std::string& bytes, const Record& record) {
  bytes.append(reinterpret_cast<const char*>(record.data()), Record::kSize);
}

// A parameter file: machine record, the stations given, 1024 bytes of `offsetFill`.
inline std::string ParFileBytes(const config::_machine& machine,
                                const std::vector<config::_tools>& stations,
                                char offsetFill = 'O') {
  std::string bytes;
  AppendRecord(bytes, machine);
  for (const config::_tools& t : stations) AppendRecord(bytes, t);
  bytes.append(1024, offsetFill);
  return bytes;
}

inline std::string NstPrBytes(const config::NstPrHeader& header, const config::_machine& machine,
                              const std::vector<config::_tools>& stations,
                              char offsetFill = 'O') {
  std::string bytes;
  AppendRecord(bytes, header);
  return bytes + ParFileBytes(machine, stations, offsetFill);
}

// Host paths of the default installation's folders.
inline std::string PermHost(TestInstallation& inst, std::string_view file) {
  return inst.driveC() + "/zelta/perm/" + std::string(file);
}
inline std::string DataHost(TestInstallation& inst, std::string_view file) {
  return inst.driveC() + "/zelta/fms/data/" + std::string(file);
}

}  // namespace talmiro::testing
