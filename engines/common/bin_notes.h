// The KVL bins of the run's regular parts as the post-processor notes them in the NC program:
// a part's single bin from its engine record, or the bin list of a multi-bin part (98 or 99)
// from kvlbin.dat when multibin.dat says there are such parts.
#pragma once

#include <map>
#include <string>

#include "common/engine_records.h"

namespace talmiro::engines {

class BinNotes {
 public:
  // Reads NSTPARTS.DAT, kvlbin.dat and multibin.dat; outside KVL bin mode there are no notes.
  static BinNotes Load();
  // "(BIN 4)" or "(BINS 2:4 5:3)" (bin:pieces) for a placed part; empty when it has no bin.
  std::string NoteFor(const EngineNestedPart& part) const;

 private:
  std::map<int, int> binOfRow_;             // engine record index -> bin
  std::map<int, std::string> listOfOrder_;  // order number -> "2:4 5:3"
};

}  // namespace talmiro::engines
