// The system's calls into KlpLib: the library is loaded once, on first use, from the folder
// the parts view found under "File Path"/"Klp_bin"; a function the library does not offer is
// reported with "Error loading DLL ! \n<n> <name>" and counts as failed. The library works in
// its own folder, which is made current for each call; the process's current drive and folder
// are put back afterwards, so the programs the system starts later do not inherit it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "suite/klp_lib.h"

namespace talmiro::tools {

// Where the library lives (set by the parts view when it starts) and whether it was loaded.
struct KlpLibraryState {
  std::string folder = "c:\\zelta\\klp\\bin";
  bool loaded = false;
};
KlpLibraryState& KlpLibrary();
// The nesting command releases the library after its run was handed over.
void ReleaseKlpLibrary();

// The calls; each returns the library's result (0 = success), -1 when the function is missing.
int KlpGetHwtPatternID(std::string_view klpPath, suite::HwtPatternEntries& entries, int& count);
int KlpGetHwtPartInfo(std::string_view klpPath, suite::HwtPartInfo& info);
int KlpGetHwtPatternSRC(std::string_view klpPath, const suite::HwtSourceRequest& request, std::string_view klsPath);
int KlpGetHwtPatternGMT(std::string_view klpPath, int patternIndex, std::string_view gmtPath);

}  // namespace talmiro::tools
