// Fuzzes a part's NCD and UTL files as they come from the parts database: the bytes are stored
// in a database, copied out by the client and turned into a setup sheet, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/qdb_load_command.h"
#include "exchange/qdb_parts.h"
#include "platform/file_system.h"
#include "suite/qdb_database_client.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  fuzzing::FuzzDriveC();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char* path = "C:\\FUZZ\\PARTS.QDB";
  platform::DeleteFile(path);
  platform::DeleteFile("C:\\FUZZ\\PARTS.QDB-wal");
  platform::DeleteFile("C:\\FUZZ\\PARTS.QDB-shm");
  {
    suite::QdbDatabase db;
    if (!db.Create(path)) return 0;
    suite::QdbNewPart part;
    part.folder = "F";
    part.name = "PART";
    // The first half is the NC program, the second the tool file.
    part.ncd = bytes.substr(0, size / 2);
    part.utl = bytes.substr(size / 2);
    db.PutPart(part);
  }
  suite::QdbDatabaseClient client;
  client.SetServer(path);
  if (!client.Connect() || client.Listing().empty()) return 0;
  exchange::QdbParts().clear();
  if (!client.MakeLocalCopy(client.Listing()[0].id, "C:\\FUZZ\\~nc\\F")) return 0;
  exchange::QdbPart entry;
  entry.name = "PART";
  entry.copyFolder = "C:\\FUZZ\\~nc\\F";
  exchange::QdbParts().push_back(entry);
  std::vector<std::string> names;
  exchange::ProduceQdbSetupSheets(false, names);
  return 0;
}
