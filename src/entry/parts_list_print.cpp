/*
 * Builds the parts listing as text, saves it and hands the file's path to a replaceable printer.
 * PrintPartsEntry drives the run: it changes the rows first, then formats them page by page, and
 * starts the printer only once the file is written. The current printer is one pointer shared by
 * the whole process. It starts out at a printer that does nothing and reports success.
 */
#include "entry/parts_list_print.h"

#include <ctime>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

class NoTextPrinter final : public TextPrinter {
 public:
  int StartAndWait(std::string_view, std::string_view, std::string_view) override { return 0; }
};

TextPrinter& DefaultPrinter() {
  static NoTextPrinter none;
  return none;
}

// Returns a reference to the pointer itself, so the setter can assign through the same function
// the getter reads. The static is set up on first use, and the slot does not own the printer.
TextPrinter*& PrinterSlot() {
  static TextPrinter* current = &DefaultPrinter();
  return current;
}

constexpr size_t kFileNameWidth = 12;

void AppendPageHead(std::string& out, Tab tab, std::string_view date, int page) {
  const bool filler = tab == Tab::kFiller;
  out += filler ? "                           FILLER PARTS ENTRY LIST  \n"
                : "                               PARTS ENTRY LIST    \n";
  const std::string dateText(date);
  out += Format(filler ? "DATE: %s            -------------------------  \n"
                       : "DATE: %s                ------------------     \n",
                dateText.c_str());
  out += Format("                                                                     PAGE: %2d \n",
                page);
  // These widths mirror the fields in AppendPartLine, so a column changed in one must change in
  // the other. "Qnty " and "Nst " take 5 + 4 characters, while the numbers take 4 + 5, the same
  // total.
  for (const char* heading : {"No. ", "File Name    ", "Parts No.           ", "Qnty ", "Nst ", "Com ",
                              " B ", "P ", "R ", "S ", "Mtrial ", "Thick ", "Machine"}) {
    out += heading;
  }
  out += '\n';
  out += std::string(80, '=');
  out += '\n';
}

// The part program's name without its folder; a name too long for its column ends in ">".
std::string PrintedFileName(const std::string& path) {
  // The colon counts only when there is no backslash, so "C:PART.NC" still prints as "PART.NC".
  size_t cut = path.rfind('\\');
  if (cut == std::string::npos) cut = path.rfind(':');
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // Exactly 12 characters fit unchanged; the 13 of "ABCDEFGHIJKLM" become "ABCDEFGHIJK>".
  if (name.size() > kFileNameWidth) {
    name.resize(kFileNameWidth);
    name[kFileNameWidth - 1] = '>';
  }
  return name;
}

// The common-line column: the character outside HWT common-line mode, the pattern type's short
// form in it.
const char* CommonLineText(uint8_t commonLine) {
  // Indexed by code minus one, so 1 gives "Xs  " and 8 gives "XmYm". Entries are padded to four
  // characters to hold the column.
  static const char* const kPatternTypes[] = {"Xs  ", "Ys  ", "XYs ", "Xm  ",
                                              "XmYs", "Ym  ", "YmXs", "XmYm"};
  if (commonLine == 'Y') return "Y   ";
  if (commonLine == 'N' || commonLine == 0) return "N   ";
  if (commonLine >= 1 && commonLine <= 8) return kPatternTypes[commonLine - 1];
  return "";
}

void AppendPartLine(std::string& out, const PartEntry& row, int index) {
  out += Format("%3d ", index + 1);
  out += Format("%-12s ", PrintedFileName(row.filePath).c_str());
  out += Format("%-20s", row.partsNo().c_str());
  out += Format("%4d", row.quantity());
  out += Format("%4d ", row.nested());
  out += CommonLineText(row.commonLine());
  out += Format("%2d ", row.bin());
  out += Format("%d ", row.priority());
  out += row.rotation() != 0 ? "Y " : "N ";
  // A row without a cutting sequence prints a blank, not a NUL byte.
  out += row.cutSequence() != '\0' ? row.cutSequence() : ' ';
  out += ' ';
  // The format's width only pads, so substr does the cutting that keeps the later columns in
  // place.
  out += Format("%-6s ", row.material().substr(0, 6).c_str());
  out += Format("%.3f ", static_cast<double>(row.thickness()) * 0.001);
  out += ToUpperAscii(row.machine().substr(0, 8));
  out += '\n';
}

}  // namespace

TextPrinter& CurrentTextPrinter() { return *PrinterSlot(); }

// The null check here lets CurrentTextPrinter dereference without testing. Only the pointer is
// kept, so a printer must outlive its time in the slot.
void SetTextPrinter(TextPrinter* printer) { PrinterSlot() = printer ? printer : &DefaultPrinter(); }

std::string PartsListingText(const PartsTable& table, Tab tab, std::string_view date) {
  std::string out;
  int page = 0;
  for (int i = 0; i < table.count; ++i) {
    // Rows 0, 50, 100 and so on open a page, with a form feed before all but the first. So 51 rows
    // give two pages, and an empty table gives an empty string.
    if (i % kPrintLinesPerPage == 0) {
      if (page > 0) out += "\f\n";
      AppendPageHead(out, tab, date, ++page);
    }
    AppendPartLine(out, table.rows[static_cast<size_t>(i)], i);
  }
  return out;
}

std::string ShortDate() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (!local) return "00/00/00";
  // tm_mon counts from 0 and tm_year from 1900, so a tm_year of 125 prints as 25.
  return Format("%02d/%02d/%02d", local->tm_mon + 1, local->tm_mday, local->tm_year % 100);
}

int PrintPartsEntry(PartsEntry& parts) {
  if (parts.count() == 0) {
    ui::CurrentUi().Message("No Print Data !! ");
    return 0;
  }
  // This changes the rows themselves, so the upper-case names stay in the table after printing.
  for (int i = 0; i < parts.count(); ++i) {
    PartEntry& row = parts.row(i);
    row.set_machine(ToUpperAscii(row.machine()));
  }
  const std::string listing = PartsListingText(parts.active(), parts.currentTab(), ShortDate());
  const std::string path = config::NsTempPath("NstPrint.txt");
  if (!platform::WriteWholeFile(path, listing.data(), listing.size())) return 0;
  const int code = CurrentTextPrinter().StartAndWait("printtext", path, "/p");
  // A code of -1 brings no message here, because StartAndWait itself reports a program that could
  // not be started.
  if (code > 0) {
    ui::CurrentUi().Message(
        Format("Print failed (printtext exit code %d).\nThe parts list is kept in\n%s", code, path.c_str()));
  }
  return 1;
}

}  // namespace talmiro::entry
