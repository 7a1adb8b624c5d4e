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

bool ReadKlpFile(std::string_view dosPath, KlpFile& out, std::string& error);
// Written whole through a temporary file; false with errno set.
bool WriteKlpFile(std::string_view dosPath, const KlpFile& file);

}  // namespace talmiro::suite
