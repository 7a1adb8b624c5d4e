#include "run/launcher.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "run/command_line.h"
#include "suite/sys_path_lib.h"
#include "ui/ui.h"

namespace talmiro::run {
namespace {

constexpr const char* kKlpBinDefault = "c:\\zelta\\klp\\bin";

void ShowOverflow(const char* starter) {
  ui::CurrentUi().Message(Format("Fatal error: Command string overflow at %s()", starter),
                          ui::Buttons::kOk, ui::Icon::kError, "Talmiro");
}

// Makes a DOS folder the current drive and folder, as _chdrive and _chdir would; a folder that
// cannot be made current leaves the previous one in force.
void MakeCurrent(std::string_view folder) {
  if (folder.empty()) return;
  platform::DosFileSystem& dos = platform::Dos();
  // The drive is switched only when the path names one: "c:\zelta\klp\bin" first selects c, then
  // the folder, while a path without a colon stays on the current drive.
  if (folder.size() >= 2 && folder[1] == ':') dos.SetCurrentDrive(folder[0]);
  dos.ChangeFolder(folder);
}

platform::Process Start(const char* starter, std::string_view program,
                        const std::vector<std::string>& arguments, platform::ShowMode mode,
                        platform::Group group = platform::Group::kInherit) {
  CommandLine line;
  if (!BuildCommandLine(program, arguments, line)) {
    ShowOverflow(starter);
    return platform::Process();
  }
  return platform::Process::Start(program, line.argv, mode, group);
}

}  // namespace

RunRecord& CurrentRunRecord() {
  static RunRecord record;
  return record;
}

RunRecord& DrawingRunRecord() {
  static RunRecord record;
  return record;
}

int spawnlp_hide(int /*mode*/, std::string_view program, const std::vector<std::string>& arguments) {
  platform::Process process = Start("spawnlp_hide", program, arguments, platform::ShowMode::kDetached);
  int code = 0;
  if (!process.valid() || !process.Wait(code)) return -1;
  return code;
}

platform::Process spawnlp_win_hide(std::string_view program,
                                   const std::vector<std::string>& arguments) {
  return Start("spawnlp_win_hide", program, arguments, platform::ShowMode::kDetached);
}

platform::Process spawnlp_win(std::string_view program, const std::vector<std::string>& arguments) {
  return Start("spawnlp_win", program, arguments, platform::ShowMode::kShown, platform::Group::kOwn);
}

int exit_code_process(platform::Process& process, int& code) {
  int ended = 0;
  // The code goes into a local first, so the caller's variable is written only for a program that
  // has ended.
  switch (process.TryExitCode(ended)) {
    case platform::Process::Poll::kFailed: return -1;
    case platform::Process::Poll::kRunning: return 0;
    case platform::Process::Poll::kEnded: break;
  }
  code = ended;
  return 1;
}

void SetWorkingFolderBin() { MakeCurrent(config::Folders().FMS_BIN); }

void SetWorkingFolderKlp() {
  std::string folder;
  // A variable that is missing and one that is set but empty both lead to the default.
  if (!suite::SysPath().NstRegi_getenv("KLP_BIN", folder) || folder.empty()) folder = kKlpBinDefault;
  MakeCurrent(folder);
}

int StartAndWait(std::string_view name, std::string_view argument1, std::string_view argument2) {
  // The name "abc" becomes "ABC.EXE" without a folder, which is why FMS_BIN is made current before
  // the start.
  const std::string program = ToUpperAscii(std::string(name) + ".EXE");
  SetWorkingFolderBin();
  const int result =
      spawnlp_hide(0, program, {program, std::string(argument1), std::string(argument2)});
  if (result == -1) {
    ui::CurrentUi().Message(Format("Error Execute (spawnlp)\n%s", std::string(name).c_str()));
  }
  return result;
}

std::string NestingModeArgument() {
  // Preset to 1, so the answer is "0" unless the registry call stores another mode.
  int mode = 1;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  return mode == 1 ? "0" : "1";
}

void StartGcodeSim(std::string_view file) {
  platform::DosFileSystem& dos = platform::Dos();
  // Drive and folder must be read before SetWorkingFolderBin changes them. They are restored in
  // the same order, the drive before the folder.
  const char drive = dos.CurrentDrive();
  const std::string folder = dos.CurrentFolder();
  SetWorkingFolderBin();
  // The simulator runs on its own; its handle is not kept.
  platform::Process::Start("GcodeSim", {"GcodeSim", std::string(file), "0", NestingModeArgument()},
                           platform::ShowMode::kShown);
  dos.SetCurrentDrive(drive);
  dos.ChangeFolder(folder);
}

}  // namespace talmiro::run
