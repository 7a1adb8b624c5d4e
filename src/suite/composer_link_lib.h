// ComposerLinkLib: the exchange with the suite's layout editor. The patterns of a run and
// their placements are handed over before the editor starts and taken back when it saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talmiro::suite {

class ComposerLinkLib {
 public:
  virtual ~ComposerLinkLib() = default;
  // Hands the patterns (NSTPTRN.DAT) and placements (NSTLOC.DAT) to the layout editor.
  // Non-zero on success. `window` 0 = no window.
  virtual int LeExportDataToLE(int window) = 0;
  // Takes the edited patterns and placements back into NSTPTRN.DAT and NSTLOC.DAT. Non-zero on
  // success; on failure NSTPTRN.DAT is as it was.
  virtual int LeImportDataFromLE(int window) = 0;
};

// The stand-in: LAYOUT.DAT in the FMS_TEMP folder holds an int32 pattern count, the 128-byte
// pattern records, an int32 placement count and the 64-byte placement records, as the data
// folder's NSTPTRN.DAT and NSTLOC.DAT hold them (a missing NSTLOC.DAT is no placement). The
// import also counts the pieces of each part on each pattern into NSTQNTY.DAT, so that the
// nested quantities follow the edited layout.
class StandInComposerLinkLib final : public ComposerLinkLib {
 public:
  int LeExportDataToLE(int window) override;
  int LeImportDataFromLE(int window) override;
};

// The stand-in's exchange file; empty when SysPathLib has no FMS_TEMP.
std::string LayoutExchangePath();

// LAYOUT.DAT in memory: the records as bytes, as the engine files hold them.
struct LayoutExchange {
  static constexpr size_t kPatternSize = 128;
  static constexpr size_t kPlacementSize = 64;
  int32_t patternCount = 0;
  std::vector<uint8_t> patterns;  // patternCount records
  int32_t placementCount = 0;
  std::vector<uint8_t> placements;
};
// False when the file cannot be read or is not whole (counts beyond its bytes, bytes after the
// last placement, more than 200 patterns).
bool ReadLayoutExchange(const std::string& path, LayoutExchange& layout);
// Written whole: a failed write leaves the previous file.
bool WriteLayoutExchange(const std::string& path, const LayoutExchange& layout);

// The library of the running program (the stand-in unless set).
ComposerLinkLib& ComposerLink();
void SetComposerLink(ComposerLinkLib* library);

}  // namespace talmiro::suite
