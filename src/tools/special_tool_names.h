// The short codes of the special tools for a nesting run: every distinct full special tool
// name gets "?" and three digits, registered in SpToolNameList.txt (FMS_TEMP); the work copies
// and the turret carry the codes while the engines run, and the full names come back after
// preprocessing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talmiro::tools {

// The path of SpToolNameList.txt; false when the FMS_TEMP setting is missing.
bool SpToolNameListPath(std::string& out);

// Empties the list ("000\n"). 1; 0 after "Cannot find FMS_TEMP in the registry to create
// file." or "File Create Error. \n%s".
int NsResetSpToolNameList();
// The code number of a full name: the one it has in the list, or a new one (one above the last
// registered, stepping over the given turret stations) appended to the list. 0 when the list
// is missing or cannot take another code.
int NsRegisterSpToolName(std::string_view fullName, std::span<const int> stations);
// The full name of a code ("?001", case ignored). 1 found; 0 after its wfcermsg report.
int NsGetSpToolName(std::string_view code, std::string& fullName);

// Before the engines run: gives the special tools of every ~SYS work copy (in listing order),
// of the turret (NST.PR in memory) and, on HWT machines, of the regular parts' common-line
// patterns their codes; the work copies' used tools and the turret records get "?%03d".
// 1 done; 0 when a work copy's used tools cannot be written back (the command stops).
int NsAssignSpToolCodes();
// After preprocessing: reads NST.PR again, translates the turret's codes back and brings
// NST.PSP up to date with the stations the engines chose; the current machine in memory is
// then put back as it was. 1.
int NsRestoreSpToolNames();

}  // namespace talmiro::tools
