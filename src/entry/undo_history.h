// The undo history of one parts table: at most 16 operations, each a cell change or a chain
// of inserted or deleted rows, with a position p and a top t.
#pragma once

#include <array>
#include <vector>

#include "entry/parts_entry.h"
#include "records/part_entry.h"

namespace talmiro::entry {

constexpr int kUndoDepth = 16;

enum class UndoKind { kCellChange, kInsertedRows, kDeletedRows };

struct UndoRow {
  int index = 0;
  PartEntry before;
  PartEntry after;  // cell changes only
};

struct UndoOperation {
  UndoKind kind = UndoKind::kCellChange;
  std::vector<UndoRow> chain;  // in the order the rows were recorded
};

class UndoHistory {
 public:
  // A new operation at p; what could have been redone is gone. At depth 16 the oldest goes.
  void RecordCellChange(int index, const PartEntry& before, const PartEntry& after);
  // The first row of an insert (delete) operation opens a new entry; `chained` rows join the
  // one just opened.
  void RecordInsertedRow(int index, const PartEntry& row, bool chained);
  void RecordDeletedRow(int index, const PartEntry& row, bool chained);
  void Clear();

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ != top_; }
  int position() const { return position_; }
  int top() const { return top_; }

  // Undo / redo on the active table; the grid row for the cursor afterwards (the current row
  // for a cell change, -1 meaning "keep the current row"), or 0 when nothing was done.
  int Undo(PartsEntry& parts);
  int Redo(PartsEntry& parts);

 private:
  void Push(UndoOperation op);
  void Chain(UndoKind kind, UndoRow row, const char* mismatchText);

  std::array<UndoOperation, kUndoDepth> ops_{};
  int position_ = 0;
  int top_ = 0;
};

}  // namespace talmiro::entry
