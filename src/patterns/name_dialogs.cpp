/*
 * Runs two modal dialogs with one edit field each and hands the entered text back to the caller.
 * Both share the control set and EditText, and both check the name in OnCommand while the dialog
 * is still open, so a refused name can be corrected. AskRenameBase and AskScheduleName read the
 * text after the modal run and leave the caller's string alone unless it was confirmed.
 */
#include "patterns/name_dialogs.h"

#include "base/ascii.h"
#include "config/folder_paths.h"
#include "patterns/file_name_check.h"
#include "platform/file_system.h"
#include "ui/ui.h"

namespace talmiro::patterns {
namespace {

void AddNameControls(ui::Dialog& dialog, const char* label, std::string text) {
  dialog.AddLabel(kIdNameLabel, label);
  dialog.AddEdit(kIdNameEdit, std::move(text), kNameMax);
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
}

std::string EditText(const ui::Dialog& dialog) {
  const ui::Control* edit = dialog.Find(kIdNameEdit);
  std::string text = edit ? edit->text : std::string();
  // Cut to kNameMax even if the control holds more.
  if (text.size() > kNameMax) text.resize(kNameMax);
  return text;
}

}  // namespace

RenameDialog::RenameDialog() : ui::Dialog("Rename", 144) { AddNameControls(*this, "New File Name:", {}); }

std::string RenameDialog::text() const { return EditText(*this); }

bool RenameDialog::OnCommand(int id) {
  // Returning true without ending the dialog keeps it open after the message.
  if (id == ui::kIdOk && !NsCheckFileName(text())) return true;
  return ui::Dialog::OnCommand(id);
}

ScheduleNameDialog::ScheduleNameDialog(std::string name) : ui::Dialog("New Schedule Name", 151) {
  AddNameControls(*this, "Schedule Name:", std::move(name));
}

std::string ScheduleNameDialog::text() const { return EditText(*this); }

bool ScheduleNameDialog::OnCommand(int id) {
  if (id != ui::kIdOk) return ui::Dialog::OnCommand(id);
  const std::string name = text();
  if (!NsCheckFileName(name)) return true;
  const std::string schedule = config::NsSchedulePath(name) + ".LIN";
  const std::string batch = config::NsBatchPath(name) + ".RES";
  // Either file is enough to ask, but only one that can be written counts as existing.
  if (platform::IsWritable(schedule) || platform::IsWritable(batch)) {
    const ui::Answer answer = ui::CurrentUi().Message(
        "This schedule file already exists !\nDo you want to overwrite it ?", ui::Buttons::kYesNo,
        ui::Icon::kQuestion);
    if (answer != ui::Answer::kYes) return true;
  }
  End(1);
  return true;
}

int AskRenameBase(std::string& out) {
  RenameDialog dialog;
  if (ui::CurrentUi().RunModal(dialog) != 1) return 0;
  out = ToUpperAscii(dialog.text());
  return 1;
}

int AskScheduleName(std::string& name) {
  ScheduleNameDialog dialog(name);
  if (ui::CurrentUi().RunModal(dialog) != 1) return 0;
  const std::string text = dialog.text();
  // An empty name passes NsCheckFileName, so it is turned away here.
  if (text.empty()) return 0;
  name = text;
  return 1;
}

}  // namespace talmiro::patterns
