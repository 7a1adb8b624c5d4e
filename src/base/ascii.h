// ASCII text rules of the system: names are compared and case-converted with ASCII rules only,
// whatever the byte values above 127 mean.
#pragma once

#include <string>
#include <string_view>

namespace talmiro {

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// The text without leading and trailing blanks, tabs, CR and LF.
std::string_view TrimAscii(std::string_view text);
// Three-way comparison without regard to case (like _stricmp).
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace talmiro
