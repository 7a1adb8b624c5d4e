// Fuzzes the batch message catalogue: any bytes as BATERROR.MSG give a message (or none) for any
// number, never a crash and never a message that grows without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/batch_messages.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::WriteDriveCFile("zelta/fms/bin/BATERROR.MSG", data, size);
  const int asked = size >= 2 ? static_cast<int8_t>(data[0]) * 256 + data[1] : 0;
  for (const int number : {0, 1, asked}) {
    std::string text;
    const int result = batch::GetBatchMessage(number, text);
    if (result != number && result != -1 && result != -2) std::abort();
    if (text.size() > 16384 + 255) std::abort();
  }
  const int list[] = {asked, 0, batch::kBatchMessagesEnd};
  batch::ShowBatchMessages(list);
  return 0;
}
