// The run controller of the parts-entry view: every run of the engine programs and suite
// managers as a mode and a chain of numbered phases on the main channel, the pattern drawing on
// the drawing channel, and the 100 ms poll of the one program that runs. A phase sent is a
// plain call that runs to its end; the timer's tick is the only event from outside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "patterns/choose_pattern_dialog.h"
#include "run/nested_counts.h"
#include "run/run_calls.h"
#include "run/run_phases.h"
#include "ui/timer.h"

namespace talmiro::run {

constexpr int kPollIntervalMs = 100;
constexpr int kPhaseEnd = 99;
constexpr int kDrawingMode = 110;
// How long the programs of a stopped run are given to end after SIGTERM before SIGKILL.
constexpr int kStopGraceMs = 5000;

struct RunState {
  // Main channel.
  int runMode = 0;
  int runPhase = 0;
  int runResult = 0;
  // The signal that ended the main channel's last program; 0 when it exited by itself.
  int runSignal = 0;
  // Drawing channel.
  int runMode2 = 0;
  int runPhase2 = 0;
  std::string drawingProgram;   // at most 255 characters
  std::string drawingArgument;  // at most 255 characters
  // The program and argument an application mode needs (mode 105: GcodeSim and the part file).
  std::string applicationProgram;
  std::string applicationArgument;
  // The last run was stopped by a check or a program instead of running its chain to the end.
  bool stopped = false;
  // The run's post-processor has made its output.
  bool postProcessingDone = false;
  // The nested counts of both tables at the start of an interactive nesting run.
  NestedSnapshot nestedAtStart;
  // The mode of the last run that ended on the main channel.
  int endedMode = 0;

  bool idle() const { return runMode == 0 && runPhase == 0 && runMode2 == 0 && runPhase2 == 0; }
};

class RunController : public patterns::LayoutRunner {
 public:
  RunController(ui::Timer& timer, RunCalls& calls = DefaultRunCalls());

  RunState& state() { return state_; }
  const RunState& state() const { return state_; }

  // Message 1025 (main channel) and 1026 (drawing channel) with the phase number.
  void SendPhase(int phase);
  void SendPhase2(int phase);
  // The poll timer's tick.
  void OnTimer();

  // The operator's stop: ends the programs the run started (their process groups: SIGTERM,
  // SIGKILL after kStopGraceMs) and ends the run as stopped, with the nested counts as they
  // were before it. A pattern choice that is open is quit. Nothing happens while idle.
  void StopRun();

  // An interactive nesting run (mode 1 to 6); the result of NsGetMachineClass.
  int StartNestingRun();
  // The last step of the nesting command: the engine files written, then the run. 1 when the
  // run was started, 0 otherwise.
  int DosNesting();
  // Modes 101 to 109; mode 105 needs SetApplicationProgram first.
  void StartApplication(int mode);
  void SetApplicationProgram(std::string_view program, std::string_view argument);
  // Mode 110 on the drawing channel: the drawing program of the engine family with the pattern
  // number, or the layout editor.
  void StartPatternDrawing(std::string_view argument, int layoutEditor) override;

  // Every phase handled, in order ("main 10", "draw 1"), for tests and the headless operator.
  const std::vector<std::string>& trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }

 private:
  // Window handling.
  void Disable();
  void Enable();
  void BringToFront();

  void Nesting(const Phase& phase);
  void Application(int phase);
  void Drawing(const Phase& phase);
  void NoGoodPhase();
  void EndOfRun();

  void Examine(Check check);
  void Stop();
  void ErrorStop();
  void MaterialSelection(int phase);
  void PatternChoice(int phase, int back);
  void StartPhaseProgram(std::string_view program, const std::vector<std::string>& arguments,
                         bool detached, int channel);
  bool StopTimer();
  void StopChannel(int channel);
  void SendOn(int channel, int phase) { channel == 2 ? SendPhase2(phase) : SendPhase(phase); }
  // The program of the last start was ended by a signal: shown, and the run stopped.
  bool SignalStop();
  void WaitCursor(bool on);
  void PutBackNestedCounts();

  ui::Timer& timer_;
  RunCalls& calls_;
  RunState state_;
  std::vector<std::string> trace_;
  bool waitCursor_ = false;
  int depth_ = 0;  // phases on the call stack
};

}  // namespace talmiro::run
