// A throw-away installation for the benchmarks: made as `talmiro-cli init` makes one, in
// $TMPDIR (or /tmp; TMPDIR=/dev/shm measures the work without the disk's write-back), opened as
// the program's unless asked not to, and removed at the end.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/installation_setup.h"
#include "standins/stand_ins.h"
#include "suite/installation.h"

namespace talmiro::bench {

struct BenchInstallation {
  std::string root;
  std::string driveC;
  std::unique_ptr<suite::Installation> installation;

  explicit BenchInstallation(bool open = true) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/talmiro-bench-XXXXXX";
    root = ::mkdtemp(pattern.data());
    driveC = root + "/drive_c";
    app::InstallationOptions options;
    options.root = root;
    std::string error;
    app::CreateInstallation(options, error);
    if (open) installation = suite::Installation::Open(root, error);
    suite::InstallStandIns();
  }
  ~BenchInstallation() {
    installation.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  BenchInstallation(const BenchInstallation&) = delete;
  BenchInstallation& operator=(const BenchInstallation&) = delete;
};

}  // namespace talmiro::bench
