// Dialog 175 "QDB Load - Missing Special Tool File": a part's special tool has no outline file;
// the operator enters the tool's size, imports the file, skips the part or cancels the load.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialog.h"

namespace talmiro::exchange {

enum MissingToolResult { kMissingToolCancel = 0, kMissingToolSizes = 1, kMissingToolSkip = 2, kMissingToolImported = 3 };

class MissingSpecialToolDialog final : public ui::Dialog {
 public:
  static constexpr int kIdSizeX = 1010;
  static constexpr int kIdSizeY = 1011;
  static constexpr int kIdSkip = 1012;
  static constexpr int kIdImport = 1013;
  static constexpr int kIdUnit = 1014;

  // Sizes in thousandths of a millimetre; shown in millimetres or, with `inch`, in inches.
  MissingSpecialToolDialog(std::string toolName, int32_t sizeX, int32_t sizeY, bool inch, std::string partName,
                           std::string spoPath);

  int32_t sizeX() const { return sizeX_; }
  int32_t sizeY() const { return sizeY_; }

 protected:
  bool OnCommand(int id) override;

 private:
  bool TakeSize(int id, int32_t& thousandths);

  std::string toolName_;
  std::string spoPath_;
  bool inch_;
  int32_t sizeX_;
  int32_t sizeY_;
};

// Shows the dialog; on 1 the entered sizes replace `sizeX` and `sizeY` (thousandths).
int ShowMissingSpecialToolDialog(const std::string& toolName, int32_t& sizeX, int32_t& sizeY, bool inch,
                                 const std::string& partName, const std::string& spoPath);

// A stored size in the unit shown ("%.3f" mm, "%.4f" inch) and a typed one back in thousandths
// of a millimetre (mm × 1000, inch × 25400, rounded); false for text that is not a number.
std::string SizeForDisplay(int32_t thousandths, bool inch);
bool SizeFromDisplay(const std::string& text, bool inch, int32_t& thousandths);

}  // namespace talmiro::exchange
