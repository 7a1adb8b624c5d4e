// The engine parts files NSTPARTS.DAT (regular parts) and NSTSTAND.DAT (filler parts): an
// int32 record count and the 128-byte engine record block of each row. The writer puts the
// rows in priority order; the readers bring the nested quantities back into the tables.
#pragma once

#include <string>

#include "entry/parts_entry.h"
#include "records/part_entry.h"

namespace talmiro::run {

// Record level operations on the one engine parts file open at a time. Each reports its own
// failure: the opens, the count and the closes raise 9008, 9009, 9013 or 9014 on the error
// latch; a failed record read or write shows "NsRead_NSTPARTS" / "NsWrite_NSTPARTS" with the
// run-time library's error text. 1 done, 0 failed.
//
// The file being written replaces the previous one only at a successful close, so a failed
// write leaves the last complete file in place.
int NsOpen_w_NSTPARTS(int filler);
int NsWrite_NSTPARTS(const entry::PartEntry::Record& record);
int NsClose_w_NSTPARTS(int count);
// Opens the file and reads its record count (a negative count is an unreadable one).
int NsOpen_r_NSTPARTS(int filler, int& count);
int NsRead_NSTPARTS(entry::PartEntry::Record& record);
int NsClose_NSTPARTS();

// Writes the active table to NSTSTAND.DAT (filler 1) or NSTPARTS.DAT: the rows with a path,
// priority 1 to 9 and then 0, each in table order (a priority beyond 9 goes with 9). Rotation is written as 0 in MZR nesting
// mode, and for a row with a bin when the unloader kind is 2. After the regular table in KVL
// bin mode the KVL bin files are brought up to date. Result: the number of written records
// with quantity - nested > 0, or -1 when the file could not be written. The table is not
// changed.
int WriteEngineParts(int filler);

// Reads the engine parts file into the active table's rows 0..N-1 (at most 200, beyond that
// "Parts Entry Full !"); the rows' paths are left as they were. 1 read; 0 when the file could
// not be opened (count 0) or a record could not be read (count = the records read).
int ReadEngineParts(int filler);

// Sets each row's filePath from its workName (GetLongFileName, each list read once). A row
// whose lookup fails keeps the path that its work name stood for in the table before
// ReadEngineParts read over it; with none it is taken out of the table. 1 when every row was
// restored, else 0.
int RestoreFilePaths(int filler);

// Replaces the filler table by a fresh one read from NSTSTAND.DAT with its paths restored (a
// failed lookup falls back on the replaced table as above); when some paths cannot be restored, NSTSTAND.DAT and the filler list are written again for
// the rows that remain. The Regular tab becomes current. Result 1.
int ReloadFillerParts();

// Gives each row of the active table its work name C:~SYS\~N001 (~F001 for filler) and writes
// the file name list, without copying any part file. 1 / 0.
int PrepareShortFileName(int filler);

// PrepareShortFileName and WriteEngineParts for the regular table, or for the filler table
// swapped in. 1 when the work names and the list were written, else 0.
int WriteRegularParts();
int WriteFillerParts();

// The table-level reader and writer the operations above and the storage exclusions share.
// ReadEnginePartsInto shows `openFailText` ("%s \nmode = %d" with the selector) when the file
// cannot be opened, if one is given.
int ReadEnginePartsInto(entry::PartsTable& table, int filler, const char* openFailText);
// Every row 0..count-1 in table order, unchanged. 1 / 0.
int RewriteEngineParts(const entry::PartsTable& table, int filler);

}  // namespace talmiro::run
