/*
 * Keeps one folder string, empty at first, for the whole process.
 */
#include "entry/dialog_folder.h"

namespace talmiro::entry {

std::string& DialogFolder() {
  static std::string folder;
  return folder;
}

}  // namespace talmiro::entry
