/*
 * Brings a chain program to the point where it can work and turns user interface calls into text
 * on standard error. Open builds the context first, so that its StderrUi is in place while the
 * installation, configuration and machine are read in that order. A failure to open or read gives
 * nullptr. The flag queries look at the shared config state that Open loaded, not at copies in the
 * context.
 */
#include "common/engine_context.h"

#include <cstdio>

#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/machine_class.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "config/program_exit.h"
#include "config/system_folders.h"
#include "records/nest_config.h"
#include "platform/file_system.h"
#include "ui/dialog.h"

namespace talmiro::engines {

void ReportTo(std::string_view program, std::string_view text) {
  size_t start = 0;
  // A text of "a\n\nb\n" gives three lines, the middle one empty; the last pass starts at the
  // text's size and prints nothing.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Line feeds that only end a text leave no empty line behind.
    if (!line.empty() || end < text.size())
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
                   static_cast<int>(line.size()), line.data());
    start = end + 1;
  }
  std::fflush(stderr);
}

std::string FileErrorText(std::string_view dosPath) {
  std::string text = platform::RtlErrorText(dosPath);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

ui::Answer StderrUi::ShowMessage(const ui::MessageRequest& request) {
  ReportTo(program_, request.text);
  return ui::DefaultAnswer(request);
}

// Nobody can answer the dialog, so it is set up and cancelled at once; the result is what its own
// Cancel handling leaves.
int StderrUi::RunModal(ui::Dialog& dialog) {
  dialog.Init();
  dialog.Press(ui::kIdCancel);
  return dialog.result();
}

// program is copied into program_ before it is moved into ui_, which relies on the declaration
// order of the members.
EngineContext::EngineContext(std::string program) : program_(program), ui_(std::move(program)) {
  scopedUi_ = std::make_unique<ui::ScopedUi>(ui_);
}

EngineContext::~EngineContext() = default;

std::unique_ptr<EngineContext> EngineContext::Open(std::string_view program) {
  std::unique_ptr<EngineContext> context(new EngineContext(std::string(program)));
  std::string error;
  context->installation_ = suite::Installation::Open(suite::InstallationRoot(std::nullopt), error);
  if (!context->installation_) {
    context->Report(error);
    return nullptr;
  }
  // An unreadable configuration ends the system with its message; here it ends this program
  // with a failure the run controller understands.
  bool ended = false;
  // The hook captures the local ended by reference, so the previous hook has to be back before
  // Open returns.
  const config::ProgramExitHook previous = config::SetProgramExitHook([&](int) { ended = true; });
  const int loaded = config::NsLoadConfiguration();
  config::SetProgramExitHook(previous);
  if (!loaded || ended) return nullptr;
  if (!config::NsReadCurMachine()) {
    context->Report("Cannot read the current machine file " + config::Folders().dataFiles.nstPr);
    return nullptr;
  }
  config::NsClassifyCurrentMachine();
  config::NsApplyModeExtensions();
  return context;
}

bool EngineContext::batchRun() const { return config::Machine().header.batchRun() != 0; }
bool EngineContext::blankNesting() const { return config::Machine().header.blankNesting() != 0; }
bool EngineContext::scheduleMode() const { return config::Configuration().scheduleMode() != 0; }

void EngineContext::Report(std::string_view text) const { ReportTo(program_, text); }

}  // namespace talmiro::engines
