// What the operator sees of the KVL bins: the read-only bin list of a multi-bin part, the
// warning before nesting when a part has no bin, and the duplicate file name warning of the
// unloading layout.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace talmiro::unload {

// "Kvl Bin Number - %s": 15 rows of "%02d" and the bin number; no cell can be edited. "&Close"
// (the OK button) stores the list, Escape stores nothing.
class KvlBinDialog : public ui::Dialog {
 public:
  static constexpr int kGrid = 1000;
  explicit KvlBinDialog(const std::string& fileName);
};

// The bin list dialog for the part at `row` (from 1) of the regular table.
bool ShowKvlBins(int row);
// Before nesting: 1 go on, 0 the operator cancelled the warning about parts without a bin.
int CheckKvlBins();
// The unloading layout's warning about regular parts with the same file name: false when the
// operator answered No.
bool WarnDuplicateKvlNames();

}  // namespace talmiro::unload
