#include "run/nested_counts.h"

#include "base/ascii.h"
#include "base/format.h"

namespace talmiro::run {

std::vector<NestedSnapshot::Row> NestedSnapshot::Of(const entry::PartsTable& table) {
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(table.count));
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    rows.push_back({row.filePath, row.nested()});
  }
  return rows;
}

void NestedSnapshot::Into(const std::vector<Row>& rows, entry::PartsTable& table) {
  for (int i = 0; i < table.count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    const auto at = static_cast<size_t>(i);
    const Row* match = at < rows.size() && EqualsNoCase(rows[at].filePath, row.filePath) ? &rows[at] : nullptr;
    for (size_t k = 0; !match && k < rows.size(); ++k)
      if (EqualsNoCase(rows[k].filePath, row.filePath)) match = &rows[k];
    if (match) row.set_nested(match->nested);
  }
}

void NestedSnapshot::Take(entry::PartsEntry& parts) {
  regular_ = Of(parts.regularTable());
  filler_ = Of(parts.fillerTableAnywhere());
  taken_ = true;
}

bool NestedSnapshot::Restore(entry::PartsEntry& parts) const {
  if (!taken_) return false;
  Into(regular_, parts.regularTable());
  Into(filler_, parts.fillerTableAnywhere());
  return true;
}

void NestedSnapshot::Clear() {
  regular_.clear();
  filler_.clear();
  taken_ = false;
}

int FirstImpossibleNested(const entry::PartsTable& table) {
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    if (row.nested() < 0 || row.nested() > row.quantity()) return i;
  }
  return -1;
}

std::string ImpossibleNestedText(const entry::PartsTable& table, int row) {
  const entry::PartEntry& r = table.rows[static_cast<size_t>(row)];
  return Format("Nested quantity error\n%03d  %s\nNested %d of %d", row + 1, r.filePath.c_str(), r.nested(),
                r.quantity());
}

}  // namespace talmiro::run
