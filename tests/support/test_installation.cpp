/*
 * Gives each test a real installation in a temporary folder and puts the program-wide state back
 * to its defaults. The constructor creates the installation on disk, opens it, installs the
 * recording Ui and then clears the global records, so nothing from an earlier test shows through.
 * The destructor closes the installation and returns to the old working directory before the
 * members, and with them the folder, are destroyed.
 */
#include "support/test_installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/installation_setup.h"
#include "config/current_machine.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "platform/dos_path.h"
#include "platform/fault_injection.h"
#include "records/nest_config.h"
#include "suite/error_latch.h"

namespace talmiro::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talmiro-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in `pattern`, so the path is taken from there
  // after the call.
  path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  EXPECT_FALSE(path_.empty());
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Read-only entries would survive remove_all on some file systems; make them writable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

TestInstallation::TestInstallation() {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) savedCwd_ = cwd;
  app::InstallationOptions options;
  options.root = root();
  std::string error;
  EXPECT_TRUE(app::CreateInstallation(options, error)) << error;
  Reopen();
  scopedUi_ = std::make_unique<ui::ScopedUi>(ui_);
  platform::Faults().Reset();
  suite::Latch().Clear();
  config::Folders() = config::SystemFolders();
  config::Configuration().Clear();
  config::Machine() = config::CurrentMachine();
  entry::Parts() = entry::PartsEntry();
}

TestInstallation::~TestInstallation() {
  platform::Faults().Reset();
  suite::Latch().Clear();
  installation_.reset();
  // This runs before `dir_` removes its folder, so the process is not left in a deleted directory.
  if (!savedCwd_.empty() && ::chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
}

void TestInstallation::Reopen() {
  // The old installation is closed before the new one opens, so two are never held at once. If
  // opening fails the pointer stays null and installation() must not be called.
  installation_.reset();
  std::string error;
  installation_ = suite::Installation::Open(root(), error);
  ASSERT_TRUE(installation_) << error;
}

void WriteHostFile(const std::string& path, std::string_view content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::string ReadHostFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file; HostExists
  // tells the two apart.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool HostExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string FixturePath(std::string_view name) {
  return std::string(TALMIRO_FIXTURES) + "/" + std::string(name);
}

}  // namespace talmiro::testing
