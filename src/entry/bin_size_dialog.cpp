/*
 * Lets the operator pick a sorting bin and hands back its number. ChooseBinSize fills the list,
 * runs the dialog and converts the number text it ends with. Selection changes and double clicks
 * both go through TakeSelected, which keeps that text current.
 */
#include "entry/bin_size_dialog.h"

#include <cstdlib>

#include "config/bin_sizes.h"
#include "ui/ui.h"

namespace talmiro::entry {

BinSizeDialog::BinSizeDialog(std::vector<std::string> lines, bool bulk) : ui::Dialog("Bin Size Select", kResourceId) {
  AddLabel(1001, "No.");
  AddLabel(1002, "X size");
  AddLabel(1003, "Y size");
  AddList(kBinList, std::move(lines));
  AddLabel(kBulkLabel, bulk ? "Change Bin number of highlighted parts" : "");
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

void BinSizeDialog::TakeSelected() {
  const ui::Control& list = At(kBinList);
  // Without a valid selection the number taken before stays.
  if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return;
  // atoi stops at the first character after the leading digits, so a line starting "12 " gives
  // "12".
  number_ = std::to_string(std::atoi(list.items[static_cast<size_t>(list.selected)].c_str()));
}

void BinSizeDialog::OnChanged(int id) {
  if (id == kBinList) TakeSelected();
}

bool BinSizeDialog::OnCommand(int id) {
  // A press on the list is its double click: select and close.
  if (id == kBinList) {
    TakeSelected();
    End(1);
    return true;
  }
  return ui::Dialog::OnCommand(id);
}

std::optional<int> ChooseBinSize(bool bulk) {
  std::vector<std::string> lines;
  config::ListBinSizes(lines);
  BinSizeDialog dialog(std::move(lines), bulk);
  if (ui::CurrentUi().RunModal(dialog) != 1) return std::nullopt;
  return std::atoi(dialog.number().c_str());
}

}  // namespace talmiro::entry
