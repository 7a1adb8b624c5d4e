// The status views opened on one batch entry (a parts list's full path without ".mrp"), as the
// batch dialog's "MRP", "Parts" and "Pattern" buttons open them.
#pragma once

#include <string_view>

namespace talmiro::batch {

enum class EntryView { kMrp, kPartStatus, kPatternList };

// "MRP" shows the entry's parts list. The other two show the view of the entry's base name with
// `inputFolder` set to the entry's folder, and put `inputFolder` back afterwards; an entry
// without a folder shows "Internal Error !!!\nOnBatchParts1()" and nothing else.
void ShowEntryView(EntryView view, std::string_view entry);

}  // namespace talmiro::batch
