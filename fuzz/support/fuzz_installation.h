// A throw-away installation for fuzz targets: drive C in a temporary folder with the default
// folder settings, opened once per process, and a silent Ui.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace talmiro::fuzzing {

// Opens the installation on first use; returns the host folder of drive C.
const std::string& FuzzDriveC();
// Writes the input as a host file below drive C and returns its DOS path ("C:\FUZZ\<name>").
std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size);
// Writes the input as a host file at `path` below drive C ("zelta/fms/batch/FUZZ.BER").
void WriteDriveCFile(const char* path, const uint8_t* data, size_t size);

}  // namespace talmiro::fuzzing
