// The tool storage database: a text file of the tools the QTC storage holds, one a line —
// shape, X size, Y size (millimetres, '.' decimals) and the storage station — with '#' comments.
// Its path is the registry value "QTC File Path"/"Storage Database".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::unload {

struct StorageTool {
  std::string shape;  // two letters
  int32_t sizeX = 0;  // thousandths
  int32_t sizeY = 0;
  int station = 0;
};

// The storage holds at most this many tools; more lines make the file broken.
constexpr size_t kStorageToolsMax = 2000;

// False with `error` ("line N: ...") for a line that is not a tool.
bool ParseStorageDatabase(std::string_view text, std::vector<StorageTool>& tools, std::string& error);
std::string FormatStorageDatabase(const std::vector<StorageTool>& tools);

// The registry's path; empty when the value is missing.
std::string StorageDatabasePath();
// Reads the database; false with `error` (the run-time library's text, or the line).
bool ReadStorageDatabase(std::string_view path, std::vector<StorageTool>& tools, std::string& error);

// Whether the storage holds a tool of this shape and size (the sizes may be turned by 90
// degrees for a non-round tool).
bool StorageHolds(const std::vector<StorageTool>& storage, std::string_view shape, int32_t sizeX, int32_t sizeY);

}  // namespace talmiro::unload
