// Small path and file utilities that several subsystems share.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::config {

// Splits a path into folder and name: at the last '\', else at the last '}', else after the
// first ':' (the folder keeps the ':'), else the folder is empty.
void NsSplitPath(std::string_view path, std::string& folder, std::string& name);
// The folder, a backslash when the folder's text after its first ':' is not empty, and name:
// "C:" + "A.MRP" gives "C:A.MRP", "C:\JOBS" + "A.MRP" gives "C:\JOBS\A.MRP".
std::string NsJoinPath(std::string_view folder, std::string_view name);
// Deletes every file that matches a wildcard pattern. 1 when nothing matched or every delete
// succeeded; 0 when a delete failed (the others are still deleted).
int NsDeleteFiles(std::string_view pattern);

}  // namespace talmiro::config
