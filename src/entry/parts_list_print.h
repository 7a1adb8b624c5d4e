// The printed parts list: the active table written as the text listing NstPrint.txt in the
// temporary folder and handed to the suite's text printer.
#pragma once

#include <string>
#include <string_view>

#include "entry/parts_entry.h"

namespace talmiro::entry {

// Starts the suite's text printing program and waits for it: the launcher's StartAndWait, which
// reports a program that cannot be started. Until the launcher is set the default does nothing.
class TextPrinter {
 public:
  virtual ~TextPrinter() = default;
  // Called with "printtext", the listing's path and "/p". The program's exit code, -1 when it
  // could not be started.
  virtual int StartAndWait(std::string_view program, std::string_view argument1,
                           std::string_view argument2) = 0;
};

TextPrinter& CurrentTextPrinter();
// nullptr restores the default.
void SetTextPrinter(TextPrinter* printer);

constexpr int kPrintLinesPerPage = 50;

// The listing of a table: pages of 50 part lines, each under the title, date, page and heading
// lines; the filler tab has its own title. `date` is "MM/DD/YY".
std::string PartsListingText(const PartsTable& table, Tab tab, std::string_view date);

// Today's date in the run-time library's short form, "MM/DD/YY".
std::string ShortDate();

// The Print command after the pending edit is committed: "No Print Data !! " for an empty
// table; otherwise the rows' machine names are upper-cased, the listing is written and printed.
// A printer that ends with a non-zero exit code is reported with the listing's path, where the
// list can still be found. Returns 1 when the printer was started, 0 otherwise (nothing to
// print, or the listing could not be written, which shows nothing).
int PrintPartsEntry(PartsEntry& parts = Parts());

}  // namespace talmiro::entry
