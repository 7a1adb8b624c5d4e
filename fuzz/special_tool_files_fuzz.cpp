// Fuzzes the GSP/PSP readers and updaters and the special tool name list: count lines beyond
// their lines, lines without "*", overlong lines and any bytes, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "support/fuzz_installation.h"
#include "tools/special_tool_files.h"
#include "tools/special_tool_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string gsp = fuzzing::WriteFuzzFile("PART.GSP", data, size);
  std::string name;
  // A line without a number reads as 0; any other number the input holds is found as 5 is.
  for (const int number : {0, 5}) tools::NsGetSpToolNameByNumber(gsp, number, 0, name);
  tools::NsGetSpToolNameOfFile(gsp, 7, name);
  tools::NsCountSpFileEntries(gsp);
  tools::NsAddSpFileEntry(gsp, 12, "ADDED");
  tools::NsUpdatePspEntry(gsp, 5, "UPDATED");

  // The name list's place follows from the installation alone.
  static std::string list;
  static const bool haveList = tools::SpToolNameListPath(list);
  if (haveList) {
    fuzzing::UseInput(list, data, size);
    const int stations[] = {1, 2, 3};
    tools::NsRegisterSpToolName("FUZZ NAME", stations);
    tools::NsGetSpToolName("?004", name);
  }
  return 0;
}
