// The DOS view of the host file system: drive letters mapped to host folders, a current drive
// and a current folder per drive (the current drive's folder is also the host working folder,
// so started programs inherit it), and case-insensitive resolution of DOS path texts.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::platform {

class FolderListings;

// A DOS path mapped onto the host. `error` is an errno value (0 = mapped) and `reason` a
// sentence for logs and the headless operator.
struct HostPath {
  std::string host;
  int error = 0;
  std::string reason;
  // What stat(2) found for the host path while it was resolved: `info` when the entry exists,
  // else the errno of the failed stat, so that callers need not look again.
  bool exists = false;
  struct stat info {};
  int statError = 0;
  bool ok() const { return error == 0; }
};

class DosFileSystem {
 public:
  DosFileSystem();
  ~DosFileSystem();
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  // Drive map. `hostRoot` must be an absolute host folder.
  void MapDrive(char letter, std::string hostRoot);
  void UnmapAll();
  std::optional<std::string> DriveRoot(char letter) const;
  const std::map<char, std::string>& Drives() const { return drives_; }

  // Current drive (as DOS _getdrive/_chdrive). Selecting a drive makes its current folder the
  // host working folder; it fails (errno set) for an unmapped drive or a missing folder.
  char CurrentDrive() const { return currentDrive_; }
  bool SetCurrentDrive(char letter);
  // The current folder of a drive (0 = the current drive) as a full DOS path, "C:\ZELTA".
  std::string CurrentFolder(char drive = 0) const;
  // _chdir: makes the folder current on its drive; on the current drive also the host working
  // folder. Fails (errno set, nothing changed) when the folder does not exist.
  bool ChangeFolder(std::string_view dosPath);

  // The full DOS form of a path: drive, root and components with . and .. applied, the case
  // as given ("c:x\..\Y" on C: with current folder \A gives "C:\A\Y"). Returns false with
  // `error` set when the drive is not mapped or the path would leave the drive root.
  bool FullPath(std::string_view dosPath, std::string& out, int& error,
                std::string* reason = nullptr) const;

  // Maps a DOS path onto the host. Each component that exists is matched exactly first and
  // otherwise without regard to case (of several such entries the smallest in byte order);
  // the components that do not exist keep the given case, so a file created through the
  // result gets the name as given. The folders searched without regard to case are read once
  // and then kept current (see FolderListings), so resolving many names in one folder costs
  // one reading of it, and a change made by another program is seen at the next lookup.
  HostPath Resolve(std::string_view dosPath) const;
  // How many times a folder was read for that search; for tests and benchmarks.
  int folderScans() const;

  // The DOS form of a host path: through the drive with the longest matching root, else Z:.
  std::string HostToDos(std::string_view hostPath) const;

 private:
  struct Parsed {
    char drive = 0;
    std::vector<std::string> components;
  };
  bool Parse(std::string_view dosPath, Parsed& parsed, int& error, std::string* reason) const;

  std::map<char, std::string> drives_;
  mutable std::unique_ptr<FolderListings> listings_;
  std::map<char, std::vector<std::string>> currentFolders_;
  char currentDrive_ = 'C';
};

// The process's DOS view, like the process's own working folder.
DosFileSystem& Dos();

// Splits a text at '\' and '/' into non-empty components.
std::vector<std::string> SplitDosComponents(std::string_view text);

}  // namespace talmiro::platform
