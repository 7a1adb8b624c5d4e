// The work root of the engine programs, its work folders (~SYS, ~NC, ~QDB), the drive-relative
// names the engines read ("C:~SYS\~N001") and the short names of the rows (~N001, ~F001).
#pragma once

#include <string>
#include <string_view>

namespace talmiro::run {

inline constexpr std::string_view kSysFolder = "~SYS";
inline constexpr std::string_view kNcFolder = "~NC";
inline constexpr std::string_view kQdbFolder = "~QDB";

// The value of the suite variable Zelta ("C:\ZELTA" when it is absent), a backslash, the
// input folder's tail and a backslash, all in lower case: c:\zelta\inp\.
std::string WorkRoot();
// The work root followed by a work folder's name, without a trailing backslash.
std::string WorkFolder(std::string_view folder);
// The first two characters of the work root followed by the folder: "c:~SYS".
std::string DriveRelativePrefix(std::string_view folder);
// "~N%03d" (regular) or "~F%03d" (filler) of n, n counted from 1.
std::string ShortName(int n, int filler);
// The workName of the n-th row: the drive-relative ~SYS prefix, '\' and the short name,
// upper-cased: C:~SYS\~N001.
std::string SysWorkName(int n, int filler);
// A drive-relative name resolved below the work root: the work root with its drive letter
// replaced by the name's, then the name from its third character (C:~NC\PART1 gives
// C:\zelta\inp\~NC\PART1).
std::string ResolveDriveRelative(std::string_view name);

}  // namespace talmiro::run
