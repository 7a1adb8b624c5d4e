#include "drawing/part_drawing.h"

#include <algorithm>
#include <cmath>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "platform/file.h"
#include "tools/special_tool_names.h"
#include "tools/tool_file_name.h"
#include "tools/tool_data_file.h"

namespace talmiro::drawing {
namespace {

// A part program far beyond any CAD/CAM output is drawn from its first bytes.
constexpr size_t kMaxCodeBytes = 16 * 1024 * 1024;
// The extent a part of no known size is drawn with, mm.
constexpr double kUnknownSize = 20;
// The radius of a tool change mark, mm.
constexpr double kToolChangeMark = 3;

std::string FileName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  std::string out(path);
  if (!extension.empty() && extension.front() != '.') out += '.';
  out += extension;
  return out;
}

bool ReadText(const std::string& path, std::string& text) {
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  text.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = file.Read(buffer, sizeof buffer)) > 0 && text.size() < kMaxCodeBytes) text.append(buffer, got);
  return true;
}

// The SPO outline of a special tool: by its name, its code's full name during a run ("?001"),
// and that name up to its first blank, as the suite names outline files.
void LoadSpecialOutline(ToolShape& tool) {
  std::string name = WithoutTrailingBlanks(tool.specialName);
  if (name.empty()) return;
  std::vector<std::string> candidates;
  if (name.front() == '?') {
    std::string full;
    if (tools::NsGetSpToolName(name.substr(0, 4), full) == 1 && !full.empty()) name = full;
    else return;
  }
  candidates.push_back(name);
  const size_t blank = name.find(' ');
  if (blank != std::string::npos && blank > 0) candidates.push_back(name.substr(0, blank));
  if (name.size() > 8) candidates.push_back(name.substr(0, 8));
  // Only a plain tool file name reaches the file system: nothing of a name leaves PERM\.
  for (const std::string& candidate : candidates)
    if (tools::IsToolFileName(candidate) && ReadOutlineShapes(config::NsPermPath(candidate + ".SPO"), tool.special)) return;
}

bool IsSpecial(const std::string& shape) {
  return shape == "SP" || shape == "TR" || shape == "SE" || shape == "KI" || shape == "CP";
}

Shape Moved(const Shape& shape, double dx, double dy) {
  Shape out = shape;
  out.start.x += dx;
  out.start.y += dy;
  for (Segment& s : out.segments) {
    s.to.x += dx;
    s.to.y += dy;
    s.centre.x += dx;
    s.centre.y += dy;
  }
  return out;
}

}  // namespace

LoadedPart LoadPart(std::string_view path, std::string_view codeExtension, std::string_view toolExtension,
                    bool laser) {
  LoadedPart part;
  part.name = FileName(path);
  const std::string codePath = WithExtension(path, codeExtension);
  const std::string toolPath = WithExtension(path, toolExtension);

  std::string text;
  if (ReadText(codePath, text)) {
    part.haveCode = true;
    part.program = ReadPartProgram(text, laser);
    for (const std::string& w : part.program.warnings) part.warnings.push_back(w);
  } else {
    part.warnings.push_back(Format("The part program %s cannot be read", codePath.c_str()));
  }

  tools::ToolDataHeader header;
  const bool haveHeader = tools::ReadToolDataHeader(toolPath, header);
  if (haveHeader) {
    const std::string partName = WithoutTrailingBlanks(header.partName());
    if (!partName.empty()) part.name = partName;
    part.width = std::max(0, header.partSizeX()) / 1000.0;
    part.height = std::max(0, header.partSizeY()) / 1000.0;
    std::string model, version;
    if (tools::NsReadUsedTools(toolPath, model, version) == 1) {
      const tools::UsedToolTable& table = tools::UsedTools();
      for (int i = 0; i < table.count && i < tools::kMaxUsedTools; ++i) {
        ToolShape tool = ToolShapeOf(table.tools[static_cast<size_t>(i)]);
        if (IsSpecial(tool.shape)) LoadSpecialOutline(tool);
        part.tools.push_back(std::move(tool));
      }
    }
  } else {
    part.warnings.push_back(Format("The tool data %s cannot be read", toolPath.c_str()));
  }
  if (part.width <= 0 || part.height <= 0) {
    part.width = part.program.positions.width();
    part.height = part.program.positions.height();
  }
  if (!(part.width < 1e6) || !(part.height < 1e6)) part.width = part.height = 0;
  // A part of no known size still shows where it lies.
  if (part.width <= 0 || part.height <= 0) part.width = part.height = kUnknownSize;
  return part;
}

Point PartOrigin(const LoadedPart& part) {
  const Box& p = part.program.positions;
  return p.empty ? Point{} : Point{p.minX, p.minY};
}

const ToolShape* FindTool(const LoadedPart& part, int number) {
  for (const ToolShape& t : part.tools)
    if (t.station == number) return &t;
  // A program may name a station by its position in the turret (the last two digits).
  for (const ToolShape& t : part.tools)
    if (t.station % 100 == number) return &t;
  return nullptr;
}

Symbol PartSymbol(const LoadedPart& part, size_t steps, bool rapids) {
  Symbol symbol;
  symbol.name = part.name;
  symbol.width = part.width;
  symbol.height = part.height;
  symbol.warnings = part.warnings;
  const Box extent{0, 0, part.width, part.height, false};
  symbol.shapes.push_back(Shape::Rectangle(Ink::kExtent, extent));
  if (!part.haveCode) {
    symbol.shapes.push_back(Shape::Line(Ink::kWarning, {0, 0}, {part.width, part.height}));
    return symbol;
  }

  const Point origin = PartOrigin(part);
  const auto local = [&](Point p) { return Point{p.x - origin.x, p.y - origin.y}; };
  // The outlines of each tool once, moved to every hit.
  std::vector<std::pair<int, std::vector<Shape>>> outlines;
  std::vector<int> unknown;
  const auto outlineOf = [&](int tool) -> const std::vector<Shape>* {
    for (const auto& [number, shapes] : outlines)
      if (number == tool) return &shapes;
    const ToolShape* t = FindTool(part, tool);
    if (!t) return nullptr;
    outlines.emplace_back(tool, ToolOutline(*t));
    return &outlines.back().second;
  };
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t cut = kNone;  // the laser contour being drawn
  const size_t n = std::min(steps, part.program.steps.size());
  for (size_t i = 0; i < n; ++i) {
    const ProgramStep& step = part.program.steps[i];
    switch (step.kind) {
      case ProgramStep::Kind::kToolChange:
        cut = kNone;
        // The viewer marks where the program takes another tool.
        if (rapids) symbol.shapes.push_back(Shape::Circle(Ink::kToolChange, local(step.to), kToolChangeMark));
        break;
      case ProgramStep::Kind::kHit: {
        const Point at = local(step.to);
        // The travel from hit to hit shows the program's order.
        if (rapids && i > 0) symbol.shapes.push_back(Shape::Line(Ink::kRapid, local(step.from), at));
        const std::vector<Shape>* shapes = outlineOf(step.tool);
        if (shapes && !shapes->empty()) {
          for (const Shape& s : *shapes) symbol.shapes.push_back(Moved(s, at.x, at.y));
          break;
        }
        // A hit of a tool the tool data does not know: a warning cross.
        if (std::find(unknown.begin(), unknown.end(), step.tool) == unknown.end()) {
          unknown.push_back(step.tool);
          symbol.warnings.push_back(Format("Tool T%d is not in the tool data", step.tool));
        }
        const double r = 2.0;
        symbol.shapes.push_back(Shape::Line(Ink::kWarning, {at.x - r, at.y - r}, {at.x + r, at.y + r}));
        symbol.shapes.push_back(Shape::Line(Ink::kWarning, {at.x - r, at.y + r}, {at.x + r, at.y - r}));
        break;
      }
      case ProgramStep::Kind::kRapid:
        cut = kNone;
        if (rapids) symbol.shapes.push_back(Shape::Line(Ink::kRapid, local(step.from), local(step.to)));
        break;
      case ProgramStep::Kind::kLine:
      case ProgramStep::Kind::kArc: {
        if (cut == kNone) {
          cut = symbol.shapes.size();
          symbol.shapes.push_back(Shape());
          symbol.shapes.back().ink = Ink::kCut;
          symbol.shapes.back().start = local(step.from);
        }
        symbol.shapes[cut].segments.push_back({local(step.to), local(step.centre), step.kind == ProgramStep::Kind::kArc, step.ccw});
        break;
      }
    }
  }
  return symbol;
}

}  // namespace talmiro::drawing
