// Fuzzes the part program filter on its way into the work folder: any text, overlong lines,
// CR LF, NUL bytes and tool change blocks that never end are copied, never a crash, and the
// copy is what the filter of one piece makes of the pieces the line reader hands out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/file_system.h"
#include "run/part_program_filter.h"
#include "support/fuzz_installation.h"

namespace {

// The program as the line reader hands it out (CR LF as LF, at most 254 characters a piece),
// each piece through the filter of one piece.
std::string PieceByPiece(std::string_view program) {
  std::string text;
  for (size_t i = 0; i < program.size(); ++i)
    if (!(program[i] == '\r' && i + 1 < program.size() && program[i + 1] == '\n')) text += program[i];
  std::string out;
  bool skipping = false;
  for (size_t at = 0; at < text.size();) {
    const size_t lf = text.find('\n', at);
    const size_t length = std::min(lf == std::string::npos ? text.size() - at : lf + 1 - at, size_t{254});
    talmiro::run::FilterProgramPiece(std::string_view(text).substr(at, length), skipping, out);
    at += length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  const std::string source = fuzzing::WriteFuzzFile("PART.GCD", data, size);
  const std::string expected = PieceByPiece(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const run::BlockScan scan : {run::BlockScan::kFastest, run::BlockScan::kBaseline}) {
    if (run::CopyPartProgram(source, "C:\\FUZZ\\~N001.GCD", scan) != 1) std::abort();
    const std::optional<int64_t> copied = platform::FileSize("C:\\FUZZ\\~N001.GCD");
    if (!copied || *copied > static_cast<int64_t>(size)) std::abort();
    std::string copy(static_cast<size_t>(*copied), '\0');
    platform::File file = platform::File::Open("C:\\FUZZ\\~N001.GCD", "rb");
    if (!file || !file.ReadExact(copy.data(), copy.size()) || copy != expected) std::abort();
  }
  return 0;
}
