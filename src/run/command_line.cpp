/*
 * Builds the text line of a program start and, from the same quoted tokens, the argument vector.
 * BuildCommandLine checks the lengths as it goes and leaves its output partly filled when it
 * returns false.
 */
#include "run/command_line.h"

namespace talmiro::run {
namespace {

// The token as the started program reads it: one pair of enclosing quotes removed.
std::string Unquoted(std::string_view token) {
  if (!token.empty() && token.front() == '"') token.remove_prefix(1);
  if (!token.empty() && token.back() == '"') token.remove_suffix(1);
  return std::string(token);
}

}  // namespace

bool NeedsQuotes(std::string_view token) { return token.find(' ') != std::string_view::npos; }

std::string QuoteToken(std::string_view token) {
  if (!NeedsQuotes(token)) return std::string(token);
  std::string quoted;
  quoted.reserve(token.size() + 2);
  // A token that needs quotes contains a blank, so it is not empty and front and back are valid.
  if (token.front() != '"') quoted += '"';
  quoted += token;
  if (token.back() != '"') quoted += '"';
  return quoted;
}

bool BuildCommandLine(std::string_view program, const std::vector<std::string>& arguments,
                      CommandLine& out) {
  out = CommandLine();
  if (NeedsQuotes(program) && program.size() > kQuotedTokenMax) return false;
  out.text = QuoteToken(program);
  if (out.text.size() > kCommandLineMax) return false;
  out.argv.push_back(Unquoted(out.text));
  for (const std::string& argument : arguments) {
    if (NeedsQuotes(argument) && argument.size() > kQuotedTokenMax) return false;
    const std::string token = QuoteToken(argument);
    out.text += ' ';
    // The joining blank is counted by now: after 1000 characters a token of 534 just fits and one
    // of 535 is refused.
    if (out.text.size() + token.size() > kCommandLineMax) return false;
    out.text += token;
    if (!token.empty()) out.argv.push_back(Unquoted(token));
  }
  return true;
}

}  // namespace talmiro::run
