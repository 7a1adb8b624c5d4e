// qdbManager.ini: the parts database browser's settings in the data folder, one item per line —
// server, second connection setting, a count and that many numbers, the unit ("mm"/"inch"), a
// count and that many folders, and "Relocate_Yes"/"Relocate_No" as the last line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::exchange {

// More numbers than this are skipped when read and not written; a file larger than
// kMaxQdbManagerIni is read only that far.
constexpr size_t kMaxQdbNumbers = 64;
constexpr size_t kMaxQdbManagerIni = 64 * 1024;

struct QdbManagerSettings {
  std::string server;
  std::string secondSetting;
  std::vector<int32_t> numbers;
  // 0 "mm", 1 "inch"; -1 when the file's unit line is neither (the settings unit stays).
  int unit = -1;
  std::vector<std::string> folders;  // at most 10, each at most 259 characters
  bool relocate = true;
};

// "qdbManager.ini" in the data folder.
std::string QdbManagerIniPath();

// Reads the settings from the file's text; every count is bounded.
QdbManagerSettings ParseQdbManagerIni(std::string_view text);
// The file's text for the settings (the settings unit `unit`, 0 mm or 1 inch).
std::string FormatQdbManagerIni(const QdbManagerSettings& settings, int unit);

// False when the file cannot be opened or read (nothing set).
bool ReadQdbManagerIni(const std::string& path, QdbManagerSettings& settings);
// Writes the file whole through a temporary file; false (errno set) when it cannot be written.
bool WriteQdbManagerIni(const std::string& path, const QdbManagerSettings& settings, int unit);

// The settings unit: 1 (inch) when the program starts, set only from the settings file.
int& QdbSettingsUnit();

}  // namespace talmiro::exchange
