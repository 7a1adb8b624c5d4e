// Fuzzes what talmiro-cli reads and prints: any bytes as a script are split into lines and
// words or refused with a reason, and any text printed in a MSG or ROW line is one line
// without a control byte that reads back as the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/cli/headless_ui.h"
#include "shell/cli/script.h"

namespace {

std::string ReadBack(const std::string& printed) {
  std::string text;
  for (size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] != '\\') {
      text += printed[i];
    } else if (printed[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else if (printed[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else {
      text += static_cast<char>(std::stoi(printed.substr(i + 2, 2), nullptr, 16));
      i += 3;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string script(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    std::vector<std::string> words;
    std::string error;
    if (!cli::SplitScriptLine(script.substr(start, end - start), words, error) && error.empty()) std::abort();
    start = end + 1;
  }
  const std::string printed = cli::OutputText(script);
  for (const char c : printed) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
  }
  if (ReadBack(printed) != script) std::abort();
  return 0;
}
