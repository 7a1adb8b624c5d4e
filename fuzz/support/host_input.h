// Inputs that must be host files (the readers of the program's own settings files read host
// paths, not DOS ones): written into a folder of the process's own, in memory-backed /dev/shm
// where there is one, or kept in memory where the reader goes through the platform's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace talmiro::fuzzing {

const std::string& HostInputFolder();
// Writes the input as "<HostInputFolder()>/<name>" and returns that host path.
std::string WriteHostInput(const char* name, const uint8_t* data, size_t size);
// Puts the input in memory at a host path of a folder kept in memory, where the files the
// target writes beside it stay too (the folder is never made on the host), and returns it.
std::string KeepHostInput(const char* name, const uint8_t* data, size_t size);

}  // namespace talmiro::fuzzing
