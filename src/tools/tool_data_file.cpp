/*
 * Reads and rewrites tool data files, whose parts lie in a fixed order: header, machine record,
 * used tools. ReadAll walks that order and reports where it stopped; the silent and the reporting
 * reader turn this into their own results. Both fill the one table UsedTools() returns, and
 * NsWriteGmtUsedTools writes from it, so a caller reads a file, edits the table and writes the
 * same file back before reading another. ReadGMTFile keeps header and machine record in a separate
 * shared buffer.
 */
#include "tools/tool_data_file.h"

#include "base/ascii.h"
#include "platform/file.h"
#include "suite/err_box_lib.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

// Tells the callers how far the read came: NsReadUsedTools decides by it which texts it can give,
// NsReadGmtUsedTools which message to show. kNoTools is a normal end, not a failure.
enum class Step { kDone, kNoTools, kOpen, kHeader, kMachine, kUsedTools };

// Reads header, machine record and used tools in that order; stops at the first step that
// fails. A count of 0 ends the read without tools; a count outside 0..99 cannot be taken.
Step ReadAll(std::string_view path, ToolDataHeader& header, config::_machine& machine,
             UsedToolTable& table) {
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return Step::kOpen;
  if (!file.ReadExact(header.data(), header.size())) return Step::kHeader;
  if (!file.ReadExact(machine.data(), machine.size())) return Step::kMachine;
  const int count = header.usedToolCount();
  table.count = count < 0 ? 0 : count;
  if (count == 0) return Step::kNoTools;
  if (count < 0 || count > kMaxUsedTools) {
    table.count = 0;
    return Step::kUsedTools;
  }
  for (int i = 0; i < count; ++i) {
    config::_tools& tool = table.tools[static_cast<size_t>(i)];
    if (!file.ReadExact(tool.data(), tool.size())) {
      // A file that counts 5 tools but holds 3 leaves a count of 3. NsReadUsedTools keeps that
      // count although it returns 0; NsReadGmtUsedTools sets it to 0.
      table.count = i;
      return Step::kUsedTools;
    }
  }
  // The count is at most 99 here, so the index stays inside the 100 slots.
  table.tools[static_cast<size_t>(count)].Clear();
  return Step::kDone;
}

// The texts end in "%s" for the path.
void ShowPath(std::string_view text, std::string_view path) {
  suite::disp_error(std::string(text) + std::string(path));
}

}  // namespace

UsedToolTable& UsedTools() {
  // Built on the first call and shared by all callers; the next read replaces its contents.
  static UsedToolTable table;
  return table;
}

ToolDataBuffers& CurrentToolData() {
  static ToolDataBuffers buffers;
  return buffers;
}

bool ReadToolDataHeader(std::string_view path, ToolDataHeader& header) {
  platform::File file = platform::File::Open(path, "rb");
  return file && file.ReadExact(header.data(), header.size());
}

int ReadGMTFile(std::string_view path) {
  // Reads into a local first, so a failed read leaves the previous CurrentToolData() whole.
  ToolDataBuffers read;
  platform::File file = platform::File::Open(path, "rb");
  if (!file || !file.ReadExact(read.header.data(), read.header.size()) ||
      !file.ReadExact(read.machine.data(), read.machine.size())) {
    ui::CurrentUi().Message("Internal Error\nReadGMTFile");
    return 0;
  }
  CurrentToolData() = read;
  return 1;
}

int NsReadUsedTools(std::string_view path, std::string& model, std::string& version) {
  ToolDataHeader header;
  config::_machine machine;
  UsedToolTable& table = UsedTools();
  const Step step = ReadAll(path, header, machine, table);
  if (step == Step::kOpen || step == Step::kHeader) {
    table.count = 0;
    return 0;
  }
  // Set as soon as the header is read, so the caller gets the version even when the machine record
  // is cut short. The model stays unset then.
  version = header.versionText();
  if (step == Step::kMachine) {
    table.count = 0;
    return 0;
  }
  model = machine.model();
  return step == Step::kDone ? 1 : 0;
}

int NsReadGmtUsedTools(std::string_view path) {
  ToolDataHeader header;
  config::_machine machine;
  UsedToolTable& table = UsedTools();
  switch (ReadAll(path, header, machine, table)) {
    case Step::kDone: return table.count;
    case Step::kNoTools: return 0;
    case Step::kOpen: ShowPath("open error: ", path); break;
    case Step::kHeader: ShowPath("read error (header) : ", path); break;
    case Step::kMachine: ShowPath("read error (machine) : ", path); break;
    case Step::kUsedTools: ShowPath("read error (used tool) : ", path); break;
  }
  table.count = 0;
  return 0;
}

int NsWriteGmtUsedTools(std::string_view path) {
  // Opens the existing file without emptying it, so whatever lies before and after the used tools
  // stays as it is.
  platform::File file = platform::File::Open(path, "r+b");
  if (!file) {
    ShowPath("open error: ", path);
    return 0;
  }
  ToolDataHeader header;
  config::_machine machine;
  if (!file.ReadExact(header.data(), header.size())) {
    ShowPath("read error (header) : ", path);
    return 0;
  }
  // The machine record is not used further; reading it proves that the file reaches offset 686,
  // where the used tools begin.
  if (!file.ReadExact(machine.data(), machine.size())) {
    ShowPath("read error (machine) : ", path);
    return 0;
  }
  // The file's own count decides how many records are rewritten; a count the table cannot
  // hold is not written at all rather than written from beyond the table.
  const int count = header.usedToolCount();
  if (count < 0 || count > kMaxUsedTools) {
    ShowPath("write error (used tool) : ", path);
    return 0;
  }
  // Switching from reading to writing needs a positioning call in between.
  bool written = file.Seek(static_cast<int64_t>(kUsedToolsOffset), SEEK_SET);
  const UsedToolTable& table = UsedTools();
  for (int i = 0; written && i < count; ++i) {
    const config::_tools& tool = table.tools[static_cast<size_t>(i)];
    written = file.WriteExact(tool.data(), tool.size());
  }
  // Buffered data may reach the disk no earlier than Close, so its result counts as part of the
  // write.
  if (!written || !file.Close()) {
    ShowPath("write error (used tool) : ", path);
    return 0;
  }
  return 1;
}

int NsCheckGmtVersion(std::string_view path) {
  ToolDataHeader header;
  if (!ReadToolDataHeader(path, header)) return 0;
  return StartsWithNoCase(header.versionText(), "ver") && header.versionNumber() == 1 ? 1 : 0;
}

}  // namespace talmiro::tools
