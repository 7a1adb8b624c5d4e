#include "unload/kelp_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "entry/parts_entry.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"
#include "unload/mzr_mode.h"

namespace talmiro::unload {
namespace {

constexpr size_t kNameMax = 255;
constexpr size_t kMaterialMax = 35;
// No exchange file of 200 lines of 500 characters comes near this.
constexpr size_t kFileMax = 1 << 20;

void Show(const std::string& text) { ui::CurrentUi().Message(text); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseReal(std::string_view s, double& value) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// A real truncated to an int32: NaN, infinities and values beyond the int32 range are refused.
bool ParseTruncated(std::string_view s, int& value) {
  double real = 0;
  if (!ParseReal(s, real)) return false;
  const double t = std::trunc(real);
  if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int>(t);
  return true;
}

bool ParseInt(std::string_view s, int& value) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string Name(std::string_view s) { return ToUpperAscii(s.substr(0, kNameMax)); }

// Splits a line at its commas from the left: `n` fields, the last one the rest of the line.
// The index of the first field whose ending comma is missing, or -1.
int Split(std::string_view line, size_t n, std::vector<std::string_view>& fields) {
  fields.clear();
  for (size_t i = 0; i + 1 < n; ++i) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return static_cast<int>(i);
    fields.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  fields.push_back(line);
  return -1;
}

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    pos_ = stop + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool ReadText(const std::string& path, std::string& text) {
  platform::File file = platform::File::Open(path, "r");
  if (!file) return false;
  text.clear();
  char buffer[4096];
  size_t n = 0;
  while ((n = file.Read(buffer, sizeof buffer)) > 0 && text.size() < kFileMax) text.append(buffer, n);
  const bool ok = !file.Error();
  file.Close();
  return ok;
}


// The fields of one line, read in order: the first field that is missing or does not read
// names the line's error.
class FieldReader {
 public:
  FieldReader(std::string_view line, const std::vector<const char*>& names) : names_(names) {
    const int missing = Split(line, names.size(), fields_);
    if (missing >= 0) bad_ = missing;
  }
  std::string_view Text(size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view(); }
  void Truncated(size_t i, int& v) { Take(i, [&] { return ParseTruncated(fields_[i], v); }); }
  void Int(size_t i, int& v) { Take(i, [&] { return ParseInt(fields_[i], v); }); }
  void Real(size_t i, double& v) { Take(i, [&] { return ParseReal(fields_[i], v); }); }
  bool Ok(std::string& error) const {
    if (bad_ >= 0) error = names_[static_cast<size_t>(bad_)];
    return bad_ < 0;
  }

 private:
  template <typename Parse>
  void Take(size_t i, Parse parse) {
    if (bad_ < 0 && !parse()) bad_ = static_cast<int>(i);
  }
  const std::vector<const char*>& names_;
  std::vector<std::string_view> fields_;
  int bad_ = -1;
};

// The field names the readers show; a missing comma names the field it should end (the last
// field needs none).
const std::vector<const char*> kPartFields = {
    "order number",  "parts name",     "GEM name",       "filler flag",  "quantity",     "Material",
    "thickness",     "thickness factor", "weight factor", "total quantity", "mzr quantity", "nested quantity"};
const std::vector<const char*> kLayoutFields = {"order number", "parts name", "gem name",   "filler flag",
                                                "quantity",     "x location", "y location", "bin"};

bool ParsePartLine(std::string_view line, KelpPartRecord& r, std::string& error) {
  FieldReader f(line, kPartFields);
  f.Truncated(0, r.orderNumber);
  r.partsName = Name(f.Text(1));
  r.gemName = Name(f.Text(2));
  f.Truncated(3, r.fillerFlag);
  f.Int(4, r.quantity);
  r.material = ToUpperAscii(f.Text(5).substr(0, kMaterialMax));
  f.Real(6, r.thickness);
  f.Real(7, r.thicknessFactor);
  f.Real(8, r.weightFactor);
  f.Truncated(9, r.totalQuantity);
  f.Truncated(10, r.mzrQuantity);
  f.Truncated(11, r.nestedQuantity);
  return f.Ok(error);
}

bool ParseLayoutLine(std::string_view line, KelpLayoutRecord& r, std::string& error) {
  FieldReader f(line, kLayoutFields);
  f.Truncated(0, r.orderNumber);
  r.partsName = Name(f.Text(1));
  r.gemName = Name(f.Text(2));
  f.Truncated(3, r.fillerFlag);
  f.Int(4, r.quantity);
  f.Real(5, r.x);
  f.Real(6, r.y);
  f.Truncated(7, r.bin);
  return f.Ok(error);
}

int Remaining(const entry::PartEntry& row) {
  const int64_t remaining = static_cast<int64_t>(row.quantity()) - row.nested();
  return static_cast<int>(std::clamp<int64_t>(remaining, 0, std::numeric_limits<int32_t>::max()));
}

bool ParseCount(std::string_view line, int& count) {
  if (line.size() > kKelpLineMax) return false;
  return ParseInt(line, count);
}

}  // namespace

std::string KelpPartsPath() { return config::NsDataPath("KELP_PARTS.DAT"); }
std::string KelpLayoutPath() { return config::NsDataPath("KELP_LAYOUT.DAT"); }

std::string PpreproListPath() {
  std::string folder;
  if (!suite::SysPath().NstRegi_getenv("Zelta_QORM", folder) || folder.empty()) folder = "C:\\Zelta\\QORM\\";
  if (folder.back() != '\\') folder += '\\';
  return folder + "PPREPRO.LST";
}

std::vector<KelpPartRecord>& KelpParts() {
  static std::vector<KelpPartRecord> parts;
  return parts;
}

std::vector<KelpLayoutRecord>& KelpLayout() {
  static std::vector<KelpLayoutRecord> layout;
  return layout;
}

namespace {

// The `n` record lines after the count line; a line missing or broken ends the reading.
template <typename Record, typename ParseLine>
void ReadRecordLines(Lines& lines, int n, ParseLine parseLine, std::vector<Record>& out, KelpParseResult& result) {
  std::string_view line;
  for (int i = 0; i < n; ++i) {
    Record record;
    if (!lines.Next(line)) {
      result.ok = false;
      result.error = "order number";
      return;
    }
    if (!parseLine(line, record, result.error)) {
      result.ok = false;
      return;
    }
    out.push_back(std::move(record));
  }
}

}  // namespace

KelpParseResult ParseKelpParts(std::string_view text, std::vector<KelpPartRecord>& out) {
  KelpParseResult result;
  out.clear();
  Lines lines(text);
  std::string_view line;
  if (!lines.Next(line) || !ParseCount(line, result.count) || result.count < 1) return result;
  ReadRecordLines(lines, std::min(result.count, kKelpRecordsMax), ParsePartLine, out, result);
  return result;
}

KelpParseResult ParseKelpLayout(std::string_view text, std::vector<KelpLayoutRecord>& out) {
  KelpParseResult result;
  out.clear();
  Lines lines(text);
  std::string_view line;
  if (!lines.Next(line)) return result;
  if (!ParseCount(line, result.count)) result.count = -1;
  if (result.count < 0 || result.count > kKelpRecordsMax) {
    result.ok = false;
    return result;
  }
  ReadRecordLines(lines, result.count, ParseLayoutLine, out, result);
  return result;
}

std::string KelpLayoutLine(const KelpLayoutRecord& r) {
  return Format("%d,%s,%s,%d,%d,%.3f,%.3f,%d", r.orderNumber, r.partsName.c_str(), r.gemName.c_str(), r.fillerFlag,
                r.quantity, r.x, r.y, r.bin);
}

int WriteKelpParts(const std::vector<std::string>& gemNames) {
  const entry::PartsTable& table = entry::Parts().regularTable();
  const std::string path = KelpPartsPath();
  std::string text = Format("%d\n", table.count);
  const entry::PartEntry& first = table.rows[0];
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    const size_t cut = row.filePath.rfind('\\');
    const std::string name = ToUpperAscii(cut == std::string::npos ? row.filePath : row.filePath.substr(cut + 1));
    const std::string gem = static_cast<size_t>(i) < gemNames.size() ? ToUpperAscii(gemNames[static_cast<size_t>(i)]) : "";
    text += Format("%d,%s,%s,%d,%d,%s,%.3f,%.1f,%.1f,%d,%d,%d\n", i + 1, name.c_str(), gem.c_str(), 0,
                   Remaining(row),
                   first.material().c_str(), first.thickness() * 0.001, 1.0, 1.0, row.quantity(),
                   MzrQuantities()[static_cast<size_t>(i)].mzrQuantity, row.nested());
  }
  if (!platform::WriteWholeFile(path, text.data(), text.size())) {
    Show("File Open ErrorKELP_PARTS.dat");
    return 0;
  }
  return 1;
}

int ReadKelpParts() {
  KelpParts().clear();
  const std::string path = KelpPartsPath();
  std::string text;
  if (!ReadText(path, text)) return 0;
  const KelpParseResult result = ParseKelpParts(text, KelpParts());
  if (!result.ok) {
    KelpParts().clear();
    Show(result.error);
    return 0;
  }
  return 1;
}

int ReadKelpLayout() {
  KelpLayout().clear();
  const std::string path = KelpLayoutPath();
  if (!platform::Exists(path)) return 1;
  std::string text;
  if (!ReadText(path, text)) {
    Show(platform::RtlErrorText(path));
    return 0;
  }
  const KelpParseResult result = ParseKelpLayout(text, KelpLayout());
  if (!result.ok) {
    KelpLayout().clear();
    if (result.error.empty()) {
      Show(Format("File Read Error: \nKELP_LAYOUT.DAT\n%s\nNumber of Line is incorrect = %d", path.c_str(),
                  result.count));
    } else {
      Show(result.error);
    }
    return 0;
  }
  return 1;
}

int WriteKelpLayout() {
  std::vector<KelpLayoutRecord>& layout = KelpLayout();
  for (size_t i = 0; i < layout.size(); ++i) {
    for (size_t j = i + 1; j < layout.size(); ++j) {
      if (layout[i].orderNumber > layout[j].orderNumber) std::swap(layout[i], layout[j]);
    }
  }
  int count = 0;
  for (const KelpLayoutRecord& r : layout) count += r.write ? 1 : 0;
  std::string text = Format("%d\n", count);
  int written = 0;
  for (const KelpLayoutRecord& r : layout) {
    if (!r.write) continue;
    text += KelpLayoutLine(r) + "\n";
    ++written;
  }
  if (!platform::WriteWholeFile(KelpLayoutPath(), text.data(), text.size())) {
    Show("File Open ErrorKELP_LAYOUT.dat");
    return 0;
  }
  if (written != count) Show("Internal Error:\nwrite count does not match in KELP_LAYOUT.DAT");
  return 1;
}

}  // namespace talmiro::unload
