// The command line of a program start: the program name and its arguments joined by single
// blanks, a token with a blank enclosed in double quotes, at most 1535 characters; and the
// argument vector the started program receives, which is what it would read from that line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmiro::run {

constexpr size_t kCommandLineMax = 1535;
// The longest token that may be quoted.
constexpr size_t kQuotedTokenMax = 297;

struct CommandLine {
  std::string text;
  // The tokens without their enclosing quotes; an empty argument is no word on a command line,
  // so it adds a blank to the text but nothing to the vector.
  std::vector<std::string> argv;
};

// A token with a blank gets an opening quote unless it begins with one and a closing quote
// unless it ends with one; other tokens are unchanged.
std::string QuoteToken(std::string_view token);
bool NeedsQuotes(std::string_view token);

// Builds the line of `program` and `arguments`. False when the line would exceed 1535
// characters (checked before each argument is appended) or a token that needs quotes is longer
// than 297 characters; `out` is then incomplete and the program must not be started.
bool BuildCommandLine(std::string_view program, const std::vector<std::string>& arguments,
                      CommandLine& out);

}  // namespace talmiro::run
