/*
 * Keeps a bounded list of row changes that can be taken back and repeated. position_ is the slot
 * for the next operation: Undo steps back and reverts the one before it, Redo applies the one at
 * it and steps forward. An operation may chain several rows, and their indexes hold only when
 * replayed in the right order.
 */
#include "entry/undo_history.h"

#include <algorithm>

#include "ui/ui.h"

namespace talmiro::entry {
namespace {

// A negative result from InsertAt means there is no row to fill, and the copy is skipped.
void PutRowAt(PartsEntry& parts, int index, const PartEntry& row) {
  const int at = parts.InsertAt(index);
  if (at >= 0) parts.row(at) = row;
}

}  // namespace

void UndoHistory::Push(UndoOperation op) {
  // When full, the rotation moves the oldest operation to the last slot, where the new one
  // overwrites it.
  if (position_ == kUndoDepth) {
    std::rotate(ops_.begin(), ops_.begin() + 1, ops_.end());
    position_ = kUndoDepth - 1;
  }
  ops_[static_cast<size_t>(position_)] = std::move(op);
  ++position_;
  // Gives up operations that were undone but not repeated, as they no longer fit the changed
  // table.
  top_ = position_;
}

void UndoHistory::Chain(UndoKind kind, UndoRow row, const char* mismatchText) {
  if (position_ == 0) {
    Push(UndoOperation{kind, {std::move(row)}});
    return;
  }
  UndoOperation& op = ops_[static_cast<size_t>(position_ - 1)];
  if (op.kind != kind) {
    ui::CurrentUi().Message(mismatchText);
    return;
  }
  op.chain.push_back(std::move(row));
}

void UndoHistory::RecordCellChange(int index, const PartEntry& before, const PartEntry& after) {
  Push(UndoOperation{UndoKind::kCellChange, {UndoRow{index, before, after}}});
}

void UndoHistory::RecordInsertedRow(int index, const PartEntry& row, bool chained) {
  UndoRow entry{index, row, PartEntry()};
  if (!chained) {
    Push(UndoOperation{UndoKind::kInsertedRows, {std::move(entry)}});
    return;
  }
  Chain(UndoKind::kInsertedRows, std::move(entry), "Internal Error\nAddUndo_InsertLine_More 1");
}

void UndoHistory::RecordDeletedRow(int index, const PartEntry& row, bool chained) {
  UndoRow entry{index, row, PartEntry()};
  if (!chained) {
    Push(UndoOperation{UndoKind::kDeletedRows, {std::move(entry)}});
    return;
  }
  Chain(UndoKind::kDeletedRows, std::move(entry), "Internal ErrorAddUndo_DeleteLine_More 1");
}

void UndoHistory::Clear() {
  for (UndoOperation& op : ops_) op = UndoOperation();
  position_ = 0;
  top_ = 0;
}

// Returns 0 when there is nothing to undo, -1 for a cell change, otherwise the grid row (index +
// 1) of the change.
int UndoHistory::Undo(PartsEntry& parts) {
  if (!CanUndo()) return 0;
  --position_;
  const UndoOperation& op = ops_[static_cast<size_t>(position_)];
  switch (op.kind) {
    case UndoKind::kCellChange:
      parts.row(op.chain.front().index) = op.chain.front().before;
      return -1;
    case UndoKind::kInsertedRows:
      for (auto it = op.chain.rbegin(); it != op.chain.rend(); ++it) parts.DeleteAt(it->index);
      return op.chain.front().index + 1;
    case UndoKind::kDeletedRows: {
      int lowest = op.chain.back().index;
      // Backwards, since each index was valid at its own step. Two deletions at index 2 restore
      // the second row there first, then the first row, which pushes the second back to 3.
      for (auto it = op.chain.rbegin(); it != op.chain.rend(); ++it) {
        PutRowAt(parts, it->index, it->before);
        lowest = std::min(lowest, it->index);
      }
      return lowest + 1;
    }
  }
  return 0;
}

int UndoHistory::Redo(PartsEntry& parts) {
  if (!CanRedo()) return 0;
  const UndoOperation& op = ops_[static_cast<size_t>(position_)];
  ++position_;
  switch (op.kind) {
    case UndoKind::kCellChange:
      parts.row(op.chain.front().index) = op.chain.front().after;
      return -1;
    case UndoKind::kInsertedRows:
      // Forwards, repeating the steps in the order they were recorded.
      for (const UndoRow& row : op.chain) PutRowAt(parts, row.index, row.before);
      return op.chain.front().index + 1;
    case UndoKind::kDeletedRows:
      for (const UndoRow& row : op.chain) parts.DeleteAt(row.index);
      return op.chain.back().index + 1;
  }
  return 0;
}

}  // namespace talmiro::entry
