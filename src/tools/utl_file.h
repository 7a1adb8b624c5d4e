// The UTL tool file of a part from the parts database: fixed-column text whose lines with the
// leading integer 5 describe one tool station each.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/machine_records.h"

namespace talmiro::tools {

constexpr int kMaxUtlTools = 99;
using UtlTools = std::array<config::_tools, kMaxUtlTools>;

// The two shape letters of a UTL tool type (1..15); "" for any other type.
std::string_view UtlShape(int type);

// Reads the tool lines into `tools` (records cleared first) and counts them. A tool type outside
// 1..15 is reported and its line left out; lines beyond the 99th tool are reported once and
// left out. 1 read; 0 when the file cannot be opened ("Fail to open .UTL file for reading: %s").
int NsReadUtlFile(std::string_view path, int& count, UtlTools& tools);

// The UTL line of a tool station (the columns NsReadUtlFile reads, sizes "%8.3f"); "" for a
// shape the file has no type for.
std::string UtlToolLine(const config::_tools& tool);

}  // namespace talmiro::tools
