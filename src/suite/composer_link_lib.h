// ComposerLinkLib: the exchange with the suite's layout editor. The patterns of a run and
// their placements are handed over before the editor starts and taken back when it saved.
#pragma once

#include <string>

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
// folder's NSTPTRN.DAT and NSTLOC.DAT hold them (a missing NSTLOC.DAT is no placement).
class StandInComposerLinkLib final : public ComposerLinkLib {
 public:
  int LeExportDataToLE(int window) override;
  int LeImportDataFromLE(int window) override;
};

// The stand-in's exchange file; empty when SysPathLib has no FMS_TEMP.
std::string LayoutExchangePath();

// The library of the running program (the stand-in unless set).
ComposerLinkLib& ComposerLink();
void SetComposerLink(ComposerLinkLib* library);

}  // namespace talmiro::suite
