// The launcher of the suite's programs: the three process starters with their command line
// limit, the exit code poll, the working folders the programs expect, and the two direct
// starts (a program waited for, the G-code simulator).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace talmiro::run {

// The program of the current phase of one channel, shared with the run controller.
struct RunRecord {
  int timerId = 0;
  platform::Process process;  // empty when the last start failed
  std::string programName;    // at most 255 characters
  bool polled = false;        // the channel waits for this program's end
};

// The main channel's program, and the drawing channel's: each channel polls its own, so the
// end of one is never taken for the end of the other.
RunRecord& CurrentRunRecord();
RunRecord& DrawingRunRecord();

constexpr size_t kProgramNameMax = 255;

// Starts `program` in its own session, waits without time limit and returns its exit code;
// -1 when the line overflowed, the program could not be started or its end not learned.
// `mode` is not used. As with the C run-time spawn functions, the caller repeats the program
// name as the first argument.
int spawnlp_hide(int mode, std::string_view program, const std::vector<std::string>& arguments);
// Starts `program` in its own session without a terminal and returns at once.
platform::Process spawnlp_win_hide(std::string_view program,
                                   const std::vector<std::string>& arguments);
// Starts `program` shown (with this program's terminal) in a process group of its own, so
// that a stop can end it with everything it started, and returns at once.
platform::Process spawnlp_win(std::string_view program, const std::vector<std::string>& arguments);

// -1 when the exit code cannot be had (no process, or the system failed); 0 while the program
// still runs (`code` unchanged); 1 with `code` set once it has ended (128 + N for a program
// ended by signal N, which the process handle's endSignal() tells apart).
int exit_code_process(platform::Process& process, int& code);

// Make the FMS_BIN folder, or the KLP_BIN suite variable's folder (default c:\zelta\klp\bin),
// the current drive and folder.
void SetWorkingFolderBin();
void SetWorkingFolderKlp();

// Starts NAME.EXE (upper case) from the FMS_BIN folder with two arguments and waits; shows
// "Error Execute (spawnlp)\n%s" with `name` when it could not be run. Returns the exit code,
// or -1.
int StartAndWait(std::string_view name, std::string_view argument1, std::string_view argument2);

// Starts the G-code simulator for one part program file without waiting; the current drive
// and folder are the same afterwards.
void StartGcodeSim(std::string_view file);

// "0" in punch mode, "1" in laser mode: the mode argument of the G-code simulator.
std::string NestingModeArgument();

}  // namespace talmiro::run
