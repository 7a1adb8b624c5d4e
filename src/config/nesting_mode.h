// The punch and laser nesting modes: the part program extensions of the mode, the per-mode
// input folders, the swap of the mode's file set in the data folder, the Change Nesting Mode
// dialog (171) and its command, and the mode chosen at start-up from the current machine.
#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace talmiro::config {

constexpr int kPunchMode = 1;
constexpr int kLaserMode = 2;

// The part program extensions of the mode ("GCD"/"GMT" or "LCD"/"LMT"), also with the dot.
struct ModeExtensions {
  std::string code = "GCD";
  std::string geometry = "GMT";
  std::string codeDot = ".GCD";
  std::string geometryDot = ".GMT";
};
ModeExtensions& Extensions();

// The remembered input folder of each mode (the profile's "Punch Input Directory" and
// "Laser Input Directory"); empty = never set.
struct ModeInputFolders {
  std::string punch;
  std::string laser;
};
ModeInputFolders& InputFolders();

// Laser extensions for machine types 2 and 4, punch extensions for all others.
void NsApplyModeExtensions();

// One step of the file swap, in the data folder.
struct ModeFileStep {
  enum Kind {
    kCopy,            // from -> to
    kCopyIfPresent,   // from -> to, skipped silently when `from` does not exist
    kCopyOrDelete,    // from -> to when `from` exists, otherwise `to` is deleted
  };
  Kind kind;
  std::string from;
  std::string to;
};
// The files checked before the swap to `newMode`, in order, and the copies of the swap.
std::vector<std::string> ModeSwitchChecks(int newMode);
std::vector<ModeFileStep> ModeSwitchSteps(int newMode);

// Swap the mode's file set in the data folder (the FMS_DATA suite variable, else
// "c:\zelta\fms\data\"): every file is checked before anything is copied. 1 when swapped; 0
// after "Part File Does Not Exist\n%s" for the first file that cannot be read.
int NsSwitchFilesToPunch();
int NsSwitchFilesToLaser();

// The switch itself, as the dialog's OK runs it for a mode other than the current one.
void NsChangeNestingMode(int newMode);

// Dialog 171 "Change Nesting Mode": the radio group "Nesting Mode" with "Punch" and "Laser".
class ChangeModeDialog : public ui::Dialog {
 public:
  static constexpr int kResourceId = 171;
  static constexpr int kModeGroup = 1000;

  ChangeModeDialog();

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  int currentMode_ = kPunchMode;
};

// "&Change Mode...": writes the parts lists, then the dialog. Its result.
int ChangeModeCommand();

// The mode at start-up, after the first configuration load and classification: laser mode for
// a laser machine, punch mode otherwise (no files are swapped), with the read-back check.
void NsSetModeAtStartUp();

}  // namespace talmiro::config
