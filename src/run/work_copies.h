// The work copies of the part programs: each row's part files are resolved (collected into the
// ~NC work folder, or converted from the part's NC file), copied through the program filter
// into ~SYS under the row's short work name, and the file name list and the engine parts file
// are written. Also the upkeep of the work folders.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::run {

// Checks a row's part files (path without extension) and makes them available in ~NC; out
// receives the drive-relative name (C:~NC\PART1), or the path itself when it has no folder.
// A part with neither program nor tool data file but an NC file is converted into ~NC. 1 / 0
// after "File Not Found !\n%s%s", "%s File Not Found !\n%s%s" ...
int ResolvePartFiles(std::string_view path, std::string& out, int filler);
// Copies the part's program, tool data, common-line pattern and special tool files (and the
// laser pair in combination nesting) into ~NC. 1 / 0 after "File Not Found:\n%s" or
// "Copy File Error: \n%s -> %s".
int CollectPartFiles(std::string_view path, std::string& out);

// Deletes the table's previous work copies, then for each row of the active table in order:
// resolves its files, writes its work copies into ~SYS (the program through the filter),
// creates its GSP file when missing and sets its workName; finally writes the file name list.
// 1 done; 0 at the first row that fails (the rows before it keep their new work names).
int PrepareWorkCopies(int filler);
// PrepareWorkCopies and WriteEngineParts for the regular table or the filler table swapped in.
// 1 when the work copies were prepared (the writer's own failure goes to the error latch).
int PrepareRegularParts();
int PrepareFillerParts();

// The real path of a work copy (C:\ZELTA\INP\~SYS\~N001.GMT) relative to the input folder:
// C:JOB1\PART1 for the long name C:\ZELTA\INP\JOB1\PART1. A name not beginning with '~' is
// its own answer. 1 / 0.
int GetLongFileNameRel(std::string_view path, std::string& out, int filler);

// Deletes the work files of the previous run: the ~NC tool data, program and special tool
// files, every file of FMS_TEMP and the path-sorting quadrant file. Failures are ignored.
void ClearWorkFiles();
// Creates ~SYS, ~NC and ~QDB below the work root when they are missing.
void EnsureWorkFolders();
// Deletes every file in ~NC.
void ClearNcFolder();

}  // namespace talmiro::run
