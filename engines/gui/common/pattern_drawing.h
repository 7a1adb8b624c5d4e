// The pattern drawing programs of both engine families (argument: the pattern number from 1):
// the pattern's sheet and parts in a window, or in the --output file.
#pragma once

namespace talmiro::gui {

// kShown after the window closed or the output was written; kFailed when the run's result
// files cannot be read or have no such pattern (with the reason); kUsage for wrong arguments.
int RunPatternDrawing(const char* program, int argc, char** argv);

}  // namespace talmiro::gui
