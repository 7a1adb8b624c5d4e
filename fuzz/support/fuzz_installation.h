// A throw-away installation for fuzz targets: drive C in a temporary folder with the default
// folder settings, opened once per process, and a silent Ui. The inputs are kept in memory
// behind the platform's File interface, so that a target reads a file without the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talmiro::fuzzing {

// Opens the installation on first use; returns the host folder of drive C.
const std::string& FuzzDriveC();
// Puts the input in memory as "C:\FUZZ\<name>" and returns that DOS path. Files the target
// writes below C:\FUZZ are kept in memory too.
std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size);
// Puts bytes in memory at any DOS path of the installation (a data file at its own place).
void UseInput(std::string_view dosPath, const uint8_t* data, size_t size);
// Moves a file of the installation into memory, so that what the target reads and writes of
// it from then on stays there (the host copy is removed, so that a removal in memory is seen).
void KeepInMemory(std::string_view dosPath);
// Part `index` of an input made of `n` files, for targets that read several: the input begins
// with n - 1 lengths (two bytes each, little-endian), and the last part takes the rest.
std::string_view Part(const uint8_t* data, size_t size, size_t n, size_t index);
// Writes the input as a host file at `path` below drive C ("zelta/fms/batch/FUZZ.BER"), for
// readers that list a folder on the host.
void WriteDriveCFile(const char* path, const uint8_t* data, size_t size);

}  // namespace talmiro::fuzzing
