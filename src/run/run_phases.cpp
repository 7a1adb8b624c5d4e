/*
 * Holds the phase chains as constant data and looks phases up in them. Small builders fill a
 * Phase, the tables string these together by mode, PhaseTable hands out the table of a mode and
 * FindPhase picks one phase from it; no step is run here. The application modes have a table of
 * their own, reached through FindApplicationMode. The numbering carries the control flow: a phase
 * that starts a program is followed by the phase one higher that takes its result, and the C1 and
 * C3 checks go on by adding 9, so 21 leads to 30.
 */
#include "run/run_phases.h"

namespace talmiro::run {
namespace {

using enum Step;
using enum Check;

// Used for NSTSCHED in the nesting chains; application mode 102 starts the same program with
// kOneEmpty instead.
constexpr const char* kEnableReverse = "EnableReverse";

// The argument list ends at the first nullptr, so a call without an argument starts the program
// with none. Fields not given in the braces keep the defaults of Phase: no check, target 0, no
// cursor change.
constexpr Phase Start(int phase, const char* program, const char* argument = nullptr) {
  return {phase, kStart, program, {argument, nullptr, nullptr}};
}
constexpr Phase StartDetached(int phase, const char* program, const char* argument) {
  return {phase, kStartDetached, program, {argument, nullptr, nullptr}};
}
// Only switches the cursor on. The chain has to pair it with an Examine whose waitCursorOff is
// true, as 30 and 31 do in modes 1, 2 and 7.
constexpr Phase StartWithWaitCursor(int phase, const char* program) {
  Phase p = Start(phase, program);
  p.waitCursorOn = true;
  return p;
}
// The phase that follows is not stored: kC1 and kC3 derive it from the number, so an examination
// moved from 31 to 32 would go on to 41 instead of 40.
constexpr Phase Examine(int phase, Check check, bool waitCursorOff = false) {
  Phase p{phase, kCheck};
  p.check = check;
  p.waitCursorOff = waitCursorOff;
  return p;
}
constexpr Phase AfterPreprocessing(int phase, Check check) {
  Phase p{phase, kSpecialToolsCheck};
  p.check = check;
  return p;
}
// Steps that need no target, such as kMaterial, leave it 0. For kPatternChoice, kPostProcessed and
// kScheduled it is the phase to go back to, for kGoTo the one to go on to.
constexpr Phase With(Step step, int phase, int target = 0) {
  Phase p{phase, step};
  p.target = target;
  return p;
}
// Marks a finished phase, so it can wrap a kPostProcessed step as well as a plain C3 check.
constexpr Phase AfterPostProcessor(Phase p) {
  p.postProcessor = true;
  return p;
}

// Regular nesting. Mode 1: FN engines; 2: FN engines in schedule mode; 3 and 4 the same with
// the NS engines.
constexpr Phase kMode1[] = {
    Start(10, "FNPREPRO"),           AfterPreprocessing(11, kC1),
    With(kMaterial, 20),             Examine(21, kC3),
    StartWithWaitCursor(30, "FNSTNEST"), Examine(31, kC3, true),
    With(kPatternChoice, 40, 20),    Examine(41, kC3),
    Start(50, "FNPOST"),             AfterPostProcessor(With(kPostProcessed, 51, 40)),
    Start(60, "NSTSCHED", kEnableReverse), With(kScheduled, 61, 40),
};
// The NSTMKLIN pair 60 and 61 pushes NSTSCHED to 70: 51 + 9 = 60, then 61 + 9 = 70.
constexpr Phase kMode2[] = {
    Start(10, "FNPREPRO"),           AfterPreprocessing(11, kC1),
    With(kMaterial, 20),             Examine(21, kC3),
    StartWithWaitCursor(30, "FNSTNEST"), Examine(31, kC3, true),
    With(kPatternChoice, 40, 20),    Examine(41, kC3),
    Start(50, "FNPOST"),             AfterPostProcessor(With(kPostProcessed, 51, 40)),
    StartDetached(60, "NSTMKLIN", "1"), Examine(61, kC3),
    Start(70, "NSTSCHED", kEnableReverse), With(kScheduled, 71, 40),
};
constexpr Phase kMode3[] = {
    Start(10, "NSPREPRO"),           AfterPreprocessing(11, kC1),
    With(kMaterial, 20),             Examine(21, kC3),
    Start(30, "NSTNEST"),            Examine(31, kC3),
    With(kPatternChoice, 40, 20),    Examine(41, kC3),
    Start(50, "FNPOST"),             AfterPostProcessor(With(kPostProcessed, 51, 40)),
    Start(60, "NSTSCHED", kEnableReverse), With(kScheduled, 61, 40),
};
constexpr Phase kMode4[] = {
    Start(10, "NSPREPRO"),           AfterPreprocessing(11, kC1),
    With(kMaterial, 20),             Examine(21, kC3),
    Start(30, "NSTNEST"),            Examine(31, kC3),
    With(kPatternChoice, 40, 20),    Examine(41, kC3),
    Start(50, "FNPOST"),             AfterPostProcessor(With(kPostProcessed, 51, 40)),
    StartDetached(60, "NSTMKLIN", "1"), Examine(61, kC3),
    Start(70, "NSTSCHED", kEnableReverse), With(kScheduled, 71, 40),
};

// Blank-parts nesting; mode 6 in schedule mode.
constexpr Phase kMode5[] = {
    Start(10, "NSTBLANK"),           AfterPreprocessing(11, kBlank),
    With(kBlankSetUp, 20, 30),
    With(kMaterial, 30),             Examine(31, kC3),
    Start(40, "NSTNEST"),            Examine(41, kC3),
    With(kPatternChoice, 50, 30),    Examine(51, kC3),
    StartDetached(60, "NSTBPOST", nullptr), AfterPostProcessor(Examine(61, kC3)),
    Start(70, "NSTSCHED", kEnableReverse), With(kScheduled, 71, 50),
};
// Mode 5 leaves the check at kNone and goes on to its target even when the set-up returns 0; here
// that result leads to 99.
constexpr Phase BlankSetUpOrEnd(int phase, int target) {
  Phase p = With(kBlankSetUp, phase, target);
  p.check = kZeroEnds;
  return p;
}
constexpr Phase kMode6[] = {
    Start(10, "NSTBLANK"),           AfterPreprocessing(11, kBlank),
    BlankSetUpOrEnd(20, 30),
    With(kMaterial, 30),             Examine(31, kC3),
    Start(40, "NSTNEST"),            Examine(41, kC3),
    With(kPatternChoice, 50, 30),    Examine(51, kC3),
    StartDetached(60, "NSTBPOST", nullptr), AfterPostProcessor(Examine(61, kC3)),
    StartDetached(70, "NSTMKLIN", "1"), Examine(71, kC3),
    Start(80, "NSTSCHED", kEnableReverse), With(kScheduled, 81, 50),
};

// Batch nesting: mode 7 with the FN engines, mode 8 with the NS engines.
constexpr Phase AcceptAllAndStart(int phase, const char* program) {
  // A batch chain has no pattern choice phase, so the patterns are accepted in the step that
  // starts the post-processor.
  Phase p = Start(phase, program);
  p.step = kAcceptAllStart;
  return p;
}
// Each entry ends by going back to 10, until no entry is left. After post-processing, 41 + 9 = 50
// passes "1" to NSTMKLIN; 55 passes "0" and is reached from 21 on result 4 or from 31 on result
// 11. Those checks fix the numbers 30, 40 and 55 themselves, so the phases cannot be renumbered
// here alone.
constexpr Phase kMode7[] = {
    With(kNextBatchEntry, 10, 20),
    Start(20, "FNPREPRO"),           AfterPreprocessing(21, kFnBatchPre),
    StartWithWaitCursor(30, "FNSTNEST"), Examine(31, kBatchNest, true),
    AcceptAllAndStart(40, "FNPOST"), AfterPostProcessor(Examine(41, kC3)),
    StartDetached(50, "NSTMKLIN", "1"), With(kGoTo, 51, 10),
    StartDetached(55, "NSTMKLIN", "0"), With(kGoTo, 56, 10),
};
constexpr Phase kMode8[] = {
    With(kNextBatchEntry, 10, 20),
    Start(20, "NSPREPRO"),           AfterPreprocessing(21, kNsBatchPre),
    Start(30, "NSTNEST"),            Examine(31, kBatchNest),
    AcceptAllAndStart(40, "FNPOST"), AfterPostProcessor(Examine(41, kC3)),
    StartDetached(50, "NSTMKLIN", "1"), With(kGoTo, 51, 10),
    StartDetached(55, "NSTMKLIN", "0"), With(kGoTo, 56, 10),
};

// Pattern drawing and layout editing on the drawing channel.
constexpr Phase kMode110[] = {
    With(kGoTo, 1, 10),
    With(kStartDrawing, 10),
    With(kDrawingEnd, 11),
};

constexpr ApplicationMode kApplicationModes[] = {
    {101, "NSTMATER", Before::kNothing, Arguments::kNone, After::kNothing},
    {102, "NSTSCHED", Before::kWriteCurMachine, Arguments::kOneEmpty, After::kReadCurMachine},
    {103, "NSTSTORE", Before::kWriteCurMachine, Arguments::kNone, After::kReadCurMachine},
    {104, "NSTMACH", Before::kNothing, Arguments::kNone, After::kCheckMachineChanged},
    {105, "GcodeSim", Before::kNothing, Arguments::kGcodeSim, After::kNothing},
    {106, "UL_Nester", Before::kNothing, Arguments::kUnloadingLayout, After::kMzrLayout},
    {107, "UL_Nester", Before::kWaitCursorOn, Arguments::kKvlUnloadingLayout, After::kKvlLayout},
    {108, "LASTHIT", Before::kNothing, Arguments::kNone, After::kNothing},
    {109, "KLP", Before::kNothing, Arguments::kNone, After::kNothing},
};

}  // namespace

// The spans view constants that live as long as the program, so they may be kept. Modes 101 to 109
// get the empty span.
std::span<const Phase> PhaseTable(int mode) {
  switch (mode) {
    case 1: return kMode1;
    case 2: return kMode2;
    case 3: return kMode3;
    case 4: return kMode4;
    case 5: return kMode5;
    case 6: return kMode6;
    case 7: return kMode7;
    case 8: return kMode8;
    case 110: return kMode110;
    default: return {};
  }
}

// Numbers are unique within a table, so the first match decides. No table lists 99, which
// therefore gives nullptr.
const Phase* FindPhase(std::span<const Phase> table, int phase) {
  for (const Phase& p : table)
    if (p.phase == phase) return &p;
  return nullptr;
}

const ApplicationMode* FindApplicationMode(int mode) {
  for (const ApplicationMode& m : kApplicationModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

}  // namespace talmiro::run
