// The phase tables of the run controller: for each mode, what each numbered phase does. A
// phase either starts a program (the timer then sends the next phase), or examines the last
// result, or shows a dialog of the run, and sends the phase that follows.
#pragma once

#include <array>
#include <span>

namespace talmiro::run {

// What a phase does.
enum class Step {
  kStart,             // start the program with its arguments
  kStartDetached,     // the same, in its own session without a terminal
  kCheck,             // examine runResult with `check`
  kSpecialToolsCheck, // refresh the special tool names, then examine runResult with `check`
  kMaterial,          // material and sheet selection
  kPatternChoice,     // pattern choice; 100 goes back to phase `target`
  kPostProcessed,     // 2: back to pattern choice (phase `target`); otherwise C3
  kScheduled,         // 2: postProcessed set, back to phase `target`; otherwise go to 99
  kGoTo,              // go to phase `target`
  kNextBatchEntry,    // the next batch entry; negative: go to 99, else go to `target`
  kAcceptAllStart,    // accept every pattern, then start the program
  kBlankSetUp,        // the blank nesting set-up; then go to `target` (result 0: 99 when `check` is kZeroEnds)
  kStartDrawing,      // the drawing channel's program
  kDrawingEnd,        // the drawing channel's return, then go to 99
};

// How a result is examined.
enum class Check {
  kNone,
  kC1,         // 1: stop; else go to runPhase + 9
  kC3,         // 3: stop; else go to runPhase + 9
  kBlank,      // 1: go to 20; 3: phase 99 without message or enabling; else error stop
  kFnBatchPre, // 0: go to 30; 4: go to 55; else error stop
  kNsBatchPre, // 5: go to 30; 4: go to 55; else error stop
  kBatchNest,  // 5: go to 40; 11: go to 55; else error stop
  kZeroEnds,   // for kBlankSetUp: a result of 0 ends the run
};

struct Phase {
  int phase = 0;
  Step step = Step::kGoTo;
  const char* program = nullptr;
  std::array<const char*, 3> arguments{};  // up to the first nullptr
  Check check = Check::kNone;
  int target = 0;
  bool waitCursorOn = false;   // before the step
  bool waitCursorOff = false;  // after the step
  // The step examines the post-processor's result: once it passes, the run's output is made.
  bool postProcessor = false;
};

// The table of a nesting mode (1 to 8) or of the drawing mode 110; empty for any other mode.
std::span<const Phase> PhaseTable(int mode);
// The phase of a table, or nullptr when the table does not list it.
const Phase* FindPhase(std::span<const Phase> table, int phase);

// The application modes 101 to 109: the program of phase 10, what comes before its start and
// how its arguments are made, and what phase 11 does before the run ends.
enum class Before { kNothing, kWriteCurMachine, kWaitCursorOn };
enum class Arguments { kNone, kOneEmpty, kGcodeSim, kUnloadingLayout, kKvlUnloadingLayout };
enum class After { kNothing, kReadCurMachine, kCheckMachineChanged, kMzrLayout, kKvlLayout };

struct ApplicationMode {
  int mode = 0;
  const char* program = nullptr;
  Before before = Before::kNothing;
  Arguments arguments = Arguments::kNone;
  After after = After::kNothing;
};

// nullptr for a mode that is not an application mode.
const ApplicationMode* FindApplicationMode(int mode);

}  // namespace talmiro::run
