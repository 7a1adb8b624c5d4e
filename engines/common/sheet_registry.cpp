/*
 * Presents the sheet material file as an editable table of text cells. Cell turns a stored value
 * into text, and SetField checks a text before it changes the record, so a refused entry leaves
 * the old value. Check looks at whole rows and finds what testing single fields cannot, such as
 * missing values and repeated sheets.
 */
#include "common/sheet_registry.h"

#include <charconv>

#include "base/ascii.h"
#include "config/system_folders.h"

namespace talmiro::engines {

SheetRegistry::SheetRegistry() : CountedRecordTable(config::Folders().dataFiles.nstMater) {}

// The order must match the column constants used by Cell and SetField, which also takes the title
// for its message from here.
const std::vector<TableColumn>& SheetRegistry::columns() const {
  static const std::vector<TableColumn> kColumns = {
      {"Material", false}, {"Thickness", true}, {"Sheet X", true}, {"Sheet Y", true}, {"Stock", true}};
  return kColumns;
}

std::string SheetRegistry::Cell(size_t row, size_t column) const {
  const config::MaterialRecord& r = record(row);
  switch (column) {
    case kMaterial: return r.material();
    case kThickness: return ThousandthsText(r.thickness());
    case kSheetX: return ThousandthsText(r.sheetX());
    case kSheetY: return ThousandthsText(r.sheetY());
    case kStock: return std::to_string(r.stockCount());
    default: return {};
  }
}

bool SheetRegistry::SetField(size_t row, size_t column, std::string_view text, std::string& error) {
  config::MaterialRecord& r = record(row);
  if (column == kMaterial) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty() || text.size() > kMaterialMax) return error = "A material has 1 to 7 characters.", false;
    for (char c : text) {
      // The cast makes bytes above 0x7f compare as large values, not negative ones, where char is
      // signed.
      if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
        return error = "A material has letters, digits and signs, no blanks.", false;
    }
    r.set_material(ToUpperAscii(text));
    return true;
  }
  if (column == kStock) {
    int32_t stock = 0;
    // The number must use up the whole text: "12a" stops early and is refused, as are an empty
    // text and "+5", since from_chars takes no plus sign.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stock);
    if (ec != std::errc() || end != text.data() + text.size() || stock < 0)
      return error = "The stock is a whole number of sheets, 0 or more.", false;
    r.set_stockCount(stock);
    return true;
  }
  int32_t value = 0;
  if (!ParseThousandths(text, value) || value <= 0) {
    error = columns()[column].title + " must be a number greater than 0.";
    return false;
  }
  if (column == kThickness) r.set_thickness(value);
  if (column == kSheetX) r.set_sheetX(value);
  if (column == kSheetY) r.set_sheetY(value);
  return true;
}

std::vector<std::string> SheetRegistry::Check() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < rows(); ++i) {
    const config::MaterialRecord& r = record(i);
    const std::string row = "Row " + std::to_string(i + 1) + ": ";
    if (r.material().empty()) problems.push_back(row + "the material is missing.");
    if (r.thickness() <= 0) problems.push_back(row + "the thickness must be greater than 0.");
    if (r.sheetX() <= 0 || r.sheetY() <= 0) problems.push_back(row + "the sheet size must be greater than 0.");
    // Comparing with earlier rows reports a repeat at the later row, and the break names just the
    // first match: if rows 1, 3 and 5 are equal, 3 and 5 both point to row 1.
    for (size_t j = 0; j < i; ++j) {
      const config::MaterialRecord& o = record(j);
      if (EqualsNoCase(o.material(), r.material()) && o.thickness() == r.thickness() && o.sheetX() == r.sheetX() &&
          o.sheetY() == r.sheetY()) {
        problems.push_back(row + "the same sheet as row " + std::to_string(j + 1) + ".");
        break;
      }
    }
  }
  return problems;
}

}  // namespace talmiro::engines
