// Fuzzes the file name list reader: lines without tabs, without a final line feed, overlong
// lines and binary bytes are looked up or refused with their texts, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "run/file_name_list.h"
#include "run/work_copies.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  for (int filler = 0; filler < 2; ++filler) fuzzing::UseInput(config::NsDataPath(run::FileNameListName(filler)), data, size);
  std::string out;
  run::GetFullName("~N001", 0, out);
  run::GetLongFileName("C:~SYS\\~F002", out, 0);
  run::GetLongFileNameRel("C:\\ZELTA\\INP\\~SYS\\~N003.GMT", out, 1);
  return 0;
}
