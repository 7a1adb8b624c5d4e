// The "Q&db Load..." command: the QDB Load dialog, then a setup sheet for each part the dialog
// copied, which the parts list takes as an NC program; and the start-up check that keeps the
// local QDB folder from growing without bound.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talmiro::entry {
class PartsEntry;
}

namespace talmiro::exchange {

// The local folders of a load: the input folder when its last name is the input tail, else the
// folder above it, with a backslash, in lower case; then "~nc" (the local copies) or "~qdb"
// (the setup sheets).
std::string QdbLocalBase();
std::string QdbLocalCopyFolder();
std::string QdbPartFolder();
// An existing folder's DOS path with each name in its case on disk (the lower-cased local
// folders name upper-case ones on a case-sensitive host): the files of a load are opened many
// times, and a path that matches exactly is found at the first look. Other paths unchanged.
std::string QdbExactCase(const std::string& folder);

// Inserts part program paths into the parts list as the insert-parts command does.
using InsertParts = std::function<void(const std::vector<std::string>& names)>;

void QdbLoadCommand(const InsertParts& insert);

// Turns this load's local copies (qdbParts) into setup sheets in the part folder; the names of
// the parts whose sheets were written, as part folder paths. Each local copy is deleted once it
// is processed. False when the operator cancelled the load (nothing is to be added).
bool ProduceQdbSetupSheets(bool inch, std::vector<std::string>& names);

// With 100 or more files in the ~QDB work folder, asks whether to delete them and on Yes
// deletes those that neither parts table names.
void QdbStartUpCheck(entry::PartsEntry& parts);

}  // namespace talmiro::exchange
