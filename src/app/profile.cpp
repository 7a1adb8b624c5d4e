#include "app/profile.h"

#include <cstdio>
#include <cstdlib>

#include "base/format.h"
#include "platform/environment.h"
#include "platform/host_files.h"
#include "platform/ini_file.h"

namespace talmiro::app {
namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kMainGrid = "Main Grid";
constexpr const char* kConfiguration = "Configuration";
constexpr const char* kToolbar = "Toolbar";

// strtol gives 0 for text that does not start with a number, so "1" and "1x" yield 1 while "2",
// "-1" and "abc" yield 0.
int ReadSelectionMode(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(text->c_str(), &end, 10);
  return value == 1 ? 1 : 0;
}


}  // namespace

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text) {
  // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string copy(text);
  WindowPlacement p;
  int used = 0;
  const int n = std::sscanf(copy.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%n", &p.flags, &p.showCmd,
                            &p.minX, &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right,
                            &p.bottom, &used);
  if (n != 10) return std::nullopt;
  return p;
}

std::string WindowPlacement::Format() const {
  return talmiro::Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCmd, minX, minY, maxX, maxY,
                         left, top, right, bottom);
}

std::string Profile::DefaultPath() {
  // A variable that is set but empty counts as unset; otherwise the path would start at
  // "/talmiro".
  if (auto config = platform::GetEnv("XDG_CONFIG_HOME"); config && !config->empty()) {
    return *config + "/talmiro/profile.ini";
  }
  return platform::HomeFolder() + "/.config/talmiro/profile.ini";
}

bool Profile::Load(const std::string& path, std::string& error) {
  // Set before the read, so a failed Load still leaves Save with a path.
  path_ = path;
  platform::IniFile ini;
  if (!ini.Load(path, error, /*missingIsEmpty=*/true)) return false;
  windowPos = ini.Get(kSettings, "WindowPos").value_or("");
  partsSelectionMode = ReadSelectionMode(ini.Get(kSettings, "PartsSelectionMode"));
  punchInputDirectory = ini.Get(kSettings, "Punch Input Directory").value_or("");
  laserInputDirectory = ini.Get(kSettings, "Laser Input Directory").value_or("");
  bool useDefaults = false;
  for (int c = 0; c < kGridColumns; ++c) {
    const auto text = ini.Get(kMainGrid, talmiro::Format("C%02d", c));
    // The keys run from C00 to C16; a missing or non-numeric width becomes 0.
    columnWidths[static_cast<size_t>(c)] = text ? std::atoi(text->c_str()) : 0;
    if (columnWidths[static_cast<size_t>(c)] == 0) useDefaults = true;
  }
  // One zero width, or a first column under 200, is enough to zero column 0 as the signal for
  // defaults. With C00=1500 and no C05, columnWidths[0] ends as 0 and the other widths stay as
  // read.
  if (useDefaults || columnWidths[0] < 200) columnWidths[0] = 0;
  storedNcExtension = ini.Get(kConfiguration, "NC file extension").value_or("");
  toolbarState = ini.Get(kToolbar, "State").value_or("");
  return true;
}

void Profile::ReloadNcExtension() {
  platform::IniFile ini;
  std::string error;
  // A failed read keeps the extension already in memory; a missing file counts as empty and clears
  // it.
  if (!ini.Load(path_, error, true)) return;
  storedNcExtension = ini.Get(kConfiguration, "NC file extension").value_or("");
}

std::string Profile::ReadValue(std::string_view section, std::string_view key) const {
  platform::IniFile ini;
  std::string error;
  if (!ini.Load(path_, error, true)) return {};
  return ini.Get(section, key).value_or("");
}

bool Profile::WriteValue(std::string_view section, std::string_view key, std::string_view value,
                         std::string& error) const {
  platform::IniFile ini;
  if (!ini.Load(path_, error, true)) return false;
  ini.Set(section, key, value);
  const size_t slash = path_.rfind('/');
  if (slash != std::string::npos && slash > 0 && !platform::MakeHostFolders(path_.substr(0, slash), error)) {
    return false;
  }
  return ini.Save(path_, error);
}

bool Profile::Save(std::string& error) const {
  platform::IniFile ini;
  // Keep what others stored in the file (the NC file extension is never written here).
  ini.Load(path_, error, true);
  if (windowPosGiven) ini.Set(kSettings, "WindowPos", windowPos);
  ini.Set(kSettings, "PartsSelectionMode", talmiro::Format("%d", partsSelectionMode));
  ini.Set(kSettings, "Punch Input Directory", punchInputDirectory);
  ini.Set(kSettings, "Laser Input Directory", laserInputDirectory);
  for (int c = 0; c < kGridColumns; ++c) {
    ini.Set(kMainGrid, talmiro::Format("C%02d", c), talmiro::Format("%d", columnWidths[static_cast<size_t>(c)]));
  }
  if (!toolbarState.empty()) ini.Set(kToolbar, "State", toolbarState);
  const size_t slash = path_.rfind('/');
  if (slash != std::string::npos && slash > 0 && !platform::MakeHostFolders(path_.substr(0, slash), error)) {
    return false;
  }
  return ini.Save(path_, error);
}

}  // namespace talmiro::app
