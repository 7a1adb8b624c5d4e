// The special tool files: a GSP file beside each part program's tool data file and the PSP
// file of the machine's turret (NST.PSP in the data folder, copied from PERM\<machine>.PSP).
// Text: "1.00", the entry count "%03d", then "%03d*%s" per special tool (tool number, name).
#pragma once

#include <string>
#include <string_view>

namespace talmiro::tools {

// The greatest count the three-digit count line can hold.
constexpr int kMaxSpEntries = 999;

// Creates (or empties) the file: "1.00\n000\n". 1 / 0.
int NsCreateSpFile(std::string_view path);
// Adds "%03d*%s" and counts it. 0 when the file is not version "1.00", is full or cannot be
// rewritten; a failed rewrite leaves the file as it was.
int NsAddSpFileEntry(std::string_view path, int toolNumber, std::string_view name);
// The count line's value; 0 when the file is missing or not version "1.00".
int NsCountSpFileEntries(std::string_view path);
// The path of NST.PSP; 0 with "Cannot find FMS_DATA in the registry to create file." when the
// data folder setting is missing.
int NsNstPspPath(std::string& out);

// Creates the GSP file of a part program's tool data file (the path with the text from its
// last '.' replaced by ".GSP") from the 8-character special tool names of its used tools,
// unless that file exists already. 1 done; 0 when the tool data file cannot be read or the
// path has no '.' ("Internal Error: \nCreateGspByGmt "). toolDataReadable: the caller has
// just found the tool data file readable, so it is not asked again.
int CreateGspByGmt(std::string_view toolDataPath, bool toolDataReadable = false);
// Makes NST.PSP from the turret's special tools unless it exists, can be read and written and
// holds an entry. 1.
int NsMakeNstPsp();
// Copies the machine's own PSP file over NST.PSP, or empties NST.PSP when there is none. 1.
int NsLoadMachinePsp(std::string_view machineName);

// The name of a tool number in the GSP (pspFlag 0) or PSP (pspFlag 1) file of `path` (its
// extension replaced, or appended). 1 found; 0 not found or unreadable (reported through
// wfcermsg); 2 the file does not exist. `name` is cleared first.
int NsGetSpToolNameByNumber(std::string_view path, int toolNumber, int pspFlag, std::string& name);
// The same for a GSP or PSP path (a ".PSP" extension is a PSP file); a file without entries
// gives 1 and leaves `name`; a lookup without a result leaves `name` too.
int NsGetSpToolNameOfFile(std::string_view path, int toolNumber, std::string& name);
// Sets the name of a tool number in a PSP file, adding the entry when the file has none for
// it. 1 done; 0 when the file cannot be read or rewritten (it is then left as it was).
int NsUpdatePspEntry(std::string_view pspPath, int toolNumber, std::string_view name);

// The integer at the start of a text as the C library reads it (atoi): leading blanks, a sign,
// digits; 0 when there is none. Values beyond int saturate.
int LeadingInt(std::string_view text);
// The text without its trailing line end.
std::string WithoutLineEnd(std::string_view text);

}  // namespace talmiro::tools
