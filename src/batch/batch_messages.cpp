/*
 * Looks up message texts in a catalogue file, shows them one box at a time, and builds the default
 * catalogue. The lookup and the default text share one line layout, so a change to the columns or
 * the continuation rule must be made in both.
 */
#include "batch/batch_messages.h"

#include "base/format.h"
#include "batch/result_text.h"
#include "config/folder_paths.h"
#include "platform/file.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr size_t kLineMax = 255;
constexpr size_t kTextColumn = 5;
// A message made of continuation lines stops growing here.
constexpr size_t kMessageMax = 16384;

// A catalogue text as the message shows it.
std::string Converted(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both characters of a pair are consumed, so two backslashes before an n give a backslash and
    // an n, not a line feed.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

int GetBatchMessage(int number, std::string& text) {
  text.clear();
  const std::string path = config::NsBinPath("BATERROR.MSG");
  platform::File file = platform::File::Open(path, "r");
  if (!file) {
    text = "file open error: " + path;
    return -1;
  }
  ResultLines lines(file);
  std::string line;
  int result = -1;
  while (lines.Raw(line, kLineMax)) {
    if (LeadingInteger(line) != number) continue;
    text = Converted(Columns(line, kTextColumn));
    // The size is tested before a line is added, so the text can pass the limit by one line.
    while (!text.empty() && text.back() == '\\' && text.size() < kMessageMax) {
      text.pop_back();
      if (!lines.Raw(line, kLineMax)) break;
      // A continuation line has no number and is taken from column 0.
      const std::string more = Converted(line);
      if (more.empty()) break;
      text += more;
    }
    result = number;
    break;
  }
  // A read error outweighs a message already found.
  const bool failed = file.Error();
  file.Close();
  return failed ? -2 : result;
}

void ShowBatchMessages(std::span<const int> numbers) {
  for (const int number : numbers) {
    if (number == kBatchMessagesEnd) break;
    std::string text;
    GetBatchMessage(number, text);
    ui::CurrentUi().Message(text);
  }
}

std::string DefaultBatchMessages() {
  // Number in columns 0 to 3, text from column 5; a continuation line must not begin with a
  // digit, and the line for 0 comes first because every line without digits counts as 0.
  std::string text;
  // The width of 4 and the space put the text at column 5: 21 is written as two spaces, "21", a
  // space and the text.
  const auto line = [&text](int number, const std::string& message) { text += Format("%4d %s\n", number, message.c_str()); };
  line(0, "No error or warning is recorded for this entry.");
  line(kPartNestedInPart, "The part was not nested completely.\\nNot every piece required found room on the sheets.");
  line(kPartNotNested, "The part could not be nested.\\nCheck its size, material and thickness against the \\");
  // The backslash ending the line above makes this its continuation, so it is added without a
  // number.
  text += "sheets of the entry.\n";
  line(kEntryWithoutParts, "The parts list of this entry has no parts.\\nThe entry was passed over; nothing was nested for it.");
  line(kPatternLowUsage, Format("The material usage of this pattern is below %.0f %%.\\nA smaller sheet or filler \\",
                                kLowUsagePercent));
  text += "parts would use the sheet better.\n";
  return text;
}

}  // namespace talmiro::batch
