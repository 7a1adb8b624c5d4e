// The two small name dialogs of pattern naming: Rename (the base of "Rename All") and New
// Schedule Name (asked by the nesting commands in schedule mode).
#pragma once

#include <string>

#include "ui/dialog.h"

namespace talmiro::patterns {

constexpr int kIdNameEdit = 1000;
constexpr int kIdNameLabel = 1001;
constexpr int kNameMax = 127;

// Dialog 144: "New File Name:", checked with NsCheckFileName on OK.
class RenameDialog : public ui::Dialog {
 public:
  RenameDialog();
  std::string text() const;

 protected:
  bool OnCommand(int id) override;
};

// Dialog 151: "Schedule Name:", prefilled; asks before an existing schedule is overwritten.
class ScheduleNameDialog : public ui::Dialog {
 public:
  explicit ScheduleNameDialog(std::string name);
  std::string text() const;

 protected:
  bool OnCommand(int id) override;
};

// 1 with the entered text, upper-cased, in `out`; 0 on Cancel.
int AskRenameBase(std::string& out);
// 1 with `name` replaced by the entered text when the operator confirmed a non-empty text;
// 0 otherwise.
int AskScheduleName(std::string& name);

}  // namespace talmiro::patterns
