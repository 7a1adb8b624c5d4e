// The tool data file of a part program (GMT in punch mode, LMT in laser mode): a 252-byte
// header, the machine record the program was made for, and the used tools as _tools records.
// The readers and the in-place writer of the used tools, and the program's used tool table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/machine_records.h"
#include "records/tool_data_header.h"

namespace talmiro::tools {

// The used tools of one part program: a count and up to 99 records, with room for the zero
// record the tool dialogs expect after the last one.
struct UsedToolTable {
  int count = 0;
  std::array<config::_tools, kMaxUsedTools + 1> tools{};
  // Zero-fills the record after the last one.
  void Terminate() {
    if (count >= 0 && count <= kMaxUsedTools) tools[static_cast<size_t>(count)].Clear();
  }
};

// The table the operations below fill and write.
UsedToolTable& UsedTools();

// The header and machine record of the last ReadGMTFile.
struct ToolDataBuffers {
  ToolDataHeader header;
  config::_machine machine;
};
ToolDataBuffers& CurrentToolData();

// Reads the header and machine record into CurrentToolData(). 1 read; 0 after
// "Internal Error\nReadGMTFile".
int ReadGMTFile(std::string_view path);
// Reads the used tools into UsedTools() (the count is set even when 0) and gives the machine
// record's model (8 characters) and the header's version text (7). 1 when at least one tool
// was read, else 0; silent.
int NsReadUsedTools(std::string_view path, std::string& model, std::string& version);
// Reads the used tools into UsedTools(). The number read; 0 when there are none (silent) or
// a step failed ("open error: %s", "read error (header) : %s", "read error (machine) : %s",
// "read error (used tool) : %s"). A count beyond 99 is a broken file.
int NsReadGmtUsedTools(std::string_view path);
// Rewrites the file's used tool records in place from UsedTools(), as many as the file's own
// header counts. 1 written; 0 after "open error: %s", "read error (header) : %s",
// "read error (machine) : %s" or "write error (used tool) : %s".
int NsWriteGmtUsedTools(std::string_view path);
// 1 when the version text begins with "ver" (case ignored) and the version number is 1.
int NsCheckGmtVersion(std::string_view path);

// Reads only the header; false when the file is shorter or cannot be opened. Silent.
bool ReadToolDataHeader(std::string_view path, ToolDataHeader& header);

}  // namespace talmiro::tools
