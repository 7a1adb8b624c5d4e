// The stand-in of GroupGenLib: a dialog over the regular parts and the tool storage database
// that builds the group of all parts (counts into GenMode.txt) or leaves the mode.
#pragma once

#include "suite/group_gen_lib.h"

namespace talmiro::suite {

class StandInGroupGenLib final : public GroupGenLib {
 public:
  int GrpMake(std::span<entry::PartEntry> rows, int& count, std::string& text) override;
};

}  // namespace talmiro::suite
