// The nested counts a run brings back: the counts of both parts tables as they were when the
// run started, put back when the run ends before its output was made, and the check that
// refuses counts no engine can have produced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entry/parts_entry.h"

namespace talmiro::run {

class NestedSnapshot {
 public:
  // The nested count of every row of the regular and the filler table.
  void Take(entry::PartsEntry& parts);
  // Puts the counts back into rows of the same part file (a row of the same position first,
  // then any row of that path, without regard to case); rows the snapshot does not know keep
  // theirs. False when there is no snapshot.
  bool Restore(entry::PartsEntry& parts) const;
  void Clear();
  bool empty() const { return regular_.empty() && filler_.empty(); }

 private:
  struct Row {
    std::string filePath;
    int32_t nested = 0;
  };
  static std::vector<Row> Of(const entry::PartsTable& table);
  static void Into(const std::vector<Row>& rows, entry::PartsTable& table);

  std::vector<Row> regular_;
  std::vector<Row> filler_;
  bool taken_ = false;
};

// The first row (from 0) whose nested count is negative or greater than its quantity; -1 when
// every row's count is possible.
int FirstImpossibleNested(const entry::PartsTable& table);
// "Nested quantity error\n%03d  %s\nNested %d of %d" for that row.
std::string ImpossibleNestedText(const entry::PartsTable& table, int row);

}  // namespace talmiro::run
