/*
 * Reads a parts list into the shared parts table and shows it in a modal grid, with a text below
 * that follows the current row. `ShowMrpView` reads first and then builds the view, which keeps a
 * reference to the table, not a copy. A failed read still opens the view.
 */
#include "batch/mrp_view.h"

#include <array>

#include "base/ascii.h"
#include "base/format.h"
#include "entry/mrp_file.h"
#include "ui/ui.h"

namespace talmiro::batch {
namespace {

constexpr std::array<ViewColumn, 13> kColumns = {{
    {"No.", 600},      {"File Name", 1800}, {"Parts No.", 1400}, {"Quantity", 800}, {"Nested", 800},
    {"Com", 530},      {"Bin", 530},        {"Pri", 530},        {"Rot", 530},      {"Seq", 530},
    {"Material", 800}, {"Thick", 700},      {"Machine", 900},
}};
constexpr int kInitialRows = 21;

const char kReadWithErrors[] = "The parts list could not be read whole; the rows read are shown.";

// A one-byte field shown as a character: none for 0, the number for a control value.
std::string CharCell(uint8_t c) {
  if (c == 0) return {};
  // Control values have no readable character, so 7 gives "7", while 65 gives "A".
  if (c < 32) return Format("%d", c);
  return std::string(1, static_cast<char>(c));
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

MrpView::MrpView(std::string_view path, const entry::PartsEntry& parts, bool readFailed)
    : StatusView(Format("MRP file - %.*s", static_cast<int>(path.size()), path.data()), 153, kColumns, kInitialRows),
      parts_(parts),
      readFailed_(readFailed) {
  AddLabel(kIdMrpPathText, "");
}

void MrpView::OnInit() {
  Fill(parts_.count(), [this](int index, int row) {
    const entry::PartEntry& part = parts_.row(index);
    ui::Grid& g = grid();
    g.SetText(row, 1, FileNameOf(part.filePath));
    g.SetText(row, 2, part.partsNo().substr(0, 20));
    g.SetText(row, 3, Format("%d", part.quantity()));
    g.SetText(row, 4, Format("%d", part.nested()));
    g.SetText(row, 5, CharCell(part.commonLine()));
    g.SetText(row, 6, Format("%d", part.bin()));
    g.SetText(row, 7, Format("%d", part.priority()));
    g.SetText(row, 8, part.rotation() != 0 ? "Y" : "N");
    g.SetText(row, 9, CharCell(static_cast<uint8_t>(part.cutSequence())));
    g.SetText(row, 10, part.material().substr(0, 6));
    g.SetText(row, 11, Format("%.3f", part.thickness() * 0.001));
    // The stored thickness counts thousandths of the shown unit: 1600 gives "1.600".
    g.SetText(row, 12, ToUpperAscii(part.machine()).substr(0, 8));
  });
  ShowPathOfCurrentRow();
  // Set last, because showing the current row's path writes the same text. The warning stays until
  // the current row changes, when that row's path takes its place.
  if (readFailed_) At(kIdMrpPathText).caption = kReadWithErrors;
}

void MrpView::OnCurrentRowChanged() { ShowPathOfCurrentRow(); }

void MrpView::ShowPathOfCurrentRow() {
  const int entry = CurrentEntry();
  // A grid row without an entry gives a negative index, which must not reach `row()`; the text is
  // emptied instead.
  At(kIdMrpPathText).caption = entry < 0 ? std::string() : parts_.row(entry).filePath.substr(0, kMrpPathTextMax);
}

void ShowMrpView(std::string_view path) {
  entry::PartsEntry& parts = entry::Parts();
  // Made before the read so that the rows land in the fresh table, and declared before the view so
  // that it is destroyed after it: the view refers to `parts` for as long as it runs.
  const entry::PartsEntry::FreshActiveTable scratch(parts);
  const bool readFailed = entry::ReadMrpFile(path, parts) < 0;
  MrpView view(path, parts, readFailed);
  ui::CurrentUi().RunModal(view);
}

}  // namespace talmiro::batch
