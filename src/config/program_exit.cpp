/*
 * Keeps one process-wide exit hook and ends the program through it, or through std::exit while the
 * hook is empty.
 */
#include "config/program_exit.h"

#include <cstdlib>
#include <utility>

namespace talmiro::config {
namespace {

ProgramExitHook& Hook() {
  static ProgramExitHook hook;
  return hook;
}

}  // namespace

ProgramExitHook SetProgramExitHook(ProgramExitHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

void EndProgram(int code) {
  if (Hook()) {
    Hook()(code);
    return;
  }
  std::exit(code);
}

}  // namespace talmiro::config
