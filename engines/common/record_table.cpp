/*
 * Holds the behaviour common to the record tables, and the reading of files and numbers they
 * share. The public methods check range and permission, hand the change to a virtual method of the
 * derived class, and set modified_ once it has gone through. Load clears modified_ at the start,
 * Save only after a successful write. Texts move through Cell and Field, so sorting, comparing and
 * listing work without knowing the records.
 */
#include "common/record_table.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/ascii.h"
#include "base/format.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace talmiro::engines {

bool RecordTable::SetCell(size_t row, size_t column, std::string_view text, std::string& error) {
  if (row >= rows() || column >= columns().size()) return error = "There is no such cell.", false;
  if (!Editable(column)) return error = columns()[column].title + " cannot be changed here.", false;
  // Entering the text a cell already shows succeeds without marking the table as modified.
  if (Cell(row, column) == text) return true;
  if (!SetField(row, column, text, error)) return false;
  modified_ = true;
  return true;
}

const std::vector<TableColumn>& RecordTable::fields() const {
  // Static, because the caller gets a reference that must outlive the call.
  static const std::vector<TableColumn> kNone;
  return kNone;
}

std::string RecordTable::Field(size_t) const { return {}; }

bool RecordTable::SetHeaderField(size_t, std::string_view, std::string& error) {
  error = "There is no such field.";
  return false;
}

bool RecordTable::SetFieldText(size_t field, std::string_view text, std::string& error) {
  if (field >= fields().size()) return error = "There is no such field.", false;
  if (Field(field) == text) return true;
  if (!SetHeaderField(field, text, error)) return false;
  modified_ = true;
  return true;
}

std::optional<size_t> RecordTable::Add(std::optional<size_t> like) {
  if (!AddRefusal().empty()) return std::nullopt;
  // A row to copy that does not exist gives a blank record instead of a refusal.
  if (like && *like >= rows()) like.reset();
  AddRecord(like);
  modified_ = true;
  // Relies on AddRecord putting exactly one record at the end: with 4 rows before, the new index
  // is 4.
  return rows() - 1;
}

void RecordTable::Remove(size_t row) {
  if (row >= rows() || !RemoveRefusal().empty()) return;
  RemoveRecord(row);
  modified_ = true;
}

void RecordTable::Sort(size_t column, bool ascending) {
  if (column >= columns().size()) return;
  const bool numeric = columns()[column].numeric;
  struct Key {
    std::string text;
    double value = 0;
  };
  std::vector<Key> keys(rows());
  for (size_t r = 0; r < rows(); ++r) {
    keys[r].text = ToUpperAscii(Cell(r, column));
    // Text that is not a number counts as minus infinity, so it comes first in ascending order and
    // last in descending.
    if (numeric && !ParseTableNumber(keys[r].text, keys[r].value)) keys[r].value = -std::numeric_limits<double>::infinity();
  }
  std::vector<size_t> order(rows());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts indices, not records: order[i] is the old row that moves to place i. Values 3, 1, 2 in
  // ascending order give 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Descending order swaps the two sides of the comparison instead of reversing the result, so
    // equal rows keep their order both ways.
    const Key& x = keys[ascending ? a : b];
    const Key& y = keys[ascending ? b : a];
    return numeric ? x.value < y.value : x.text < y.text;
  });
  // The rows already stand in this order, so nothing moves and the table is not marked as
  // modified.
  if (std::is_sorted(order.begin(), order.end())) return;
  Reorder(order);
  modified_ = true;
}

bool RecordTable::Load(std::string& error) {
  modified_ = false;
  return Read(error);
}

bool RecordTable::Save(std::string& error) {
  // A table with problems never reaches Write. The caller gets them all in one text, one per line.
  const std::vector<std::string> problems = Check();
  if (!problems.empty()) {
    error.clear();
    for (const std::string& p : problems) error += p + "\n";
    error.pop_back();
    return false;
  }
  if (!Write(error)) return false;
  modified_ = false;
  return true;
}

std::string RecordTable::ListText() const {
  std::string text;
  for (size_t f = 0; f < fields().size(); ++f) text += fields()[f].title + ": " + Field(f) + "\n";
  for (size_t c = 0; c < columns().size(); ++c) text += (c ? "\t" : "") + columns()[c].title;
  text += '\n';
  for (size_t r = 0; r < rows(); ++r) {
    for (size_t c = 0; c < columns().size(); ++c) text += (c ? "\t" : "") + Cell(r, c);
    text += '\n';
  }
  return text;
}

bool ReadWholeFile(const std::string& dosPath, std::string& bytes) {
  const std::optional<int64_t> size = platform::FileSize(dosPath);
  platform::File file = platform::File::Open(dosPath, "rb");
  if (!file || !size) return false;
  bytes.resize(static_cast<size_t>(*size));
  if (!file.ReadExact(bytes.data(), bytes.size())) {
    // A file that ends early is no stream error, so errno is given a value for the caller's
    // message.
    if (!file.Error()) errno = EIO;
    return false;
  }
  return file.Close();
}

bool ParseTableNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 32) return false;
  std::string s(text);
  // from_chars takes a point as the decimal sign, whatever the locale, and no leading plus.
  std::replace(s.begin(), s.end(), ',', '.');
  const char* begin = s.data();
  if (*begin == '+') ++begin;
  // The fixed format stops at an exponent, so "1e3" fails the end test below, as does "1,234.5"
  // with its two points.
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value, std::chars_format::fixed);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

bool ParseThousandths(std::string_view text, int32_t& value) {
  double v = 0;
  if (!ParseTableNumber(text, v)) return false;
  const double scaled = std::round(v * 1000.0);
  // Tested before the cast, which is undefined outside the range of int32_t. "2.5" gives 2500, and
  // the largest value that fits is 2147483.647.
  if (scaled < std::numeric_limits<int32_t>::min() || scaled > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(scaled);
  return true;
}

std::string ThousandthsText(int32_t value) { return Format("%.3f", value / 1000.0); }

}  // namespace talmiro::engines
