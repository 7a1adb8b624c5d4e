// Starting other programs: an argument vector handed to the program directly (never a shell),
// a show mode (hidden, shown, detached into its own session), polling and waiting for the exit
// code, and the lookup of a program name in the current folder and then on PATH.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::platform {

enum class ShowMode {
  kHidden,    // no terminal: standard input and output go to /dev/null
  kShown,     // inherits this program's terminal and standard streams
  kDetached,  // its own session, no controlling terminal, standard streams on /dev/null
};

// Finds a program by name, without regard to case and with or without an extension: "NSTNEST"
// finds nstnest or NSTNEST.exe, "PRINTTEXT.EXE" finds printtext. A name without a separator is
// looked up in the host working folder (the current DOS folder), then in each PATH folder; a
// name with '/' is a host path and one with '\' or a drive is a DOS path, each looked up in its
// own folder only. Only executable regular files count. Returns the host path, or an empty
// text with errno set (ENOENT) when nothing matches.
std::string FindProgram(std::string_view name);

// How a started program stands towards the others: in this program's process group, or
// leading a group of its own that can be ended as a whole (the programs it starts in turn
// belong to that group too). A detached program always has a session of its own.
enum class Group { kInherit, kOwn };

// The handle of a started program. Every program started is recorded in one table of the
// platform that lives as long as the process does, so handles may be dropped or destroyed in
// any order: destroying a handle never stops the program, and the end of a program whose
// handle is gone is collected later so that no zombie remains.
class Process {
 public:
  enum class Poll { kFailed, kRunning, kEnded };

  Process() = default;
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts `program` (looked up with FindProgram) with `argv` as its argument vector (argv[0]
  // is the name the program sees; an empty vector passes the program name). The program runs
  // in the current host working folder with this program's environment and inherits no file
  // descriptor beyond its standard streams. On failure the handle is empty and errno set.
  static Process Start(std::string_view program, const std::vector<std::string>& argv,
                       ShowMode mode, Group group = Group::kInherit);

  bool valid() const { return pid_ > 0; }
  int pid() const { return pid_; }
  // The process group the program leads, or 0 when it has none of its own.
  int group() const;

  // Asks for the exit code without blocking. kEnded sets `code`; a program ended by a signal
  // reports 128 + the signal number, as shells do, and endSignal() tells the signal. kFailed
  // for an empty handle or when the system cannot tell (errno set). Once ended, every later
  // call reports the same code.
  Poll TryExitCode(int& code);
  // Waits without time limit for the end. False for an empty handle or when the wait failed.
  bool Wait(int& code);
  // The signal that ended the program; 0 while it runs or when it exited by itself.
  int endSignal() const;

  // Ends the program's own process group: SIGTERM to every member, SIGKILL to those left
  // after `grace`; returns when the group is empty (or after a further second when even
  // SIGKILL did not empty it). Does nothing for a program without a group of its own or one
  // whose group is empty already. True when the group is empty at the end.
  bool EndGroup(std::chrono::milliseconds grace);

 private:
  explicit Process(int pid) : pid_(pid) {}
  void Release();

  int pid_ = 0;
};

// Gives every started program that has ended and whose handle is gone its final rest. Start
// and TryExitCode do this too; a caller that starts nothing for a long time may call it.
void CollectEndedPrograms();

}  // namespace talmiro::platform
