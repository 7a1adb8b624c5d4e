#include "unload/kvl_bin_dialog.h"

#include "base/ascii.h"
#include "base/format.h"
#include "entry/parts_entry.h"
#include "records/nest_config.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"
#include "unload/kvl_bins.h"

namespace talmiro::unload {
namespace {

constexpr int kShownBins = 15;

bool KvlUnloader() { return config::Configuration().unloaderKind() == 2; }

// Text from the last backslash on (the whole path when it has none).
std::string FromLastBackslash(const std::string& path) {
  const size_t cut = path.rfind('\\');
  return cut == std::string::npos ? path : path.substr(cut);
}

bool ToNest(const entry::PartEntry& row) { return row.quantity() > row.nested(); }

}  // namespace

KvlBinDialog::KvlBinDialog(const std::string& fileName) : ui::Dialog(Format("Kvl Bin Number - %s", fileName.c_str())) {
  ui::Control& grid = AddGrid(kGrid, {"Number of Bin(s)", "Bin Number"});
  const KvlBinState& state = CurrentKvlBins();
  for (int row = 1; row <= kShownBins; ++row) {
    grid.cells.push_back({Format("%02d", row), Format("%d", state.currentBins[static_cast<size_t>(row - 1)])});
  }
  grid.readOnly = true;
  AddButton(ui::kIdOk, "&Close", true);
  AddButton(ui::kIdCancel, "Cancel").visible = false;
}

bool ShowKvlBins(int row) {
  entry::PartsTable& table = entry::Parts().regularTable();
  if (row < 1 || row > table.count) return false;
  const entry::PartEntry& part = table.rows[static_cast<size_t>(row - 1)];
  std::string name;
  if (!KvlFileName(part.filePath, name)) {
    ui::CurrentUi().Message(Format("Internal Error !\nInitialKvlBin\n%s", part.filePath.c_str()));
    return false;
  }
  KvlBinState& state = CurrentKvlBins();
  state.currentOrder = static_cast<int16_t>(row);
  state.currentQuantity = KvlRemaining(part.quantity(), part.nested());
  NsBinPackData2();
  if (!NsBinLoadData2(name)) {
    ui::CurrentUi().Message("Error : can not load KVLBIN.DAT ");
    return false;
  }
  KvlBinDialog dialog(name);
  if (ui::CurrentUi().RunModal(dialog) == 1 &&
      !NsBinSaveData2(name, state.currentOrder, state.currentQuantity, false)) {
    suite::disp_error("Error : can not save KVLBIN.DAT ");
  }
  return true;
}

int CheckKvlBins() {
  if (!KvlUnloader()) return 1;
  entry::PartsEntry& parts = entry::Parts();
  const entry::PartsTable& regular = parts.regularTable();
  bool regularFlag = false;
  for (int i = 0; i < regular.count && !regularFlag; ++i) {
    const entry::PartEntry& row = regular.rows[static_cast<size_t>(i)];
    regularFlag = ToNest(row) && row.bin() == 0;
  }
  bool fillerFlag = false;
  if (config::Configuration().fillerInUse() == 1 && regular.count > 0) {
    const entry::PartEntry& first = regular.rows[0];
    const entry::PartsTable& filler = parts.fillerTableAnywhere();
    for (int i = 0; i < filler.count && !fillerFlag; ++i) {
      const entry::PartEntry& row = filler.rows[static_cast<size_t>(i)];
      fillerFlag = ToNest(row) && EqualsNoCase(row.material().substr(0, 6), first.material().substr(0, 6)) &&
                   row.thickness() == first.thickness() && row.bin() == 0;
    }
  }
  if (!regularFlag && !fillerFlag) return 1;
  const std::string text = std::string("No KVL bin has been assigned to at least one of your parts. \nKVL will not "
                                       "unload such parts. ") +
                           (regularFlag ? "" : "\n[FILLER]");
  return ui::CurrentUi().Message(text, ui::Buttons::kOkCancel) == ui::Answer::kOk ? 1 : 0;
}

bool WarnDuplicateKvlNames() {
  const entry::PartsTable& table = entry::Parts().regularTable();
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& a = table.rows[static_cast<size_t>(i)];
    if (!ToNest(a)) continue;
    for (int j = i + 1; j < table.count; ++j) {
      const entry::PartEntry& b = table.rows[static_cast<size_t>(j)];
      if (!ToNest(b) || !EqualsNoCase(FromLastBackslash(a.filePath), FromLastBackslash(b.filePath))) continue;
      if (ui::CurrentUi().Message("KVL Bin Selection Warning!\nDuplicate File Name are found in Regular Parts "
                                  "entry.\nDuplicate File Name may cause incorrect bin location in output "
                                  "code.\nContinue?",
                                  ui::Buttons::kYesNo) != ui::Answer::kYes) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace talmiro::unload
