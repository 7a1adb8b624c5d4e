#include "support/fuzz_installation.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/installation_setup.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "suite/installation.h"

namespace talmiro::fuzzing {

const std::string& FuzzDriveC() {
  static std::unique_ptr<suite::Installation> installation;
  static std::string driveC;
  if (!installation) {
    char pattern[] = "/tmp/talmiro-fuzz-XXXXXX";
    const char* root = ::mkdtemp(pattern);
    app::InstallationOptions options;
    options.root = root ? root : "/tmp/talmiro-fuzz";
    std::string error;
    app::CreateInstallation(options, error);
    installation = suite::Installation::Open(options.root, error);
    if (!installation) {
      std::fprintf(stderr, "fuzz installation: %s\n", error.c_str());
      std::abort();
    }
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    driveC = options.root + "/drive_c";
    ::mkdir((driveC + "/fuzz").c_str(), 0777);
  }
  return driveC;
}

void WriteDriveCFile(const char* path, const uint8_t* data, size_t size) {
  const std::string host = FuzzDriveC() + "/" + path;
  if (FILE* f = std::fopen(host.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
  WriteDriveCFile((std::string("fuzz/") + name).c_str(), data, size);
  return std::string("C:\\FUZZ\\") + name;
}

}  // namespace talmiro::fuzzing
