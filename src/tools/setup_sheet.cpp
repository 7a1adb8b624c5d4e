/*
 * Composes a text file of parenthesised comment lines followed by the code lines of an NC program.
 * WriteSetupSheet drives the work: it reads the tools, finds the part, then writes the heading,
 * the tool lines, the option lines and the filtered program into an AtomicFile, which it commits
 * at the very end and abandons on every earlier exit. WriteToolLines may ask the operator about a
 * missing outline and changes sizes in the tool records it is given, while WriteOptionLines leaves
 * them alone.
 */
#include "tools/setup_sheet.h"

#include <array>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "exchange/missing_special_tool_dialog.h"
#include "exchange/qdb_parts.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/text_lines.h"
#include "suite/err_box_lib.h"
#include "tools/spo_outline.h"
#include "tools/tool_file_name.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

// The position plus one is the shape index, so this order and the numbers of the enum below must
// change together. The last two entries get 15 and 16, which lie above kTP and are skipped by
// WriteToolLines.
constexpr std::array<std::string_view, 16> kSheetShapes{"RO", "SQ", "RE", "OB", "SD", "DD", "RC", "TR",
                                                         "CR", "CP", "BR", "SP", "SE", "TP", "~~", "  "};
// Starts at 1 because SetupSheetShapeIndex returns 0 for a shape it does not find.
enum : int { kRO = 1, kSQ, kRE, kOB, kSD, kDD, kRC, kTR, kCR, kCP, kBR, kSP, kSE, kTP };

// Used for angles as well as sizes: 12500 prints as 12.500 and 90000 as 90.000.
double Mm(int32_t thousandths) { return thousandths * 0.001; }

std::string SpoPathOf(std::string_view name) { return config::NsPermPath(name) + ".SPO"; }

// The record's own special tool name, at most 8 characters; empty when it has none.
std::string OwnName(const config::_tools& tool) {
  const std::string name = tool.specialName();
  // A leading blank counts as no name at all, even when letters follow it.
  if (name.empty() || name.front() == ' ') return {};
  return name.substr(0, kMaxToolNameLength);
}

// Writes a line; a failure is reported with the file's error text.
bool Write(platform::File& out, const std::string& line) {
  if (out.WriteText(line)) return true;
  suite::disp_error(platform::RtlErrorText(out.path()));
  return false;
}

// Chooses the layout by shape index, not by the letters, so kBR and kTP tools come out as SP lines
// that carry a name. `name` is used in the SP layouts alone and may be empty for the others.
std::string ToolLine(const config::_tools& tool, int index, const std::string& name) {
  const int station = tool.station();
  // The shape lookup ignores case, so the letters are raised here to print "re" as RE.
  const std::string letters = ToUpperAscii(tool.shape());
  switch (index) {
    case kRO:
      return Format("(T%3d, RO, %.3f)\n", station, Mm(tool.sizeX()));
    case kSQ:
      return Format("(T%3d, SQ, %.3f, A%.3f)\n", station, Mm(tool.sizeX()), Mm(tool.angle()));
    case kRE:
    case kOB:
    case kSD:
    case kDD:
      return Format("(T%3d, %s, %.3f x %.3f, A%.3f)\n", station, letters.c_str(), Mm(tool.sizeX()),
                    Mm(tool.sizeY()), Mm(tool.angle()));
    case kRC:
    case kCR:
      // A CR tool repeats size X as its second size, so size Y has no effect: 10000 prints as
      // 10.000 x 10.000.
      return Format("(T%3d, %s, %.3f x %.3f, R%.3f, A%.3f)\n", station, index == kRC ? "RC" : "CR",
                    Mm(tool.sizeX()), Mm(index == kCR ? tool.sizeX() : tool.sizeY()), Mm(tool.radius()),
                    Mm(tool.angle()));
    case kCP:
      return Format("(T%3d, CP, 0)\n", station);
    case kBR:
    case kTP:
      return Format("(T%3d, SP, %.3f x %.3f, A%.3f, %s)\n", station, Mm(tool.sizeX()), Mm(tool.sizeX()),
                    Mm(tool.angle()), name.c_str());
    // For SE the second size is printed as 0.000, whatever the record holds.
    default:  // TR, SP, SE
      return Format("(T%3d, SP, %.3f x %.3f, A%.3f, %s)\n", station, Mm(tool.sizeX()),
                    Mm(index == kSE ? 0 : tool.sizeY()), Mm(tool.angle()), name.c_str());
  }
}

}  // namespace

int SetupSheetShapeIndex(std::string_view shape) {
  if (shape.size() < 2) return 0;
  for (size_t i = 0; i < kSheetShapes.size(); ++i) {
    // Only the first two letters count, so "re" and "RE1" both give 3.
    if (EqualsNoCase(shape.substr(0, 2), kSheetShapes[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string GeneratedToolName(int shapeIndex, int32_t size1) {
  std::string name = Format("%s%03d", shapeIndex == kBR ? "EX" : "TP", size1);
  // Both last characters go when the next-to-last is '0', whatever the last one is: 12000 gives
  // TP12000 and then TP120, and 3205 gives TP32.
  if (name.size() >= 2 && name[name.size() - 2] == '0') name.resize(name.size() - 2);
  return name;
}

// Tools without a usable name or shape are passed over and the loop goes on, whereas a cancelled
// or skipped dialog or a write error ends it at once. Lines already written stay in `out`, so the
// caller has to discard them. `count` must not exceed the number of records in `tools`.
int WriteToolLines(UtlTools& tools, int count, platform::File& out, std::string_view partName, bool inch) {
  for (int i = 0; i < count; ++i) {
    config::_tools& tool = tools[static_cast<size_t>(i)];
    const int index = SetupSheetShapeIndex(tool.shape());
    if (index < 1 || index > kTP) continue;
    std::string name;
    if (index == kTR || index == kSP || index == kSE) {
      name = OwnName(tool);
      const std::string letters = tool.shape();
      if (name.empty()) {
        ui::CurrentUi().Message(Format("Used tool: %c%c does not have special tool name", letters[0],
                                       letters.size() > 1 ? letters[1] : ' '));
        continue;
      }
      // The name becomes part of the .SPO path below, so it is checked before any path is built
      // from it.
      if (!IsToolFileName(name)) {
        ui::CurrentUi().Message(Format("Special tool name %s cannot be a file name; the tool is left out.",
                                       name.c_str()));
        continue;
      }
      const std::string spo = SpoPathOf(name);
      if (!platform::IsReadable(spo)) {
        // The dialog works on copies; the record takes the sizes over only when the answer is
        // neither cancel nor skip.
        int32_t sizeX = tool.sizeX();
        int32_t sizeY = tool.sizeY();
        const int answer =
            exchange::ShowMissingSpecialToolDialog(name, sizeX, sizeY, inch, std::string(partName), spo);
        if (answer == exchange::kMissingToolCancel) return kSheetFailed;
        if (answer == exchange::kMissingToolSkip) return kSheetSkipped;
        tool.set_sizeX(sizeX);
        tool.set_sizeY(sizeY);
      }
      int32_t size1 = 0;
      int32_t size2 = 0;
      // Tried after the dialog too: when the outline can be read, its sizes replace those in the
      // record, including any just taken from the dialog.
      if (ReadOutlineSize(spo, size1, size2)) {
        tool.set_sizeX(size1);
        tool.set_sizeY(size2);
      }
    } else if (index == kBR || index == kTP) {
      name = OwnName(tool);
      // A tap or burring tool never stops for the operator: a missing name is derived from size X
      // here, and a missing outline is made from the same size below.
      if (name.empty()) name = GeneratedToolName(index, tool.sizeX());
      if (!IsToolFileName(name)) {
        ui::CurrentUi().Message(Format("Special tool name %s cannot be a file name; the tool is left out.",
                                       name.c_str()));
        continue;
      }
      const std::string spo = SpoPathOf(name);
      if (!platform::IsReadable(spo)) MakeToolOutline(spo, tool.sizeX(), index);
      // These tools have one size, so Y is set equal to X in the record, matching the line that
      // prints X twice.
      tool.set_sizeY(tool.sizeX());
    }
    if (!Write(out, ToolLine(tool, index, name))) return kSheetFailed;
  }
  return kSheetWritten;
}

// Goes through all the tools without a shape test, so a tool that got no tool line can still get
// an option line. Station 5 with code "12", flag 'Y' and extra value 150 gives "(D  5, M12, AIR,
// DC0.150)".
int WriteOptionLines(const UtlTools& tools, int count, platform::File& out) {
  for (int i = 0; i < count; ++i) {
    const config::_tools& tool = tools[static_cast<size_t>(i)];
    std::string items;
    const auto add = [&items](const std::string& item) { items += (items.empty() ? "" : ", ") + item; };
    const std::string mCode = tool.numberText();
    // A code that begins with a blank or '0' counts as none.
    if (!mCode.empty() && mCode[0] != ' ' && mCode[0] != '0') add("M" + mCode);
    if (tool.ynFlag() == 'Y') add("AIR");
    if (tool.extraValue() != 0) add(Format("DC%.3f", Mm(tool.extraValue())));
    if (!items.empty() && !Write(out, Format("(D%3d, %s)\n", tool.station(), items.c_str()))) return 0;
  }
  return 1;
}

int WriteSetupSheet(std::string_view ncdPath, std::string_view utlPath, std::string_view outputPath,
                    std::string_view partName, bool inch) {
  UtlTools tools;
  int count = 0;
  // When the tool file is not readable, the count stays 0 and the sheet is written without tool or
  // option lines.
  if (platform::IsReadable(utlPath)) NsReadUtlFile(utlPath, count, tools);
  // Looked up before the output is begun, so an unknown part has nothing to abandon.
  const exchange::QdbPart* part = exchange::FindQdbPart(partName);
  if (!part) {
    ui::CurrentUi().Message("File cannot convert: \nNot match name between qdb & NCD file ");
    return kSheetFailed;
  }
  platform::AtomicFile sheet;
  const auto failed = [&sheet] {
    sheet.Abandon();
    return kSheetFailed;
  };
  if (!sheet.Begin(outputPath, true)) {
    suite::disp_error(platform::RtlErrorText(outputPath));
    return failed();
  }
  platform::File& out = sheet.file();
  const std::string head = "\n(Talmiro SETUP SHEET)\n" + Format("(NAME: %s)\n", std::string(partName).c_str()) +
                           Format("(SHEET: %.3f, %.3f, %.3f, %s)\n", Mm(part->sheetX), Mm(part->sheetY),
                                  Mm(part->thickness), part->material.c_str()) +
                           Format("(MACHINE: %s)\n", part->machine.c_str());
  if (!Write(out, head)) return failed();
  const int tools_ = WriteToolLines(tools, count, out, partName, inch);
  // The code is handed on as it is, because the caller must be able to tell a skipped part from a
  // failed one.
  if (tools_ != kSheetWritten) {
    sheet.Abandon();
    return tools_;
  }
  if (!WriteOptionLines(tools, count, out) || !Write(out, "(END)\n\n")) return failed();
  platform::File ncd = platform::File::Open(ncdPath, "r");
  if (!ncd) {
    ui::CurrentUi().Message(Format("Internal Error: NCD file does not exist \n%s ", std::string(ncdPath).c_str()));
    sheet.Abandon();
    return kSheetFailed;
  }
  std::string line;
  while (platform::ReadWholeLine(ncd, line)) {
    // The program's own comment lines are dropped, so the comments in the output are the ones
    // written above.
    if (line.empty() || line[0] == '(' || line[0] == ' ') continue;
    if (!Write(out, line + "\n")) return failed();
  }
  // The loop also ends when reading fails; without this test a program cut short would be
  // committed as complete.
  if (ncd.Error()) {
    suite::disp_error(platform::RtlErrorText(ncdPath));
    sheet.Abandon();
    return kSheetFailed;
  }
  if (!sheet.Commit()) {
    suite::disp_error(platform::RtlErrorText(outputPath));
    return failed();
  }
  return kSheetWritten;
}

}  // namespace talmiro::tools
