// What every stand-in program does first: open the installation the system runs on
// ($TALMIRO_HOME, else the default root), load the folders, the data file paths, the nesting
// configuration and the current machine the way the system reads them, and show every box the
// system's own code raises as lines on standard error (a program of the chain has no window).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "suite/installation.h"
#include "ui/ui.h"

namespace talmiro::engines {

// Message boxes as "PROGRAM: text" lines on standard error; every box takes its default.
class StderrUi final : public ui::Ui {
 public:
  explicit StderrUi(std::string program) : program_(std::move(program)) {}
  ui::Answer ShowMessage(const ui::MessageRequest& request) override;
  void SetStatusText(std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void EnableMainWindow(bool) override {}
  void BringMainWindowToFront() override {}
  ui::FileDialogResult ShowFileDialog(const ui::FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseFolder(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  int RunModal(ui::Dialog& dialog) override;
  int ShowPopupMenu(const std::vector<ui::MenuEntry>&, const std::function<bool(int)>&) override {
    return 0;
  }

 private:
  std::string program_;
};

class EngineContext {
 public:
  // Opens the installation and reads the folders, NSTCONF.DAT and NST.PR, with the machine
  // classified and the mode's part program extensions applied. nullptr after the reason on
  // standard error.
  static std::unique_ptr<EngineContext> Open(std::string_view program);
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  const std::string& program() const { return program_; }
  // The header of NST.PR as the run left it.
  bool batchRun() const;
  bool blankNesting() const;
  bool scheduleMode() const;

  // "PROGRAM: text" on standard error.
  void Report(std::string_view text) const;

 private:
  explicit EngineContext(std::string program);

  std::string program_;
  StderrUi ui_;
  std::unique_ptr<ui::ScopedUi> scopedUi_;
  std::unique_ptr<suite::Installation> installation_;
};

// "PROGRAM: text" on standard error, one line per line of text.
void ReportTo(std::string_view program, std::string_view text);

// The run-time library's error text of a path without its line feed.
std::string FileErrorText(std::string_view dosPath);

}  // namespace talmiro::engines
