// The KLP file of a common-line part (the part's path plus ".KLP"), as the stand-in pattern
// editor writes it and the stand-in KlpLib reads it: a small INI text. [Part] gives the growth
// compensation and the part's size in millimetres; each [Pattern n] one pattern the part can
// be cut in: its entry (nine integers, the first the pattern index), the tools of the part
// program it punches and the pitch of the copies in X and Y (mm).
//
//   [Part]
//   GrowthX=0.290
//   GrowthY=0.290
//   Width=240.000
//   Height=120.000
//   [Pattern 1]
//   Entry=1,0,0,0,0,0,0,0,0
//   Tools=21,23,5
//   Pitch=240.000,120.000
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::suite {

constexpr int kKlpPatternCapacity = 16;

struct KlpPattern {
  std::array<int32_t, 9> entry{};
  std::vector<int32_t> tools;
  double pitchX = 0;
  double pitchY = 0;
  int index() const { return entry[0]; }
};

struct KlpFile {
  double growthX = 0;
  double growthY = 0;
  double width = 0;
  double height = 0;
  std::vector<KlpPattern> patterns;  // at most 16
  const KlpPattern* Find(int index) const;
};

// Parses the text; false with `error` for text that is not INI, a missing [Part] value, a
// number that does not read, more than 16 patterns or an entry without nine integers.
bool ParseKlpFile(std::string_view text, KlpFile& out, std::string& error);
std::string SerialiseKlpFile(const KlpFile& file);

// The copies of a common-line group of the stand-ins, by pattern: two along X for the X
// patterns (1, 4), two along Y for the Y patterns (2, 6), two by two for the others.
struct GroupShape {
  int xCount = 1;
  int yCount = 1;
};
GroupShape GroupShapeOf(int patternIndex);

// The part a KLP file is made for: its size and growth in thousandths and the stations of its
// used tools.
struct PatternPart {
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  std::vector<int32_t> tools;
  int32_t growthX = 0;
  int32_t growthY = 0;
};

// The KLP file of a part offering each of the eight patterns whose group fits on a sheet of
// `sheetX` x `sheetY` (0: no limit); the copies lie at the part's size from each other.
KlpFile PatternFile(const PatternPart& part, int32_t sheetX, int32_t sheetY);

bool ReadKlpFile(std::string_view dosPath, KlpFile& out, std::string& error);
// Written whole through a temporary file; false with errno set.
bool WriteKlpFile(std::string_view dosPath, const KlpFile& file);

}  // namespace talmiro::suite
