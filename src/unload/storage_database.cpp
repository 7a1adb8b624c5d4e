/*
 * Turns the text form of the tool storage into StorageTool records and back, and answers whether a
 * given tool is among them. ReadStorageDatabase loads the text under a size limit and hands it to
 * ParseStorageDatabase, which splits each line into words and yields either all tools of the text
 * or none. Sizes are held as whole thousandths throughout, so StorageHolds can compare them
 * exactly. No state is kept between calls.
 */
#include "unload/storage_database.h"

#include <cmath>
#include <cstdlib>

#include "base/ascii.h"
#include "base/format.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/sys_path_lib.h"

namespace talmiro::unload {
namespace {

constexpr size_t kFileMax = 1u << 20;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Millimetres as thousandths: a plain decimal number from 0 to 2000000.
bool Thousandths(std::string_view word, int32_t& out) {
  if (word.empty() || word.size() > 16) return false;
  for (const char c : word)
    if ((c < '0' || c > '9') && c != '.') return false;
  const std::string text(word);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod must have used the whole word: "." and "1.2.3" pass the character test above but fail
  // here.
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v > 2e6) return false;
  // The added 0.55 thousandths make the truncation round instead of cutting: 12.3 becomes 12300.55
  // and gives 12300, 12.3456 becomes 12346.15 and gives 12346. The limit of 2e6 above keeps the
  // result within int32_t.
  out = static_cast<int32_t>(std::trunc((v + 0.00055) * 1000));
  return true;
}

}  // namespace

bool ParseStorageDatabase(std::string_view text, std::vector<StorageTool>& tools, std::string& error) {
  tools.clear();
  size_t at = 0;
  int lineNumber = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Everything from the first '#' is dropped, so a comment may also follow a tool on its line.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    StorageTool tool;
    char* stop = nullptr;
    // Stays empty unless there are exactly four words, so that strtol has a string to work on
    // before the word count is tested.
    const std::string stationText = words.size() == 4 ? std::string(words[3]) : std::string();
    const long station = std::strtol(stationText.c_str(), &stop, 10);
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // The word count comes first because the tests after it index into words.
    if (words.size() != 4 || words[0].size() != 2 || !letter(words[0][0]) || !letter(words[0][1]) || !Thousandths(words[1], tool.sizeX) ||
        !Thousandths(words[2], tool.sizeY) || stationText.empty() || *stop != '\0' || station < 1 || station > 9999) {
      error = Format("line %d: not \"SHAPE X-SIZE Y-SIZE STATION\"", lineNumber);
      tools.clear();
      return false;
    }
    // Exactly kStorageToolsMax tools are still accepted; the next one fails the whole text.
    if (tools.size() >= kStorageToolsMax) {
      error = Format("line %d: more than %zu tools", lineNumber, kStorageToolsMax);
      tools.clear();
      return false;
    }
    tool.shape = ToUpperAscii(words[0]);
    tool.station = static_cast<int>(station);
    tools.push_back(std::move(tool));
  }
  return true;
}

// Three decimals carry the thousandths in full, so the text parses back to the same sizes: 12300
// is written as 12.300.
std::string FormatStorageDatabase(const std::vector<StorageTool>& tools) {
  std::string text = "# shape x-size y-size station\n";
  for (const StorageTool& t : tools)
    text += Format("%s %.3f %.3f %d\n", t.shape.c_str(), t.sizeX / 1000.0, t.sizeY / 1000.0, t.station);
  return text;
}

std::string StorageDatabasePath() {
  std::string path;
  if (!suite::SysPath().NstGetRegistryCharStrValue("QTC File Path", "Storage Database", path)) return {};
  return path;
}

bool ReadStorageDatabase(std::string_view path, std::vector<StorageTool>& tools, std::string& error) {
  tools.clear();
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    error = platform::RtlErrorText(path);
    return false;
  }
  // One byte more than the limit is requested, so that a file that is too large shows up as n >
  // kFileMax.
  std::string text(kFileMax + 1, '\0');
  const size_t n = file.Read(text.data(), text.size());
  const bool failed = file.Error();
  file.Close();
  if (failed || n > kFileMax) {
    error = failed ? platform::RtlErrorText(path) : std::string(path) + ": larger than a storage database\n";
    return false;
  }
  text.resize(n);
  if (!ParseStorageDatabase(text, tools, error)) {
    error = std::string(path) + ": " + error + "\n";
    return false;
  }
  return true;
}

bool StorageHolds(const std::vector<StorageTool>& storage, std::string_view shape, int32_t sizeX, int32_t sizeY) {
  for (const StorageTool& t : storage) {
    if (!EqualsNoCase(t.shape, shape)) continue;
    if (t.sizeX == sizeX && t.sizeY == sizeY) return true;
    // A tool 10000 by 5000 also answers a request for 5000 by 10000, except for shape RO, which
    // must match as given.
    if (!EqualsNoCase(shape, "RO") && t.sizeX == sizeY && t.sizeY == sizeX) return true;
  }
  return false;
}

}  // namespace talmiro::unload
