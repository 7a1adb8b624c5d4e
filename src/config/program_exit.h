// The end of the program from inside the system (an unreadable configuration, a broken machine
// file). The default ends the process with std::exit; tests and shells may put their own hook.
#pragma once

#include <functional>

namespace talmiro::config {

using ProgramExitHook = std::function<void(int code)>;

// Sets the hook; an empty one restores the default (std::exit). Returns the previous hook.
ProgramExitHook SetProgramExitHook(ProgramExitHook hook);
// Ends the program with `code` through the hook. When a hook returns, so does this call.
void EndProgram(int code);

}  // namespace talmiro::config
