// Test support: a fresh temporary installation (made by the same code as `talmiro-cli init`)
// opened as the program's, with a recording Ui, and the program-wide records reset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "suite/installation.h"
#include "ui/recording_ui.h"

namespace talmiro::testing {

// A temporary host folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class TestInstallation {
 public:
  TestInstallation();
  ~TestInstallation();

  const std::string& root() const { return dir_.path(); }
  // The host folder of drive C.
  std::string driveC() const { return root() + "/drive_c"; }
  ui::RecordingUi& ui() { return ui_; }
  suite::Installation& installation() { return *installation_; }
  // Re-reads suite.ini after a test changed it on disk.
  void Reopen();

 private:
  TempDir dir_;
  ui::RecordingUi ui_;
  std::unique_ptr<ui::ScopedUi> scopedUi_;
  std::unique_ptr<suite::Installation> installation_;
  std::string savedCwd_;
};

// Host file helpers.
void WriteHostFile(const std::string& path, std::string_view content);
std::string ReadHostFile(const std::string& path);
bool HostExists(const std::string& path);
std::string FixturePath(std::string_view name);

}  // namespace talmiro::testing

namespace talmiro::testing {

// Writes a part program pair below drive C: "<path>.GCD" (a few NC lines) and "<path>.GMT" (the
// tool data header with the part name, material, thickness and size, then the machine record
// named `machine`). `path` is a DOS path without extension.
void WritePartProgram(const std::string& dosPath, const std::string& partName, const std::string& material,
                      int thickness, const std::string& machine, bool toolChange = false);

}  // namespace talmiro::testing

namespace talmiro::testing {

struct CommandRun {
  int status = -1;  // the exit status; -1 when the command did not end normally
  std::string out;  // standard output (and standard error, when joined)
};

// Runs a command line through the shell, by default with its standard error joined to its
// output, and waits for it. Tests run the programs this way, as an operator's script does.
CommandRun RunCommandLine(const std::string& command, bool joinErrors = true);

// talmiro-cli on the installation at `root` (its profile beside it) with `arguments`.
CommandRun RunCli(const std::string& root, const std::string& arguments);

// Whether `out` holds `wanted` as one whole line.
bool HasLine(const std::string& out, const std::string& wanted);

// Little-endian integers at a byte offset of a file's bytes.
int32_t LeI32(const std::string& bytes, size_t at);
int16_t LeI16(const std::string& bytes, size_t at);

}  // namespace talmiro::testing
