// The "&Used tool..." command: the used tools of the current row's part program shown in the
// suite's used tool dialog.
#pragma once

namespace talmiro::tools {

// `index` is the row of the active table (from 0); rows beyond the list are ignored.
void ShowUsedTools(int index);

}  // namespace talmiro::tools
