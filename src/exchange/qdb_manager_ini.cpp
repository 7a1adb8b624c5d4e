#include "exchange/qdb_manager_ini.h"

#include <charconv>

#include "base/ascii.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/postgres_connection.h"
#include "suite/qdb_client.h"

namespace talmiro::exchange {
namespace {

// The lines of the text, CR LF read as LF; a last line without its line feed counts.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A count or number line as the C library's atoi reads it (0 when there is none).
int64_t IntOf(std::string_view line) {
  line = TrimAscii(line);
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

}  // namespace

std::string QdbManagerIniPath() { return config::NsDataPath("qdbManager.ini"); }

int& QdbSettingsUnit() {
  static int unit = 1;
  return unit;
}

QdbManagerSettings ParseQdbManagerIni(std::string_view text) {
  QdbManagerSettings settings;
  if (text.size() > kMaxQdbManagerIni) text = text.substr(0, kMaxQdbManagerIni);
  const std::vector<std::string_view> lines = Lines(text);
  size_t at = 0;
  const auto next = [&]() -> std::string_view { return at < lines.size() ? lines[at++] : std::string_view(); };
  settings.server = std::string(next());
  settings.secondSetting = std::string(next());
  // A count is only a promise: no more lines are taken than the file has, and no more numbers
  // kept than the browser uses.
  const int64_t numbers = IntOf(next());
  for (int64_t i = 0; i < numbers && at < lines.size(); ++i) {
    const int64_t value = IntOf(next());
    if (settings.numbers.size() < kMaxQdbNumbers) settings.numbers.push_back(static_cast<int32_t>(value));
  }
  const std::string_view unit = TrimAscii(next());
  if (EqualsNoCase(unit, "mm")) settings.unit = 0;
  if (EqualsNoCase(unit, "inch")) settings.unit = 1;
  const int64_t folders = IntOf(next());
  for (int64_t i = 0; i < folders && i < static_cast<int64_t>(suite::kQdbMaxFolders) && at < lines.size(); ++i) {
    settings.folders.emplace_back(next().substr(0, suite::kQdbMaxFolderText));
  }
  // The last line of the file gives the check box.
  settings.relocate = lines.empty() || !EqualsNoCase(TrimAscii(lines.back()), "Relocate_No");
  return settings;
}

std::string FormatQdbManagerIni(const QdbManagerSettings& settings, int unit) {
  // A line feed inside a setting would shift every line after it.
  const auto line = [](std::string_view text) {
    std::string out(text.substr(0, text.find_first_of("\r\n")));
    return out + "\n";
  };
  // A server's password is never stored here: it belongs in the user's ~/.pgpass.
  std::string text = line(platform::WithoutPassword(settings.server)) + line(settings.secondSetting);
  const size_t numbers = std::min(settings.numbers.size(), kMaxQdbNumbers);
  text += std::to_string(numbers) + "\n";
  for (size_t i = 0; i < numbers; ++i) text += std::to_string(settings.numbers[i]) + "\n";
  text += unit == 0 ? "mm\n" : "inch\n";
  std::vector<std::string> folders;
  for (const std::string& folder : settings.folders) {
    if (folders.size() == suite::kQdbMaxFolders) break;
    if (!folder.empty()) folders.push_back(line(folder.substr(0, suite::kQdbMaxFolderText)));
  }
  text += std::to_string(folders.size()) + "\n";
  for (const std::string& folder : folders) text += folder;
  text += settings.relocate ? "Relocate_Yes\n" : "Relocate_No\n";
  return text;
}

bool ReadQdbManagerIni(const std::string& path, QdbManagerSettings& settings) {
  platform::File file = platform::File::Open(path, "r");
  if (!file) return false;
  std::string text(kMaxQdbManagerIni, '\0');
  const size_t got = file.Read(text.data(), text.size());
  if (file.Error()) return false;
  text.resize(got);
  settings = ParseQdbManagerIni(text);
  return true;
}

bool WriteQdbManagerIni(const std::string& path, const QdbManagerSettings& settings, int unit) {
  const std::string text = FormatQdbManagerIni(settings, unit);
  return platform::WriteWholeFile(path, text.data(), text.size());
}

}  // namespace talmiro::exchange
