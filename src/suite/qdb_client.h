// QdbClient: the parts database client, the browser that the QDB Load dialog embeds. It keeps
// the browser's settings (server, local copy folder, unit, folders, numbers), lists the parts of
// a folder for a machine family, remembers which the operator chose, makes local copies of
// their NCD and UTL files and hands out part data and special tool outlines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::suite {

// The machine type filter of the browser.
enum QdbFamily : int { kQdbLaser = 10, kQdbFenora = 15, kQdbPunch = 20 };
// The families reported as flags.
enum QdbFamilyFlag : int { kQdbHasLaser = 1, kQdbHasFenora = 2, kQdbHasPunch = 4 };
constexpr int kQdbNothingToReport = -1;
constexpr int kQdbFamiliesError = -2;
constexpr size_t kQdbMaxFolders = 10;
constexpr size_t kQdbMaxFolderText = 259;

// One row of the browser's listing.
struct QdbListedPart {
  int64_t id = 0;
  std::string folder;
  std::string name;
  std::string material;
  int32_t thickness = 0;  // thousandths
  std::string machine;
  int family = 0;
};

struct QdbPartData {
  std::string folder;
  std::string name;
  std::string material;
  std::string machine;
  std::string sheetSize;  // "X-Y"
  int32_t thickness = 0;  // thousandths
  std::string unit;       // "mm" or "inch"
  std::string comment;
  int family = 0;
};

// A name from the database that may become a file or folder name: not empty, at most 64
// characters, printable, no separator, ':', wildcard or quote, not "." or "..", not ending in a
// dot or blank and not a reserved device name (CON, NUL, COM1 ...).
bool IsSafeQdbName(std::string_view name);

class QdbClient {
 public:
  virtual ~QdbClient() = default;

  // The server setting (the database: a file path, DOS or host, or a postgresql:// URL) and the
  // second connection setting (the folder the local copies go to).
  virtual void SetServer(std::string_view server) = 0;
  virtual std::string server() const = 0;
  virtual void SetSecondSetting(std::string_view setting) = 0;
  virtual std::string secondSetting() const = 0;
  // Connects to the server setting's database; false with lastError() saying why.
  virtual bool Connect() = 0;
  virtual bool IsConnected() const = 0;
  virtual std::string lastError() const = 0;

  // 0 millimetres, 1 inch: how the listing shows thicknesses.
  virtual void SetUnit(int inch) = 0;
  virtual int unit() const = 0;
  // The browser's recent folders (at most 10) and its number list (column widths).
  virtual void SetFolders(std::vector<std::string> folders) = 0;
  virtual std::vector<std::string> folders() const = 0;
  virtual void SetNumbers(std::vector<int32_t> numbers) = 0;
  virtual std::vector<int32_t> numbers() const = 0;

  // The folders of the database, the one listed and the machine family filter.
  virtual std::vector<std::string> DatabaseFolders() = 0;
  virtual void SetCurrentFolder(std::string_view folder) = 0;
  virtual std::string currentFolder() const = 0;
  virtual void SetFamilyFilter(int family) = 0;
  // Reads the listing again; the choice is kept for parts still listed.
  virtual void Refresh() = 0;
  virtual const std::vector<QdbListedPart>& Listing() const = 0;
  // The families among the listed parts as flags; kQdbNothingToReport when nothing is listed,
  // kQdbFamiliesError when the database could not be read.
  virtual int Families() const = 0;

  virtual std::string comment() const = 0;
  virtual void SetComment(std::string_view comment) = 0;

  // The operator's choice: indexes into the listing.
  virtual void Choose(const std::vector<int>& listingRows) = 0;
  virtual int ChosenCount() const = 0;
  virtual bool Chosen(int i, int64_t& id, std::string& name) const = 0;

  // Writes NAME.ncd and NAME.utl of part `id` into `folder` (a DOS path, created when missing).
  virtual bool MakeLocalCopy(int64_t id, std::string_view folder) = 0;
  virtual bool PartData(int64_t id, QdbPartData& data) = 0;

  // The special tools the database holds, and the SPO file contents of one.
  virtual std::vector<std::string> SpecialTools() = 0;
  virtual bool SpecialToolSpo(std::string_view name, std::string& contents) = 0;
};

}  // namespace talmiro::suite
