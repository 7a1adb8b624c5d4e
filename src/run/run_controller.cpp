/*
 * Drives a nesting run or an application as a chain of numbered phases, which start programs or
 * show dialogs and whose results pick the phase that follows. The main channel goes through
 * SendPhase and pattern drawing through SendPhase2; each has its own mode, phase and run record,
 * but they share one timer and one runResult. StartPhaseProgram launches a program and starts the
 * timer; OnTimer sees it end and sends the phase number plus one, where the result is handled.
 * kPhaseEnd closes a channel. The mode must be set before a channel's first phase is sent.
 */
#include "run/run_controller.h"

#include <chrono>

#include "base/format.h"
#include "config/current_machine.h"
#include "config/machine_files.h"
#include "entry/parts_entry.h"
#include "patterns/nesting_results.h"
#include "records/nest_config.h"
#include "run/launcher.h"
#include "run/result_files.h"
#include "suite/error_latch.h"
#include "ui/ui.h"
#include "unload/production_modes.h"

namespace talmiro::run {
namespace {

// Bounds the trace both channels write to: at 4096 entries the oldest 2048 are dropped before the
// next is added.
constexpr size_t kTraceMax = 4096;

ui::Ui& Screen() { return ui::CurrentUi(); }

// Kept with the pattern results and separate from state_.postProcessingDone: result 2 of a
// scheduled run sets this one, while the other helps decide whether the nested counts are kept.
bool& PostProcessed() { return patterns::Results().postProcessed; }

std::string Capped(std::string_view text) {
  return std::string(text.substr(0, std::min(text.size(), kProgramNameMax)));
}

// Counts the phases on the call stack of a channel's handler.
class Depth {
 public:
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  int& depth_;
};

bool IsInteractiveNesting(int mode) { return mode >= 1 && mode <= 6; }

std::vector<std::string> ArgumentsOf(const Phase& phase) {
  std::vector<std::string> arguments;
  for (const char* argument : phase.arguments) {
    // The first null ends the list; an empty string does not, and is passed on as an argument of
    // its own.
    if (!argument) break;
    arguments.emplace_back(argument);
  }
  return arguments;
}

}  // namespace

RunController::RunController(ui::Timer& timer, RunCalls& calls) : timer_(timer), calls_(calls) {}

// Disabling and enabling make the main window the foreground window as well; both are the
// Ui port's business.
void RunController::Disable() { Screen().EnableMainWindow(false); }
void RunController::Enable() { Screen().EnableMainWindow(true); }
void RunController::BringToFront() { Screen().BringMainWindowToFront(); }

void RunController::SendPhase(int phase) {
  // Phases nest: phase 0 sends 10 from inside itself, which makes the count 2. It is back at 0
  // only when no phase of either channel is on the stack, which is what StopRun tests.
  const Depth depth(depth_);
  state_.runPhase = phase;
  if (trace_.size() >= kTraceMax) trace_.erase(trace_.begin(), trace_.begin() + kTraceMax / 2);
  trace_.push_back(Format("main %d", phase));
  if (phase == 0) {
    Disable();
    SendPhase(10);
    PostProcessed() = false;
    return;
  }
  if (phase == kPhaseEnd) {
    EndOfRun();
    return;
  }
  BringToFront();
  // Held in a local because kPhaseEnd clears state_.runMode, and the message for an unknown mode
  // still has to show its number.
  const int mode = state_.runMode;
  if (mode >= 1 && mode <= 8) {
    if (const Phase* p = FindPhase(PhaseTable(mode), phase)) Nesting(*p);
    else NoGoodPhase();
  } else if (FindApplicationMode(mode)) {
    Application(phase);
  } else {
    SendPhase(kPhaseEnd);
    Screen().Message(Format("Internal Error !\nProcessMessage()\nExecute Mode # = %d", mode));
  }
}

void RunController::NoGoodPhase() {
  state_.stopped = true;
  StopTimer();
  Enable();
  Screen().Message("Internal Error\nNo Good Phase No.");
}

void RunController::Nesting(const Phase& phase) {
  if (phase.waitCursorOn) WaitCursor(true);
  // A program that was ended by a signal has failed, whatever its exit code would mean (the
  // special tool names are restored first, as after any preprocessing program).
  const bool examines =
      phase.step == Step::kCheck || phase.step == Step::kPostProcessed || phase.step == Step::kScheduled;
  // SignalStop has already sent kPhaseEnd by the time it returns true, so the step must not run
  // and send another phase.
  if (examines && SignalStop()) {
    if (phase.waitCursorOff) WaitCursor(false);
    return;
  }
  switch (phase.step) {
    case Step::kStart:
      StartPhaseProgram(phase.program, ArgumentsOf(phase), false, 1);
      break;
    case Step::kStartDetached:
      StartPhaseProgram(phase.program, ArgumentsOf(phase), true, 1);
      break;
    case Step::kAcceptAllStart:
      calls_.NsPslAcceptAll();
      StartPhaseProgram(phase.program, ArgumentsOf(phase), false, 1);
      break;
    case Step::kCheck:
      // Set before Examine, which may run straight through to EndOfRun, where PutBackNestedCounts
      // reads it.
      if (phase.postProcessor && state_.runResult != 3) state_.postProcessingDone = true;
      Examine(phase.check);
      break;
    case Step::kSpecialToolsCheck:
      calls_.RestoreSpecialToolNames();
      if (!SignalStop()) Examine(phase.check);
      break;
    case Step::kMaterial:
      MaterialSelection(phase.phase);
      break;
    case Step::kPatternChoice:
      PatternChoice(phase.phase, phase.target);
      break;
    case Step::kPostProcessed:
      // Result 2 leads to the phase's target and 3 is stopped by Examine; other results count as
      // post-processing done and go on to runPhase + 9.
      if (state_.runResult == 2) {
        SendPhase(phase.target);
      } else {
        if (state_.runResult != 3) state_.postProcessingDone = true;
        Examine(Check::kC3);
      }
      break;
    case Step::kScheduled:
      if (state_.runResult == 2) {
        // Set before the send: if the run ends from the target phase, EndOfRun clears the mark,
        // and setting it afterwards would bring it back.
        PostProcessed() = true;
        SendPhase(phase.target);
      } else {
        SendPhase(kPhaseEnd);
      }
      break;
    case Step::kGoTo:
      SendPhase(phase.target);
      break;
    case Step::kNextBatchEntry:
      SendPhase(calls_.NextBatchEntry() < 0 ? kPhaseEnd : phase.target);
      break;
    case Step::kBlankSetUp: {
      Enable();
      const int result = calls_.BlankNestingSetUp();
      Disable();
      // Zero ends the run only where the phase carries kZeroEnds; otherwise the answer of the
      // set-up is ignored.
      if (phase.check == Check::kZeroEnds && result == 0) {
        state_.stopped = true;
        SendPhase(kPhaseEnd);
      } else {
        SendPhase(phase.target);
      }
      break;
    }
    case Step::kStartDrawing:
    case Step::kDrawingEnd:
      NoGoodPhase();
      break;
  }
  if (phase.waitCursorOff) WaitCursor(false);
}

void RunController::Examine(Check check) {
  const int result = state_.runResult;
  // A check that passes moves on nine phases: a program started in phase 10 is examined in phase
  // 11, and 11 + 9 = 20 comes next.
  const int next = state_.runPhase + 9;
  switch (check) {
    case Check::kC1:
      // kC1 and kC3 differ only in the result that stops the run: 1 stops under kC1 and passes
      // under kC3, and 3 the other way round.
      result == 1 ? Stop() : SendPhase(next);
      break;
    case Check::kC3:
      result == 3 ? Stop() : SendPhase(next);
      break;
    case Check::kBlank:
      if (result == 1) {
        SendPhase(20);
      } else if (result == 3) {
        // Result 3 ends the run as stopped without a message, unlike the unexpected results that
        // go to ErrorStop.
        state_.stopped = true;
        SendPhase(kPhaseEnd);
      } else {
        ErrorStop();
      }
      break;
    case Check::kFnBatchPre:
      // The batch checks lead to fixed phases instead of runPhase + 9. The same number can mean
      // different things: 0 passes here but is an error under kNsBatchPre, where 5 passes.
      if (result == 0) SendPhase(30);
      else if (result == 4) SendPhase(55);
      else ErrorStop();
      break;
    case Check::kNsBatchPre:
      if (result == 5) SendPhase(30);
      else if (result == 4) SendPhase(55);
      else ErrorStop();
      break;
    case Check::kBatchNest:
      if (result == 5) SendPhase(40);
      else if (result == 11) SendPhase(55);
      else ErrorStop();
      break;
    case Check::kNone:
    case Check::kZeroEnds:
      SendPhase(next);
      break;
  }
}

// The program or dialog has told the operator why: no message of our own.
void RunController::Stop() {
  state_.stopped = true;
  Enable();
  SendPhase(kPhaseEnd);
}

bool RunController::SignalStop() {
  if (state_.runSignal == 0) return false;
  state_.stopped = true;
  Screen().Message(Format("%s was ended by signal %d", CurrentRunRecord().programName.c_str(), state_.runSignal));
  // Cleared once reported, so that a later check does not stop on the same signal again.
  state_.runSignal = 0;
  Enable();
  SendPhase(kPhaseEnd);
  return true;
}

void RunController::WaitCursor(bool on) {
  // The cursor state is a switch, not a count: two requests to turn it on are undone by one to
  // turn it off.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  Screen().SetWaitCursor(on);
}

void RunController::ErrorStop() {
  state_.stopped = true;
  Screen().Message(Format("%s Error Result:%d", CurrentRunRecord().programName.c_str(), state_.runResult));
  Enable();
  SendPhase(kPhaseEnd);
}

void RunController::MaterialSelection(int phase) {
  // The main window is enabled only while the dialog runs and is locked again before the next
  // phase.
  Enable();
  CurrentRunRecord().programName = "NSTMATSL";
  state_.runSignal = 0;
  state_.runResult = calls_.NstMatSl();
  Disable();
  // Zero would pass a kC3 check, so it is turned into 3, the result that stops there.
  if (state_.runResult == 0) state_.runResult = 3;
  SendPhase(phase + 1);
}

void RunController::PatternChoice(int phase, int back) {
  Enable();
  CurrentRunRecord().programName = "NSTPTRN";
  state_.runSignal = 0;
  // The dialog runs inside this call, so depth_ stays above zero while it is open. A drawing that
  // ends meanwhile writes its exit code to runResult; the dialog's own result replaces it on
  // return.
  state_.runResult = calls_.ChoosePattern(this);
  Disable();
  // 100 leads to the phase given in `back`; other results go to phase + 1, just as when a program
  // has ended.
  SendPhase(state_.runResult == 100 ? back : phase + 1);
}

// An application has two phases: 10 prepares and starts the program, 11 acts on its result and
// ends the run. SendPhase comes here only after finding the mode, so the lookup below cannot give
// null.
void RunController::Application(int phase) {
  const ApplicationMode& app = *FindApplicationMode(state_.runMode);
  if (phase == 10) {
    std::vector<std::string> arguments;
    const bool metric = config::Machine().machine.unit() != 'E';
    switch (app.before) {
      case Before::kNothing: break;
      case Before::kWriteCurMachine: calls_.NsWriteCurMachine(); break;
      case Before::kWaitCursorOn: WaitCursor(true); break;
    }
    switch (app.arguments) {
      case Arguments::kNone: break;
      case Arguments::kOneEmpty: arguments = {""}; break;
      case Arguments::kGcodeSim:
        arguments = {state_.applicationArgument, "0", NestingModeArgument()};
        break;
      case Arguments::kUnloadingLayout:
        // For example, unit 'E', machine kind 1 and MZR mode off give "0", "2", "0".
        arguments = {metric ? "1" : "0", config::Configuration().machineKind() == 1 ? "2" : "0",
                     calls_.MzrMode() ? "1" : "0"};
        break;
      case Arguments::kKvlUnloadingLayout:
        arguments = {metric ? "1" : "0", "1", unload::Modes().kvlLayoutDone ? "1" : "0"};
        break;
    }
    const std::string program =
        app.arguments == Arguments::kGcodeSim && !state_.applicationProgram.empty() ? state_.applicationProgram
                                                                                    : app.program;
    StartPhaseProgram(program, arguments, false, 1);
    return;
  }
  if (phase != 11) {
    NoGoodPhase();
    return;
  }
  switch (app.after) {
    case After::kNothing: break;
    case After::kReadCurMachine: calls_.NsReadCurMachine(); break;
    case After::kCheckMachineChanged: calls_.NsCheckMachineChanged(); break;
    case After::kMzrLayout:
      if (state_.runResult == 1) {
        // The mode's label, its quantities and the fillers set aside come with it.
        calls_.SetMzrMode(true);
      }
      break;
    case After::kKvlLayout:
      if (state_.runResult == 1) {
        // This mark is passed on as the third argument, "1" instead of "0", when the
        // kKvlUnloadingLayout program is started again.
        unload::Modes().kvlLayoutDone = true;
        calls_.NsBinMakeFromLayout();
        calls_.RefillPartsGrid();
      }
      WaitCursor(false);
      break;
  }
  SendPhase(kPhaseEnd);
}

void RunController::EndOfRun() {
  const int mode = state_.runMode;
  state_.endedMode = mode;
  // These modes skip the restoring of machine, parts and counts below. BatchEnded is called after
  // the mode is cleared, so it finds the run already closed.
  if ((mode >= 101 && mode <= 109) || mode == 7 || mode == 8) {
    Enable();
    state_.runPhase = 0;
    state_.runMode = 0;
    if (mode == 7 || mode == 8) calls_.BatchEnded();
    return;
  }
  // Blank-parts nesting leaves the blank parts in NSTPARTS.DAT: the parts list goes back first.
  if (mode == 5 || mode == 6) calls_.WriteEngineParts(0);
  calls_.NsReadCurMachine();
  if (config::Configuration().qtcMode() == 1) calls_.RestoreToolStorageMachine();
  // The file is recovered before the list is emptied and read back; the counts are put right only
  // after that, since reading would replace them.
  calls_.RecoverNSTPARTS_DAT();
  entry::Parts().set_count(0);
  calls_.ReadEngineParts(0);
  calls_.RestoreFilePaths(0);
  calls_.ReloadFillerParts();
  // The counts put back are those of the run's start, taken with the MZR quantities applied:
  // the operator's quantities come back after them.
  PutBackNestedCounts();
  calls_.RestoreMzrQuantities();
  calls_.RefillPartsGrid();
  Enable();
  // Cleared only now: PutBackNestedCounts does nothing unless runMode is still between 1 and 6.
  state_.runPhase = 0;
  state_.runMode = 0;
  PostProcessed() = false;
  calls_.NsReadConfig();
}

// A run that ended before its output was made leaves every row's nested count as it was
// before the run, whatever an engine wrote into the engine parts files; a run that made its
// output keeps the engine's counts unless they cannot be (more than ordered, or negative).
void RunController::PutBackNestedCounts() {
  RunState& s = state_;
  if (!IsInteractiveNesting(s.runMode)) return;
  entry::PartsEntry& parts = entry::Parts();
  // A run stopped after its post-processing is treated like a finished one; a run stopped earlier
  // skips this check and goes straight to the restore.
  if (!s.stopped || s.postProcessingDone) {
    const int row = FirstImpossibleNested(parts.regularTable());
    if (row < 0) {
      s.nestedAtStart.Clear();
      return;
    }
    Screen().Message(ImpossibleNestedText(parts.regularTable(), row));
    // Impossible counts turn even a finished run into a stopped one, and the restore below then
    // follows.
    s.stopped = true;
  }
  if (s.nestedAtStart.Restore(parts)) {
    // The restore changed the tables in memory, so both engine parts files are written again to
    // agree with them.
    calls_.RewriteEngineParts(0);
    calls_.RewriteEngineParts(1);
  }
  s.nestedAtStart.Clear();
}

void RunController::SendPhase2(int phase) {
  const Depth depth(depth_);
  state_.runPhase2 = phase;
  if (trace_.size() >= kTraceMax) trace_.erase(trace_.begin(), trace_.begin() + kTraceMax / 2);
  trace_.push_back(Format("draw %d", phase));
  patterns::ChoosePatternDialog* dialog = patterns::CurrentPatternDialog();
  if (phase == 0) {
    Disable();
    SendPhase2(10);
    return;
  }
  // Phase 1 locks the pattern dialog where phase 0 locks the main window; both then go on to phase
  // 10.
  if (phase == 1) {
    if (dialog) dialog->SetWindowEnabled(false);
    SendPhase2(10);
    return;
  }
  if (phase == kPhaseEnd) {
    if (state_.runMode2 == kDrawingMode) {
      if (dialog) {
        dialog->SetWindowEnabled(true);
        dialog->BringToTop();
      }
    } else {
      Screen().Message(Format("Internal Error !\nProcessMessage2()\nExecute Mode # = %d Phase # = %d",
                              state_.runMode2, kPhaseEnd));
    }
    state_.runPhase2 = 0;
    state_.runMode2 = 0;
    return;
  }
  BringToFront();
  if (state_.runMode2 != kDrawingMode) {
    SendPhase2(kPhaseEnd);
    Screen().Message(Format("Internal Error !\nProcessMessage()\nExecute Mode # = %d", state_.runMode));
    return;
  }
  if (const Phase* p = FindPhase(PhaseTable(kDrawingMode), phase)) Drawing(*p);
  else NoGoodPhase();
}

void RunController::Drawing(const Phase& phase) {
  switch (phase.step) {
    case Step::kGoTo:
      SendPhase2(phase.target);
      break;
    case Step::kStartDrawing:
      StartPhaseProgram(state_.drawingProgram, {state_.drawingArgument}, false, 2);
      break;
    case Step::kDrawingEnd:
      if (state_.runResult == 1 && config::Configuration().machineKind() != 1) {
        // The import comes first, so that the pattern choice is prepared again from the changes
        // taken back. A failed import is reported, and the drawing then ends as usual.
        if (calls_.LeImportDataFromLE()) {
          calls_.ReloadPatternChoice();
          patterns::Results().layoutEdited = true;
        } else {
          Screen().Message("Error: LayoutEditor\nLeImportDataFromLE");
        }
      }
      SendPhase2(kPhaseEnd);
      break;
    default:
      NoGoodPhase();
      break;
  }
}

void RunController::StartPhaseProgram(std::string_view program, const std::vector<std::string>& arguments,
                                      bool detached, int channel) {
  RunRecord& record = channel == 2 ? DrawingRunRecord() : CurrentRunRecord();
  record.programName = Capped(program);
  // Stays false until a valid process is held, so a tick passes over this channel when the start
  // fails.
  record.polled = false;
  // The signal belongs to the main channel; starting a drawing must not wipe it.
  if (channel == 1) state_.runSignal = 0;
  if (program == "KLP") SetWorkingFolderKlp();
  else SetWorkingFolderBin();
  // A program that fails must not leave the previous run's results to be read as its own.
  const bool ready = channel != 1 || RemoveStaleResults(program);
  // The previous process is dropped even when the launch is skipped, so that valid() below speaks
  // of this start alone.
  record.process = platform::Process();
  if (ready) record.process = detached ? spawnlp_win_hide(program, arguments) : spawnlp_win(program, arguments);
  if (!record.process.valid()) {
    // When old results could not be removed, RemoveStaleResults has already shown the reason, and
    // a second message would blame the launch.
    if (ready) Screen().Message(Format("Error Execute (spawnlp)\n%s", record.programName.c_str()));
    StopChannel(channel);
    return;
  }
  record.polled = true;
  // OnTimer polls both channels, so starting the timer here also serves a program the other
  // channel is waiting for.
  timer_.Start(kPollIntervalMs, [this] { OnTimer(); });
  record.timerId = 1;
  // Without a running timer nobody would notice the program's end, so the channel is closed at
  // once.
  if (!timer_.running()) {
    record.polled = false;
    if (channel == 1) state_.stopped = true;
    SendOn(channel, kPhaseEnd);
  }
}

// A channel whose program could not be had ends; the main channel's run ends as stopped.
void RunController::StopChannel(int channel) {
  if (channel == 1) {
    state_.stopped = true;
    Enable();
  }
  SendOn(channel, kPhaseEnd);
}

// False means that the timer was not running. OnTimer treats that as an internal error; the other
// callers ignore it.
bool RunController::StopTimer() {
  if (!timer_.running()) return false;
  timer_.Stop();
  return true;
}

// Each channel polls its own program; the timer stops when neither waits any more.
void RunController::OnTimer() {
  for (const int channel : {1, 2}) {
    RunRecord& record = channel == 2 ? DrawingRunRecord() : CurrentRunRecord();
    if (!record.polled) continue;
    int code = 0;
    const int r = exit_code_process(record.process, code);
    // 0 means the program is still running and -1 that its state could not be read; only otherwise
    // is `code` used.
    if (r == 0) continue;
    // Cleared before the next phase is sent, because that phase may start another program and set
    // the mark again.
    record.polled = false;
    const bool otherWaits = (channel == 1 ? DrawingRunRecord() : CurrentRunRecord()).polled;
    if (r == -1) {
      if (!otherWaits) StopTimer();
      Screen().Message("Internal Error\nexit_code_process()");
      StopChannel(channel);
      return;
    }
    // Both channels write runResult, so the phase sent below must read it before another program
    // ends; the signal is kept for the main channel only.
    state_.runResult = code;
    if (channel == 1) state_.runSignal = record.process.endSignal();
    // Stopped before the phase is sent, since stopping afterwards would also silence the timer of
    // a program that phase starts. While the other channel waits, the timer keeps running.
    if (!otherWaits && !StopTimer()) {
      Screen().Message("Internal ErrorTimer does not stop");
      if (channel == 1) state_.stopped = true;
      SendOn(channel, kPhaseEnd);
      return;
    }
    if (channel == 2) SendPhase2(state_.runPhase2 + 1);
    else SendPhase(state_.runPhase + 1);
    // The phase sent may have started the next program; the other channel is polled at the
    // next tick.
    return;
  }
  // A tick with nothing to poll (a channel ended without its program): nothing will move.
  if (!CurrentRunRecord().polled && !DrawingRunRecord().polled) StopTimer();
}

void RunController::StopRun() {
  if (state_.idle()) return;
  for (RunRecord* record : {&CurrentRunRecord(), &DrawingRunRecord()}) {
    if (!record->polled) continue;
    record->process.EndGroup(std::chrono::milliseconds(kStopGraceMs));
    // Later ticks must not take the exit of a program ended here as a result to act on.
    record->polled = false;
  }
  StopTimer();
  WaitCursor(false);
  // Set before a channel is ended, so that EndOfRun puts the nested counts back when no output was
  // made.
  state_.stopped = true;
  if (state_.runMode2 != 0 || state_.runPhase2 != 0) SendPhase2(kPhaseEnd);
  // SendPhase2 has already taken back its own count, so what remains belongs to a phase further
  // down the stack. Ending the run here would clear the state that phase still works with.
  if (depth_ > 0) {
    // A dialog of the run is open on the call stack of a phase: quitting it ends the run
    // through the phase that showed it.
    if (patterns::ChoosePatternDialog* dialog = patterns::CurrentPatternDialog()) dialog->End(0);
    return;
  }
  if (state_.runMode != 0 || state_.runPhase != 0) {
    Enable();
    SendPhase(kPhaseEnd);
  }
}

int RunController::StartNestingRun() {
  SetWorkingFolderBin();
  const int result = calls_.NsGetMachineClass();
  const config::CurrentMachine& machine = config::Machine();
  // Blank nesting takes precedence, then the engine decides, and schedule mode adds one: a
  // non-zero nsEngine with schedule mode on gives 3 + 1 = 4.
  int mode = machine.header.blankNesting() != 0 ? 5 : machine.classification.nsEngine == 0 ? 1 : 3;
  if (config::Configuration().scheduleMode()) ++mode;
  state_.runMode = mode;
  state_.stopped = false;
  state_.postProcessingDone = false;
  // Taken before phase 0, so the snapshot holds the counts from before any engine has run.
  state_.nestedAtStart.Take(entry::Parts());
  state_.runPhase = 0;
  SendPhase(0);
  // This is the machine class result, not the outcome of the run, which goes on from timer ticks
  // after the return.
  return result;
}

int RunController::DosNesting() {
  config::CurrentMachine& machine = config::Machine();
  config::WriteMarks& marks = config::PendingWrites();
  if (!config::Configuration().scheduleMode() && !machine.header.scheduleWorkName().empty()) {
    machine.header.set_scheduleWorkName("");
    marks.curMachine = true;
  }
  if (machine.header.blankNesting() == 1) {
    machine.header.set_blankNesting(0);
    marks.curMachine = true;
  }
  // -1 means failure, and the pending machine and configuration writes are then left for later;
  // otherwise n tells whether there is anything to nest.
  const int n = calls_.WriteEngineParts(0);
  bool written = false;
  if (n != -1) {
    bool machineOk = true;
    if (marks.curMachine) {
      machineOk = calls_.NsWriteCurMachine() != 0;
      // A mark is cleared only after its write succeeded, so a failed write stays pending for the
      // next attempt.
      if (machineOk) marks.curMachine = false;
    }
    bool configOk = true;
    if (marks.configuration) {
      configOk = calls_.NsWriteConfig() != 0;
      if (configOk) marks.configuration = false;
    }
    written = machineOk && configOk;
    if (written && n == 0) {
      Screen().Message("No nesting data");
      return 0;
    }
  }
  // An error held by the latch takes the place of the general message below, and the run is not
  // started.
  if (suite::Latch().pending()) {
    suite::Latch().Flush();
    return 0;
  }
  if (written && n > 0) {
    calls_.AdjustNSTPARTS_DAT();
    return StartNestingRun();
  }
  Screen().Message("Internal Error\nDosNesting");
  return 0;
}

void RunController::StartApplication(int mode) {
  state_.runMode = mode;
  state_.stopped = false;
  // Drops any earlier snapshot, so counts of a previous nesting run cannot be restored later.
  state_.nestedAtStart.Clear();
  state_.runPhase = 0;
  SendPhase(0);
}

void RunController::SetApplicationProgram(std::string_view program, std::string_view argument) {
  state_.applicationProgram = Capped(program);
  state_.applicationArgument = Capped(argument);
}

void RunController::StartPatternDrawing(std::string_view argument, int layoutEditor) {
  SetWorkingFolderBin();
  calls_.NsGetMachineClass();
  std::string program = config::Machine().classification.nsEngine == 1 ? "NSTPDRAW" : "FNPDRAW";
  // Layout editor 1 overrides the drawing program chosen by nsEngine.
  if (layoutEditor == 1) program = "LayoutEditor";
  state_.drawingProgram = Capped(program);
  state_.drawingArgument = Capped(argument);
  state_.runMode2 = kDrawingMode;
  state_.runPhase2 = 1;
  // Starting at 1 rather than 0 locks the pattern dialog, and kPhaseEnd unlocks it when the
  // drawing is over.
  SendPhase2(1);
}

}  // namespace talmiro::run
