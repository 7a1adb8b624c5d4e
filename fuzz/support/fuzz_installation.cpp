/*
 * Gives the fuzz targets one installation per process and feeds them their inputs. The first call
 * of FuzzDriveC builds drive C in a temporary folder, loads the folder settings and registers
 * C:\FUZZ as a memory folder. The helpers that touch the drive call it first, so a target may
 * start with any of them. LLVMFuzzerInitialize makes the command line's paths absolute and then
 * runs that setup before the first input.
 */
#include "support/fuzz_installation.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/installation_setup.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "platform/memory_files.h"
#include "standins/stand_ins.h"
#include "suite/installation.h"

namespace talmiro::fuzzing {

namespace {

// The throw-away installation's folder, removed when the process ends.
std::string& FuzzRoot() {
  static std::string root;
  return root;
}

void RemoveFuzzRoot() {
  // The error code overload keeps a failed removal from throwing while the process exits.
  std::error_code ignored;
  if (!FuzzRoot().empty()) std::filesystem::remove_all(FuzzRoot(), ignored);
}

}  // namespace

const std::string& FuzzDriveC() {
  static std::unique_ptr<suite::Installation> installation;
  static std::string driveC;
  if (!installation) {
    suite::InstallStandIns();
    char pattern[] = "/tmp/talmiro-fuzz-XXXXXX";
    const char* root = ::mkdtemp(pattern);
    if (root) {
      // FuzzRoot() is used before atexit, so its static string is built first and still exists
      // when RemoveFuzzRoot runs.
      FuzzRoot() = root;
      std::atexit(RemoveFuzzRoot);
    }
    app::InstallationOptions options;
    options.root = root ? root : "/tmp/talmiro-fuzz";
    std::string error;
    app::CreateInstallation(options, error);
    installation = suite::Installation::Open(options.root, error);
    // Without an installation no target can run, so the process stops here with the reason instead
    // of reporting on inputs.
    if (!installation) {
      std::fprintf(stderr, "fuzz installation: %s\n", error.c_str());
      std::abort();
    }
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    driveC = options.root + "/drive_c";
    ::mkdir((driveC + "/fuzz").c_str(), 0777);
    platform::memory::SetFolder("C:\\FUZZ");
  }
  return driveC;
}

std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
  FuzzDriveC();
  const std::string path = std::string("C:\\FUZZ\\") + name;
  UseInput(path, data, size);
  return path;
}

void UseInput(std::string_view dosPath, const uint8_t* data, size_t size) {
  FuzzDriveC();
  platform::memory::Put(dosPath, std::string(reinterpret_cast<const char*>(data), size));
}

void KeepInMemory(std::string_view dosPath) {
  FuzzDriveC();
  const platform::HostPath host = platform::Dos().Resolve(dosPath);
  std::ifstream in(host.host, std::ios::binary);
  // A path that does not resolve or a file that cannot be opened leaves memory and host as they
  // were.
  if (!host.ok() || !in) return;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  platform::memory::Put(dosPath, std::move(bytes).str());
  ::unlink(host.host.c_str());
}

// With n = 3 the header is 4 bytes. For the bytes 2, 0, 5, 0 followed by "abcdef", part 0 is "ab",
// part 1 asks for 5 but gets the 4 left, "cdef", and part 2 is empty. An input shorter than its
// header gives an empty view for every part. The view points into data, so it is valid only as
// long as the input is.
std::string_view Part(const uint8_t* data, size_t size, size_t n, size_t index) {
  const size_t header = 2 * (n - 1);
  if (size < header) return {};
  const char* body = reinterpret_cast<const char*>(data) + header;
  size_t start = 0;
  size_t rest = size - header;
  for (size_t i = 0; i < index; ++i) {
    // Capping each length at what is left keeps start + length within the body, whatever lengths
    // the input claims.
    const size_t length = std::min<size_t>(rest, data[2 * i] | (static_cast<size_t>(data[2 * i + 1]) << 8));
    start += length;
    rest -= length;
  }
  const size_t length =
      index + 1 == n ? rest : std::min<size_t>(rest, data[2 * index] | (static_cast<size_t>(data[2 * index + 1]) << 8));
  return std::string_view(body + start, length);
}

void WriteDriveCFile(const char* path, const uint8_t* data, size_t size) {
  const std::string host = FuzzDriveC() + "/" + path;
  // Mode "wb" cuts off what a longer earlier input left behind. The folder must exist already, as
  // fopen does not make it.
  if (FILE* f = std::fopen(host.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace talmiro::fuzzing

namespace {

// libFuzzer writes new inputs into the corpus folders and crash inputs beside the working
// folder it was started in; the system moves the working folder with its current drive. So
// every folder named on the command line is made absolute first, and the installation is made
// before the first input with the working folder put back.
std::vector<std::string>& AbsoluteArguments() {
  // Static, because argv points into these strings after LLVMFuzzerInitialize has returned.
  static std::vector<std::string> arguments;
  return arguments;
}

std::string Absolute(const std::string& path, const std::string& cwd) {
  return path.empty() || path[0] == '/' ? path : cwd + "/" + path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char buffer[PATH_MAX];
  const std::string cwd = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  std::vector<std::string>& arguments = AbsoluteArguments();
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="}) {
      const size_t length = std::strlen(flag);
      if (argument.compare(0, length, flag) == 0) argument = flag + Absolute(argument.substr(length), cwd);
    }
    // Argument 0 is the program itself and stays as given; the others without a leading dash are
    // corpus folders or input files.
    if (i > 0 && !argument.empty() && argument[0] != '-') argument = Absolute(argument, cwd);
    arguments.push_back(argument);
  }
  bool hasArtifactPrefix = false;
  for (const std::string& a : arguments) hasArtifactPrefix |= a.rfind("-artifact_prefix=", 0) == 0;
  // Without a prefix of its own, libFuzzer would write crash inputs relative to the working
  // folder, so the starting folder is named explicitly.
  if (!hasArtifactPrefix) arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + cwd + "/");
  static std::vector<char*> pointers;
  // Pointers are taken only now that the list is complete, since a later insert could move the
  // strings and leave them dangling.
  for (std::string& a : arguments) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  talmiro::fuzzing::FuzzDriveC();
  if (::chdir(cwd.c_str()) != 0) std::perror("fuzz: chdir");
  return 0;
}
