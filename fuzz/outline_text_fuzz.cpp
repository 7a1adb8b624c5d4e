// Fuzzes the outline text of the special tool import: any text, never a crash, never more than
// 512 elements, and every outline it takes can be written and measured.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/outline_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  std::vector<tools::OutlineElement> elements;
  std::string error;
  if (tools::ParseOutlineText(std::string_view(reinterpret_cast<const char*>(data), size), elements, error)) {
    if (elements.empty() || elements.size() > static_cast<size_t>(tools::kMaxOutlineElements)) __builtin_trap();
    int64_t width = 0;
    int64_t height = 0;
    if (!tools::OutlineExtents(elements, width, height) || width < 0 || height < 0) __builtin_trap();
  }
  return 0;
}
