/*
 * Builds the drawing of one sheet from three record files of the run. LoadRunLayout reads them;
 * PatternPicture then walks the placements, picks those of the wanted pattern and follows their
 * part numbers to the nested part records and their paths. PartLibrary turns a path into a symbol,
 * loading the part on first use and keeping it. Records refer to one another by numbers from 1,
 * while the functions here take a pattern index from 0. Lengths in the records are thousandths of
 * a millimetre.
 */
#include "drawing/pattern_picture.h"

#include <cmath>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "platform/counted_file.h"
#include "platform/file_system.h"
#include "run/extension_set.h"
#include "run/file_name_list.h"

namespace talmiro::drawing {
namespace {

std::string ErrorText(const std::string& path) {
  std::string text = platform::RtlErrorText(path);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Work names of filler parts carry "~F".
bool IsFillerWorkName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return StartsWithNoCase(name, "~F");
}

// Positions and sizes within a thousandth are the same.
constexpr double kTolerance = 0.0005;

}  // namespace

// Clears the layout first and fills it file by file, so after a failure it may be partly filled;
// use it only on true.
bool LoadRunLayout(RunLayout& layout, std::string& error) {
  const std::string patternFile = config::NsDataPath("NSTPTRN.DAT");
  const std::string nestedFile = config::NsDataPath("NSTTMP.DAT");
  const std::string placements = config::NsDataPath(patterns::kPlacementFile);
  layout = RunLayout();
  if (!platform::ReadCountedFile(patternFile, layout.patterns)) return error = ErrorText(patternFile), false;
  if (!platform::ReadCountedFile(nestedFile, layout.nested)) return error = ErrorText(nestedFile), false;
  if (platform::Exists(placements) && !platform::ReadCountedFile(placements, layout.placements))
    return error = ErrorText(placements), false;
  return true;
}

// The extensions are read once here, so a library keeps the mode it was built in.
PartLibrary::PartLibrary() {
  const run::ExtensionSet extensions = run::CurrentExtensions();
  codeExtension_ = extensions.program;
  toolExtension_ = extensions.toolData;
  laser_ = EqualsNoCase(extensions.program, "LCD");
}

PartLibrary::PartLibrary(std::string codeExtension, std::string toolExtension, bool laser)
    : codeExtension_(std::move(codeExtension)), toolExtension_(std::move(toolExtension)), laser_(laser) {}

// Keys ignore case, and a part that could not be read is kept as well and not tried again.
// References handed out stay valid while parts are added, because a std::map does not move its
// entries.
PartLibrary::Entry& PartLibrary::Get(const std::string& workPath) {
  const std::string key = ToUpperAscii(workPath);
  auto found = entries_.find(key);
  if (found != entries_.end()) return found->second;
  Entry entry;
  entry.part = LoadPart(workPath, codeExtension_, toolExtension_, laser_);
  if (!entry.part.haveCode) {
    std::string own;
    if (run::GetLongFileName(workPath, own, IsFillerWorkName(workPath) ? 1 : 0) == 1 && !own.empty() &&
        !EqualsNoCase(own, workPath)) {
      LoadedPart fromOwn = LoadPart(own, codeExtension_, toolExtension_, laser_);
      // Replaces the first result only when code was found; otherwise the work copy's warnings and
      // size stay.
      if (fromOwn.haveCode) entry.part = std::move(fromOwn);
    }
  }
  const auto known = knownSizes_.find(key);
  // For a part without code, a known size also goes before one from the tool data header.
  if (!entry.part.haveCode && known != knownSizes_.end() && known->second.first > 0 && known->second.second > 0) {
    entry.part.width = known->second.first;
    entry.part.height = known->second.second;
  }
  // Must follow the choice of size, since the extent box and the warning line are drawn with it.
  entry.symbol = PartSymbol(entry.part);
  return entries_.emplace(key, std::move(entry)).first->second;
}

void PartLibrary::SetKnownSize(const std::string& workPath, double width, double height) {
  knownSizes_[ToUpperAscii(workPath)] = {width, height};
}

const LoadedPart& PartLibrary::Part(const std::string& workPath) { return Get(workPath).part; }
const Symbol& PartLibrary::SymbolOf(const std::string& workPath) { return Get(workPath).symbol; }

int PieceCount(const RunLayout& layout, size_t index) {
  int n = 0;
  for (const patterns::LocationRecord& l : layout.placements)
    if (l.pattern() == static_cast<int>(index) + 1) ++n;
  return n;
}

Picture PatternPicture(const RunLayout& layout, size_t index, const std::string& name, PartLibrary& parts) {
  Picture picture;
  if (index >= layout.patterns.size()) return picture;
  const patterns::PatternRecord& pattern = layout.patterns[index];
  const double w = std::max(0, pattern.sizeX()) / 1000.0;
  const double h = std::max(0, pattern.sizeY()) / 1000.0;
  const double trim = std::max(0, pattern.trim()) / 1000.0;
  picture.title = name;
  const Box sheet{0, 0, w, h, false};
  picture.frame = sheet;
  picture.shapes.push_back(Shape::Rectangle(Ink::kSheet, sheet));
  // A trim of 10 on a sheet 1000 wide gives a box from 10 to 990. A trim that would leave no area
  // inside is not drawn.
  if (trim > 0 && 2 * trim < w && 2 * trim < h)
    picture.shapes.push_back(Shape::Rectangle(Ink::kMargin, Box{trim, trim, w - trim, h - trim, false}));

  std::map<std::string, int> symbolOf;
  for (size_t source = 0; source < layout.placements.size(); ++source) {
    const patterns::LocationRecord& l = layout.placements[source];
    if (l.pattern() != static_cast<int>(index) + 1) continue;
    const int entry = l.part() - 1;
    if (entry < 0 || static_cast<size_t>(entry) >= layout.nested.size()) {
      picture.warnings.push_back(Format("A placement names the nested part %d, which the run does not have", l.part()));
      continue;
    }
    const patterns::NestedPartRecord& nested = layout.nested[static_cast<size_t>(entry)];
    const std::string path = nested.path();
    // The size before the push is the index the new symbol will get. Pieces of the same part share
    // that symbol, and its warnings are listed once, not per piece.
    auto [it, added] = symbolOf.emplace(ToUpperAscii(path), static_cast<int>(picture.symbols.size()));
    if (added) {
      picture.symbols.push_back(parts.SymbolOf(path));
      for (const std::string& warning : picture.symbols.back().warnings)
        picture.warnings.push_back(WithoutTrailingBlanks(nested.partsNo()) + ": " + warning);
    }
    const Symbol& symbol = picture.symbols[static_cast<size_t>(it->second)];
    Piece piece;
    piece.symbol = it->second;
    piece.placement = Placement(l.x() / 1000.0, l.y() / 1000.0, l.rotation(), symbol.width, symbol.height);
    piece.label = WithoutTrailingBlanks(nested.partsNo());
    // The index in layout.placements, not among this pattern's pieces, so a piece leads back to
    // its record.
    piece.source = source;
    const Box bounds = PieceBounds(picture, piece);
    // On a sheet 1000 wide, a right edge at 1000.0004 passes and one at 1000.001 is tinted.
    if (bounds.minX < -kTolerance || bounds.minY < -kTolerance || bounds.maxX > w + kTolerance ||
        bounds.maxY > h + kTolerance) {
      piece.tint = Ink::kWarning;
      picture.warnings.push_back(Format("%s at %.3f, %.3f lies off the sheet", piece.label.c_str(), l.x() / 1000.0,
                                        l.y() / 1000.0));
    }
    // Widens the frame past the sheet where needed, so a piece lying off it is still within the
    // frame.
    picture.frame.Add(bounds);
    picture.pieces.push_back(std::move(piece));
  }
  return picture;
}

std::string PatternSummary(const patterns::PatternRecord& pattern, const std::string& name, int pieces) {
  // A ratio of 72450 is written as 72.450%.
  return Format("%s  %.3f x %.3f  %s %.3f  usage %.3f%%  %d %s", name.c_str(), pattern.sizeX() / 1000.0,
                pattern.sizeY() / 1000.0, pattern.material().c_str(), pattern.thickness() / 1000.0,
                pattern.ratio() / 1000.0, pieces, pieces == 1 ? "piece" : "pieces");
}

}  // namespace talmiro::drawing
