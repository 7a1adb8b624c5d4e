// ErrBoxLib: the suite's error display library. Every call shows one modal box through the Ui
// port; nothing is returned.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::suite {

// One error text, e.g. the run-time library's error text of a data file.
void disp_error(std::string_view text);
// The same, for a failed read of a source-code file header.
void sys_error(std::string_view text);
// A file error: a fixed message ("Unable to open") followed by the file or path concerned.
void wfcermsg(std::string_view message, std::string_view fileName);
// The message that belongs to a numbered error of the data-file routines.
void NsDispErrorSub(int number, int status, int detail);

// The text NsDispErrorSub shows: the number, the status and what failed.
std::string NumberedErrorText(int number, int status);

}  // namespace talmiro::suite
