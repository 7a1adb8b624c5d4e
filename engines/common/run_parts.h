// The parts of a nesting run as the engines see them: the rows of the engine parts files with
// what is still to nest, their work copies (or, in blank-parts nesting, their own part
// programs) and their sizes from the tool data header. The first program of a run keeps the
// files as they were, so that a nesting repeated within the run (back to the sheet selection)
// starts from the same nested counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "entry/parts_entry.h"

namespace talmiro::engines {

struct RunPart {
  int table = 0;  // 0 regular (NSTPARTS.DAT), 1 filler (NSTSTAND.DAT)
  int row = 0;    // record index in its engine parts file
  std::string workName;  // C:~SYS\~N001
  std::string longName;  // the part's own path (file name list); the work name when unknown
  std::string program;   // the part program the engines read
  std::string toolData;  // its tool data file
  std::string partsNo;
  int16_t bin = 0;
  int rotation = 0;
  int priority = 0;
  int quantity = 0;
  // The common-line pattern index on an HWT machine (1 to 8), else 0.
  int commonLine = 0;
  int baseNested = 0;  // nested before this run's nesting
  int32_t sizeX = 0;   // from the tool data header; 0 when it cannot be read
  int32_t sizeY = 0;

  // What is still to nest; a negative nested count read from a file never makes it more than
  // the largest count there is.
  int remaining() const {
    if (quantity <= baseNested) return 0;
    return static_cast<int>(std::min<int64_t>(int64_t{quantity} - baseNested, std::numeric_limits<int>::max()));
  }
};

struct RunParts {
  std::unique_ptr<entry::PartsTable> regular = std::make_unique<entry::PartsTable>();
  std::unique_ptr<entry::PartsTable> filler = std::make_unique<entry::PartsTable>();
  bool fillerRead = false;
  // The material and thickness of the run: the first regular row's.
  std::string material;
  int32_t thickness = 0;
  // Regular rows with something still to nest in file order (the priority order the system
  // wrote), then the filler rows of the run's material and thickness.
  std::vector<RunPart> parts;

  int RegularRemaining() const;
};

// Keeps the engine parts files as they are now as the run's starting point (in FMS_TEMP).
// False with `error` when they cannot be read or kept.
bool SaveRunBaseline(std::string& error);

// Reads the run's parts: the kept starting point when it matches the engine parts files in
// everything but the nested counts, else the files themselves. `blank`: the parts' own
// programs instead of work copies. False with `error` when NSTPARTS.DAT cannot be read.
bool LoadRunParts(RunParts& out, bool blank, std::string& error);

// Writes the engine parts files with every row's nested count set back to its starting value,
// plus `placed` for the run's parts (one value per entry of `parts`). False with `error`.
bool WriteNestedCounts(const RunParts& run, const std::vector<int>& placed, std::string& error);

// The ranks of the priority groups in the order they appear (the file's priority order).
std::vector<int> PriorityRanks(const std::vector<RunPart>& parts);

}  // namespace talmiro::engines
