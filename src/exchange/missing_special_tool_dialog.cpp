/*
 * Asks what to do about a part whose special tool file is missing and returns the answer as a
 * MissingToolResult. Sizes are held in thousandths of a millimetre and become text only in the
 * edit fields, which are read back on OK. The caller's sizes change only when the dialog ends with
 * kMissingToolSizes.
 */
#include "exchange/missing_special_tool_dialog.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "platform/file_system.h"
#include "tools/special_tool_import.h"
#include "ui/ui.h"

namespace talmiro::exchange {
namespace {

constexpr double kMmPerInch = 25.4;
// Applies to the number as typed, in either unit. Even 999 inches, 25,374,600 thousandths, fits in
// an int32_t.
constexpr double kMaxShown = 999.0;

}  // namespace

std::string SizeForDisplay(int32_t thousandths, bool inch) {
  // A stored 25400 shows as "1.0000" in inches and "25.400" in millimetres.
  return inch ? Format("%.4f", thousandths / (1000.0 * kMmPerInch)) : Format("%.3f", thousandths / 1000.0);
}

bool SizeFromDisplay(const std::string& text, bool inch, int32_t& thousandths) {
  std::string_view word = text;
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed, so "12mm" and "1,5" are refused. The finite test is needed
  // for "nan", which would pass both range comparisons. On refusal the output argument keeps its
  // value.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0 ||
      value > kMaxShown) {
    return false;
  }
  // Rounds because the product can lie just below a whole number; 0.5 inch gives 12700.
  thousandths = static_cast<int32_t>(std::llround(value * (inch ? 1000.0 * kMmPerInch : 1000.0)));
  return true;
}

MissingSpecialToolDialog::MissingSpecialToolDialog(std::string toolName, int32_t sizeX, int32_t sizeY, bool inch,
                                                   std::string partName, std::string spoPath)
    : ui::Dialog("QDB Load - Missing Special Tool File", 175),
      toolName_(std::move(toolName)),
      spoPath_(std::move(spoPath)),
      inch_(inch),
      sizeX_(sizeX),
      sizeY_(sizeY) {
  AddLabel(1000, "Special tool file does not exist.");
  AddLabel(1001, "Part Name :  " + partName);
  AddLabel(1002, "Tool Name : " + toolName_);
  AddLabel(1003, "Enter the tool's size and press OK, import its special tool file, or skip this part.");
  AddGroup(1004, "Enter Tool Size");
  AddLabel(1005, "X size :").group = 1004;
  AddEdit(kIdSizeX, SizeForDisplay(sizeX_, inch_), 12).group = 1004;
  AddLabel(1006, "Y size :").group = 1004;
  AddEdit(kIdSizeY, SizeForDisplay(sizeY_, inch_), 12).group = 1004;
  AddLabel(kIdUnit, inch_ ? "inch" : "mm").group = 1004;
  AddButton(kIdSkip, "&Skip This Part");
  AddButton(kIdImport, "&Import");
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

bool MissingSpecialToolDialog::TakeSize(int id, int32_t& thousandths) {
  if (SizeFromDisplay(At(id).text, inch_, thousandths)) return true;
  ui::CurrentUi().Message(Format("Enter a size from 0 to 999 (%s).", inch_ ? "inch" : "mm"), ui::Buttons::kOk,
                          ui::Icon::kWarning);
  return false;
}

bool MissingSpecialToolDialog::OnCommand(int id) {
  switch (id) {
    case ui::kIdOk: {
      int32_t x = 0;
      int32_t y = 0;
      // A bad X size stops the test before Y is read, so one message appears at a time. The locals
      // keep the members unchanged until both sizes are valid, and the dialog stays open
      // otherwise.
      if (TakeSize(kIdSizeX, x) && TakeSize(kIdSizeY, y)) {
        sizeX_ = x;
        sizeY_ = y;
        End(kMissingToolSizes);
      }
      return true;
    }
    case kIdSkip:
      End(kMissingToolSkip);
      return true;
    case kIdImport:
      tools::ImportSpecialTool(toolName_);
      // The file's presence decides, not the import's outcome. While the file is still missing the
      // dialog stays open for another choice.
      if (platform::Exists(spoPath_)) End(kMissingToolImported);
      return true;
    case ui::kIdCancel:
      End(kMissingToolCancel);
      return true;
    default:
      return ui::Dialog::OnCommand(id);
  }
}

int ShowMissingSpecialToolDialog(const std::string& toolName, int32_t& sizeX, int32_t& sizeY, bool inch,
                                 const std::string& partName, const std::string& spoPath) {
  MissingSpecialToolDialog dialog(toolName, sizeX, sizeY, inch, partName, spoPath);
  const int result = ui::CurrentUi().RunModal(dialog);
  if (result == kMissingToolSizes) {
    sizeX = dialog.sizeX();
    sizeY = dialog.sizeY();
  }
  return result;
}

}  // namespace talmiro::exchange
