// Fuzzes the tool reassignment list reader (.KlpToolAsin): any text is read or refused, never
// a crash and never more than 99 pairs; what was read is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/fuzz_installation.h"
#include "tools/klp_tool_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  std::vector<tools::ToolPair> pairs;
  if (!tools::ParseToolPairs(std::string_view(reinterpret_cast<const char*>(data), size), pairs)) return 0;
  if (pairs.size() > static_cast<size_t>(tools::kToolPairCapacity)) std::abort();
  fuzzing::WriteFuzzFile("INPUT.KlpToolAsin", data, size);
  if (!tools::WriteToolPairs("C:\\FUZZ\\OUTPUT.KlpToolAsin", pairs)) std::abort();
  std::vector<tools::ToolPair> again;
  if (tools::ReadToolPairs("C:\\FUZZ\\OUTPUT.KlpToolAsin", again) != tools::ToolListStatus::kRead || again != pairs)
    std::abort();
  return 0;
}
