// The picture of a sheet pattern: the sheet, its edge margin and every placed part turned and
// moved by its placement and labelled with its parts number. The parts' drawings are read once
// per part program and kept for the next picture.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "drawing/part_drawing.h"
#include "drawing/picture.h"
#include "patterns/nesting_results.h"
#include "patterns/placements.h"

namespace talmiro::drawing {

// The run's files a pattern picture is made of.
struct RunLayout {
  std::vector<patterns::PatternRecord> patterns;
  std::vector<patterns::NestedPartRecord> nested;
  std::vector<patterns::LocationRecord> placements;
};

// Reads NSTPTRN.DAT, NSTTMP.DAT and NSTLOC.DAT of the data folder (a missing NSTLOC.DAT is no
// placement). False with the file's error text.
bool LoadRunLayout(RunLayout& layout, std::string& error);

// The part programs' drawings by path, in the current mode's extensions.
class PartLibrary {
 public:
  PartLibrary();
  PartLibrary(std::string codeExtension, std::string toolExtension, bool laser);
  // The part of a nested part record: its work copy, or the part's own program when the work
  // copy is gone.
  const LoadedPart& Part(const std::string& workPath);
  // The symbol of the part, as PartSymbol draws it.
  const Symbol& SymbolOf(const std::string& workPath);
  // The size a part is drawn with when its programs tell none (a blank of blank-parts nesting,
  // a part whose programs are gone), mm; before the part is first drawn.
  void SetKnownSize(const std::string& workPath, double width, double height);

 private:
  struct Entry {
    LoadedPart part;
    Symbol symbol;
  };
  Entry& Get(const std::string& workPath);

  std::string codeExtension_;
  std::string toolExtension_;
  bool laser_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, std::pair<double, double>> knownSizes_;
};

// The picture of pattern `index` (from 0) of the layout. `name` is the pattern's name as the
// operator knows it (its output name). Placements naming no nested part, and parts lying off
// the sheet, are named in the picture's warnings; the latter are tinted.
Picture PatternPicture(const RunLayout& layout, size_t index, const std::string& name, PartLibrary& parts);

// The pieces on pattern `index` (from 0).
int PieceCount(const RunLayout& layout, size_t index);

// "NAME  3000.000 x 1500.000  SPCC 1.200  usage 72.450%  41 pieces" for a status line.
std::string PatternSummary(const patterns::PatternRecord& pattern, const std::string& name, int pieces);

}  // namespace talmiro::drawing
