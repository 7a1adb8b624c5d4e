// The batch message catalogue BATERROR.MSG in the FMS_BIN folder: the text of each error number
// that the engine programs write into the batch error file, and the message boxes that show
// them. The catalogue is data of the installation; DefaultBatchMessages is the one `init`
// writes, for the numbers the stand-in engine programs use.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talmiro::batch {

// Ends a list of error numbers for ShowBatchMessages.
constexpr int kBatchMessagesEnd = 1000;

// Error numbers of the stand-in engine programs: a part of the batch entry nested only in
// part or not at all, and a pattern whose material usage is below kLowUsagePercent.
constexpr int kPartNestedInPart = 1;
constexpr int kPartNotNested = 2;
constexpr int kPatternLowUsage = 21;
constexpr double kLowUsagePercent = 60.0;
// An error of the batch entry as a whole stands under part order 0 (the parts count from 1):
// the entry's parts list has no rows, so it was passed over.
constexpr int kEntryErrorOrder = 0;
constexpr int kEntryWithoutParts = 3;

// The message of an error number: the first catalogue line whose leading integer equals it
// (a line without digits counts as 0), its text from column 5 with "\n" as a line feed and
// "\\" as one backslash; a text ending with a backslash goes on with the next line. Returns
// the number when found; -1 when the catalogue cannot be opened (text "file open error: <path>")
// or has no line for the number (text empty); -2 on a read error.
int GetBatchMessage(int number, std::string& text);

// One message box with an OK button per number before kBatchMessagesEnd (or the list's end).
void ShowBatchMessages(std::span<const int> numbers);

// The catalogue of a new installation; its first line is the one for 0.
std::string DefaultBatchMessages();

}  // namespace talmiro::batch
