/*
 * Provides inputs under host paths in two ways: WriteHostInput writes a real file into a temporary
 * folder made once per process and removed at exit, while KeepHostInput puts the bytes in memory
 * under a subfolder name of that same folder.
 */
#include "support/host_input.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/memory_files.h"

namespace talmiro::fuzzing {

const std::string& HostInputFolder() {
  // Never destroyed: the folder is removed at exit, after the static objects are gone.
  static const std::string& folder = *new std::string([] {
    struct stat st;
    std::string pattern = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm/talmiro-fuzz-XXXXXX"
                                                                                : "/tmp/talmiro-fuzz-XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern must be a writable string.
    const char* made = ::mkdtemp(pattern.data());
    // Returning before atexit is registered keeps the shared /tmp from ever being passed to
    // remove_all.
    if (!made) return std::string("/tmp");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(HostInputFolder(), ignored);
    });
    return std::string(made);
  }());
  return folder;
}

std::string WriteHostInput(const char* name, const uint8_t* data, size_t size) {
  const std::string path = HostInputFolder() + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

std::string KeepHostInput(const char* name, const uint8_t* data, size_t size) {
  // The static initializer registers the folder once, before the first Put into it.
  static const std::string folder = [] {
    std::string kept = HostInputFolder() + "/kept";
    platform::memory::SetHostFolder(kept);
    return kept;
  }();
  std::string path = folder + "/" + name;
  platform::memory::Put(path, std::string(reinterpret_cast<const char*>(data), size));
  return path;
}

}  // namespace talmiro::fuzzing
