/*
 * Looks up the last run's report, checks that it exists, turns its DOS path into a host path and
 * gives that to the user interface; a failing step ends in a message.
 */
#include "drawing/report_command.h"

#include "drawing/nesting_report.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "ui/ui.h"

namespace talmiro::drawing {

void ViewLastReport() {
  const std::string report = ReportPathOfLastRun();
  if (report.empty() || !platform::Exists(report)) {
    ui::CurrentUi().Message("No nesting report has been written yet.");
    return;
  }
  const platform::HostPath host = platform::Dos().Resolve(report);
  if (!host.ok() || !ui::CurrentUi().OpenDocument(host.host))
    ui::CurrentUi().Message("The nesting report cannot be opened:\n" + report);
}

}  // namespace talmiro::drawing
