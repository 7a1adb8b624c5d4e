/*
 * Reads a line of any length by joining the bounded pieces that GetLine returns.
 */
#include "platform/text_lines.h"

namespace talmiro::platform {

bool ReadWholeLine(File& file, std::string& line) {
  line.clear();
  std::string piece;
  bool any = false;
  while (file.GetLine(piece, 4096)) {
    any = true;
    if (!piece.empty() && piece.back() == '\n') {
      piece.pop_back();
      line += piece;
      return true;
    }
    line += piece;
  }
  // A last line without a line feed still counts as read.
  return any && !file.Error();
}

}  // namespace talmiro::platform
