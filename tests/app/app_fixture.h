// Shared by the application tests: the program started on a fresh installation with a recording
// Ui and a timer that never fires, and helpers for adding parts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/commands.h"
#include "entry/dialog_folder.h"
#include "entry/grid_columns.h"
#include "entry/parts_entry.h"
#include "support/test_installation.h"

namespace talmiro::app {

using testing::TestInstallation;

class NullTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override { running_ = true; }
  void Stop() override { running_ = false; }
  bool running() const override { return running_; }

 private:
  bool running_ = false;
};

struct AppFixture {
  TestInstallation inst;
  testing::TempDir lockDir;
  NullTimer timer;
  std::string profilePath = lockDir.path() + "/profile.ini";
  std::unique_ptr<Application> owner = std::make_unique<Application>();
  Application& app = *owner;

  AppFixture() { Start(app); }
  void Start(Application& application) {
    StartOptions options;
    options.home = inst.root();
    options.profile = profilePath;
    options.lockFolder = lockDir.path();
    std::string error;
    EXPECT_EQ(application.Start(options, timer, error), StartResult::kRunning) << error;
  }
  ui::RecordingUi& ui() { return inst.ui(); }
  CPDEView& view() { return app.view(); }
  entry::PartsEntry& parts() { return entry::Parts(); }
  // Five part programs P1..P5 in the dialog folder, added through the Add Parts dialog.
  void AddParts(std::vector<std::string> names, int atGridRow) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      const std::string path = entry::DialogFolder() + "\\" + name;
      testing::WritePartProgram(path, "PART " + name, "SPC", 1200, "QZ2510");
      paths.push_back(path + ".GCD");
    }
    ui().QueueFiles(paths);
    view().grid().OperatorMoveTo(atGridRow, entry::kColFile);
    app.RunCommand(kCmdContextAddPunch);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < parts().count(); ++i) {
      const std::string& path = parts().row(i).filePath;
      names.push_back(path.substr(path.rfind('\\') + 1));
    }
    return names;
  }
};

}  // namespace talmiro::app
