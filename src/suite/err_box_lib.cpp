/*
 * Turns error texts and numbered failures of the data-file routines into an error box with an OK
 * button. The public display calls all end in ShowError, so a change to the box belongs there. The
 * numbered text is built apart from the display and can be had without showing anything.
 */
#include "suite/err_box_lib.h"

#include "base/format.h"
#include "suite/error_latch.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

void ShowError(std::string_view text) {
  ui::CurrentUi().Message(text, ui::Buttons::kOk, ui::Icon::kError);
}

// A number without a case here gets the general text, so a new constant in error_latch.h needs its
// own line to be told apart. The result must stay a plain C string, as it is passed to a %s.
const char* WhatFailed(int number) {
  switch (number) {
    case kErrBatchPartsErrorFile: return "The batch parts error file BATPART.ERR could not be made anew.";
    case kErrBatchPatternErrorFile: return "The batch pattern error file BATPTRN.ERR could not be made anew.";
    case kErrEnginePartsOpenRead:
      return "The engine parts file could not be opened or its record count read.";
    case kErrEnginePartsOpenWrite: return "The engine parts file could not be opened for writing.";
    case kErrEnginePartsCloseRead:
      return "The engine parts file could not be closed after reading.";
    case kErrEnginePartsCloseWrite:
      return "The engine parts file's record count could not be rewritten or the file closed.";
    case kErrMachineParamRead: return "A machine parameter file could not be read.";
    case kErrCurMachineRead: return "The current machine file NST.PR could not be read.";
    case kErrCurMachineWrite: return "The current machine file NST.PR could not be written.";
    case kErrConfigRead: return "The nesting configuration NSTCONF.DAT could not be read.";
    case kErrConfigWrite: return "The nesting configuration NSTCONF.DAT could not be written.";
    default: return "A data file routine failed.";
  }
}

}  // namespace

void disp_error(std::string_view text) { ShowError(text); }

void sys_error(std::string_view text) { ShowError(text); }

void wfcermsg(std::string_view message, std::string_view fileName) {
  std::string text(message);
  text += ' ';
  text += fileName;
  ShowError(text);
}

std::string NumberedErrorText(int number, int status) {
  // Number 9998 with status -2 gives "Error 9998 (status -2)", then the NSTCONF.DAT reading text
  // on the next line.
  return Format("Error %d (status %d)\n%s", number, status, WhatFailed(number));
}

// `detail` is accepted but does not reach the box.
void NsDispErrorSub(int number, int status, int /*detail*/) {
  ShowError(NumberedErrorText(number, status));
}

}  // namespace talmiro::suite
