/*
 * Reads, writes and generates the INI text that lists the common-line patterns of a part. Reading
 * goes from ReadKlpFile through ParseKlpFile to ParseInto, which checks each value and names the
 * first bad one in `error`. For writing, PatternFile builds the contents from a part and a sheet
 * size, and WriteKlpFile serialises them. Lengths are thousandths in PatternPart and millimetres
 * in KlpFile.
 */
#include "suite/klp_file.h"

#include <charconv>

#include "base/format.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace talmiro::suite {
namespace {

constexpr size_t kTextMax = 256 * 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be the number: "12x" fails, and so does "2.5" for an integer,
// because from_chars stops before the end. Values out of the type's range fail through `ec`.
template <typename T>
bool ReadNumber(std::string_view s, T& v) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// A comma-separated list of numbers; empty text is an empty list.
template <typename T>
bool ReadList(std::string_view s, std::vector<T>& out) {
  out.clear();
  s = Trim(s);
  while (!s.empty()) {
    const size_t comma = s.find(',');
    T v{};
    if (!ReadNumber(s.substr(0, comma), v)) return false;
    out.push_back(v);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
    // Refuses a trailing comma: after "1,2," the rest is empty and the loop would otherwise end as
    // if the list were complete. In "1,,2" ReadNumber refuses the empty item.
    if (Trim(s).empty()) return false;
  }
  return true;
}

bool PartValue(const platform::IniFile& ini, const char* key, double& v, std::string& error) {
  const std::optional<std::string> text = ini.Get("Part", key);
  if (text && ReadNumber(*text, v)) return true;
  error = std::string("[Part] ") + key + (text ? " is not a number" : " is missing");
  return false;
}

// Four decimals keep thousandths of a millimetre exactly, 0.29 becoming 0.2900; anything finer is
// rounded.
std::string Number(double v) { return Format("%.4f", v); }

// Parses into `out`, which may be left half filled on failure.
bool ParseInto(std::string_view text, KlpFile& out, std::string& error);

}  // namespace

const KlpPattern* KlpFile::Find(int index) const {
  // With duplicate indexes the first pattern wins. The pointer leads into `patterns` and is valid
  // only until that vector changes.
  for (const KlpPattern& p : patterns)
    if (p.index() == index) return &p;
  return nullptr;
}

bool ParseKlpFile(std::string_view text, KlpFile& out, std::string& error) {
  out = KlpFile();
  KlpFile parsed;
  // Parsing goes into a local, so on failure the caller holds an empty KlpFile and not half of
  // one.
  if (!ParseInto(text, parsed, error)) return false;
  out = std::move(parsed);
  return true;
}

namespace {

bool ParseInto(std::string_view text, KlpFile& out, std::string& error) {
  platform::IniFile ini;
  if (!ini.Parse(text, error)) return false;
  if (!PartValue(ini, "GrowthX", out.growthX, error) || !PartValue(ini, "GrowthY", out.growthY, error) ||
      !PartValue(ini, "Width", out.width, error) || !PartValue(ini, "Height", out.height, error)) {
    return false;
  }
  for (const std::string& section : ini.Sections()) {
    // Only the prefix counts; the number after it is not read, since a pattern's index is the
    // first integer of its Entry. Other sections are skipped.
    if (section.rfind("Pattern ", 0) != 0) continue;
    if (out.patterns.size() >= static_cast<size_t>(kKlpPatternCapacity)) {
      error = Format("more than %d patterns", kKlpPatternCapacity);
      return false;
    }
    KlpPattern p;
    std::vector<int32_t> entry;
    std::vector<double> pitch;
    // A missing Entry reads as an empty list and fails on the size check.
    if (!ReadList(ini.Get(section, "Entry").value_or(""), entry) || entry.size() != p.entry.size()) {
      error = "[" + section + "] Entry is not nine integers";
      return false;
    }
    for (size_t i = 0; i < entry.size(); ++i) p.entry[i] = entry[i];
    // A missing or empty Tools is accepted as no tools, unlike Entry and Pitch.
    if (!ReadList(ini.Get(section, "Tools").value_or(""), p.tools)) {
      error = "[" + section + "] Tools is not a list of tool numbers";
      return false;
    }
    if (!ReadList(ini.Get(section, "Pitch").value_or(""), pitch) || pitch.size() != 2) {
      error = "[" + section + "] Pitch is not two numbers";
      return false;
    }
    p.pitchX = pitch[0];
    p.pitchY = pitch[1];
    out.patterns.push_back(std::move(p));
  }
  return true;
}

}  // namespace

std::string SerialiseKlpFile(const KlpFile& file) {
  platform::IniFile ini;
  ini.Set("Part", "GrowthX", Number(file.growthX));
  ini.Set("Part", "GrowthY", Number(file.growthY));
  ini.Set("Part", "Width", Number(file.width));
  ini.Set("Part", "Height", Number(file.height));
  for (size_t i = 0; i < file.patterns.size(); ++i) {
    const KlpPattern& p = file.patterns[i];
    // Sections are numbered by position, not by index: a pattern with index 4 in third place is
    // written as [Pattern 3] with Entry=4 and so on.
    const std::string section = Format("Pattern %d", static_cast<int>(i) + 1);
    std::string entry;
    for (const int32_t v : p.entry) entry += (entry.empty() ? "" : ",") + Format("%d", v);
    std::string tools;
    for (const int32_t t : p.tools) tools += (tools.empty() ? "" : ",") + Format("%d", t);
    ini.Set(section, "Entry", entry);
    ini.Set(section, "Tools", tools);
    ini.Set(section, "Pitch", Number(p.pitchX) + "," + Number(p.pitchY));
  }
  return ini.Serialise();
}

GroupShape GroupShapeOf(int patternIndex) {
  switch (patternIndex) {
    case 1: case 4: return {2, 1};
    case 2: case 6: return {1, 2};
    // Takes 3, 5, 7 and 8, and also any number outside 1 to 8.
    default: return {2, 2};
  }
}

KlpFile PatternFile(const PatternPart& part, int32_t sheetX, int32_t sheetY) {
  KlpFile file;
  file.growthX = part.growthX / 1000.0;
  file.growthY = part.growthY / 1000.0;
  file.width = part.sizeX / 1000.0;
  file.height = part.sizeY / 1000.0;
  // A part without a size gets no patterns, though its growth and size values are still returned.
  if (part.sizeX <= 0 || part.sizeY <= 0) return file;
  for (int index = 1; index <= 8; ++index) {
    const GroupShape shape = GroupShapeOf(index);
    // The 64-bit product keeps a doubled size from overflowing, and a group that fills the sheet
    // exactly still fits. A part of 240000 x 120000 on a sheet of 400000 x 300000 would need
    // 480000 in X for two copies, so just patterns 2 and 6 remain.
    if ((sheetX > 0 && static_cast<int64_t>(part.sizeX) * shape.xCount > sheetX) ||
        (sheetY > 0 && static_cast<int64_t>(part.sizeY) * shape.yCount > sheetY)) {
      continue;
    }
    KlpPattern p;
    // Find looks patterns up by this first integer; the six after the two counts stay zero.
    p.entry[0] = index;
    p.entry[1] = shape.xCount;
    p.entry[2] = shape.yCount;
    p.tools = part.tools;
    p.pitchX = file.width;
    p.pitchY = file.height;
    file.patterns.push_back(std::move(p));
  }
  return file;
}

bool ReadKlpFile(std::string_view dosPath, KlpFile& out, std::string& error) {
  platform::File file = platform::File::Open(dosPath, "r");
  if (!file) {
    error = platform::RtlErrorText(dosPath);
    return false;
  }
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = file.Read(buffer, sizeof buffer)) > 0) {
    text.append(buffer, n);
    // Tested after each chunk, so at most one buffer beyond the limit is held before the file is
    // refused.
    if (text.size() > kTextMax) {
      error = "the file is too long";
      return false;
    }
  }
  // The loop ends on a zero read whatever the cause; without this test a file cut short by a read
  // error would be parsed as complete.
  if (file.Error()) {
    error = platform::RtlErrorText(dosPath);
    return false;
  }
  return ParseKlpFile(text, out, error);
}

bool WriteKlpFile(std::string_view dosPath, const KlpFile& file) {
  const std::string text = SerialiseKlpFile(file);
  return platform::WriteWholeFile(dosPath, text.data(), text.size());
}

}  // namespace talmiro::suite
