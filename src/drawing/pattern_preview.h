// The picture of the pattern in the current row of Choose Pattern, kept while the row and the
// run's files stay as they are, so that moving through the rows redraws only what changed; and
// the same picture written to a file for a script.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/pattern_picture.h"
#include "drawing/picture.h"

namespace talmiro::drawing {

class PatternPreview {
 public:
  // The pattern of grid row `row` (from 1) with the name the row shows; nullptr when the row
  // holds no pattern or the run's files cannot be read (the reason in error()). The run's files
  // are read again when they changed since the last call (the layout editor rewrote them).
  const Picture* PictureOf(int row, const std::string& name);
  const std::string& error() const { return error_; }
  // The pattern and piece count of the last picture, for a line under it.
  std::string Summary() const;

 private:
  struct Stamp {
    std::optional<int64_t> time, size;
    bool operator==(const Stamp&) const = default;
  };
  static std::array<Stamp, 3> Stamps();

  bool loaded_ = false;
  std::array<Stamp, 3> stamps_{};
  RunLayout layout_;
  PartLibrary parts_;
  int row_ = 0;
  std::string name_;
  Picture picture_;
  bool havePicture_ = false;
  std::string error_;
};

// Writes the picture of grid row `row` to `dosPath`: SVG by the drawing core, PNG by the
// engine family's pattern drawing program in the FMS_BIN folder (the same picture through the
// desktop's painter). True when written; otherwise the reason in `error`.
bool WritePatternPicture(int row, const std::string& name, const std::string& dosPath, std::string& error);

}  // namespace talmiro::drawing
