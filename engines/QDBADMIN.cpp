// The parts database's administration program: fills a QDB database from NC files.
//
//   QDBADMIN DATABASE create
//   QDBADMIN DATABASE add FOLDER NAME NCD [UTL] [family=20] [machine=M] [material=M]
//                         [thickness=1.2] [sheet=2438-1219] [unit=mm] [comment=TEXT]
//   QDBADMIN DATABASE tool NAME SPO [COMMENT]
//   QDBADMIN DATABASE list
//   QDBADMIN DATABASE import FOLDER [the same options as add]
//   QDBADMIN DATABASE copy SOURCE
//
// DATABASE is a host path or a postgresql:// URL (create then makes the tables in that empty
// database; a password belongs in ~/.pgpass, never in the URL); the files are host paths. "import" adds every NC file (*.NC, *.NCD) of FOLDER
// with the UTL file of the same name beside it (none: an empty tool file) to the database folder
// named after FOLDER's last name. "copy" adds every part and special tool of the database SOURCE
// (a file or a URL), as when a shop moves its parts from a file onto a server. Exit status 0 done, 1 a file or the database failed, 2 usage.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "entry/thickness.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/finder.h"
#include "platform/postgres_connection.h"
#include "suite/qdb_database.h"

namespace {

using namespace talmiro;

int Usage() {
  std::fputs(
      "usage: QDBADMIN FILE|postgresql://URL create | add FOLDER NAME NCD [UTL] [KEY=VALUE...] | tool NAME SPO [COMMENT]\n"
      "       | list | import FOLDER [KEY=VALUE...] | copy SOURCE_DATABASE\n"
      "keys: family (10 laser, 15 Fenora, 20 punch), machine, material, thickness (mm), sheet (X-Y), unit, comment\n",
      stderr);
  return 2;
}

std::string Dos(const std::string& hostPath) {
  return platform::Dos().HostToDos(std::filesystem::absolute(hostPath).lexically_normal().string());
}

bool ReadWhole(const std::string& hostPath, std::string& bytes) {
  platform::File file = platform::File::Open(Dos(hostPath), "rb");
  if (!file) return false;
  bytes.clear();
  char buffer[65536];
  for (size_t got; (got = file.Read(buffer, sizeof buffer)) > 0;) {
    if (bytes.size() + got > suite::kQdbMaxFileBytes) return false;
    bytes.append(buffer, got);
  }
  return !file.Error();
}

// Applies KEY=VALUE options; false on an unknown key or a bad value.
bool ApplyOptions(const std::vector<std::string>& options, suite::QdbNewPart& part) {
  for (const std::string& option : options) {
    const size_t eq = option.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = option.substr(0, eq);
    const std::string value = option.substr(eq + 1);
    if (key == "family") {
      part.family = std::atoi(value.c_str());
    } else if (key == "machine") {
      part.machine = value;
    } else if (key == "material") {
      part.material = value;
    } else if (key == "thickness") {
      part.thickness = entry::ThicknessFromFileValue(entry::ReadDecimal(value));
    } else if (key == "sheet") {
      part.sheetSize = value;
    } else if (key == "unit") {
      part.unit = value;
    } else if (key == "comment") {
      part.comment = value;
    } else {
      return false;
    }
  }
  return true;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "QDBADMIN: %s\n", text.c_str());
  return 1;
}

int AddPart(suite::QdbDatabase& db, suite::QdbNewPart part, const std::string& ncd, const std::string& utl) {
  if (!ReadWhole(ncd, part.ncd)) return Fail(ncd + ": cannot be read (or larger than 4 MiB)");
  if (!utl.empty() && !ReadWhole(utl, part.utl)) return Fail(utl + ": cannot be read (or larger than 4 MiB)");
  if (!db.PutPart(part)) return Fail(db.error());
  std::printf("%s\\%s\n", part.folder.c_str(), part.name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return Usage();
  const std::string database = platform::IsPostgresUrl(args[0]) ? args[0] : Dos(args[0]);
  const std::string& verb = args[1];
  suite::QdbDatabase db;
  if (verb == "create") {
    if (args.size() != 2) return Usage();
    return db.Create(database) ? 0 : Fail(db.error());
  }
  if (!db.Open(database)) return Fail(db.error());
  if (verb == "list") {
    if (args.size() != 2) return Usage();
    std::vector<suite::QdbListedPart> parts;
    if (!db.ListParts("", 0, parts)) return Fail(db.error());
    for (const suite::QdbListedPart& p : parts) {
      std::printf("%s\\%s\t%d\t%s\t%s\t%.3f\n", p.folder.c_str(), p.name.c_str(), p.family, p.machine.c_str(),
                  p.material.c_str(), static_cast<double>(p.thickness) / 1000.0);
    }
    for (const std::string& tool : db.SpecialTools()) std::printf("tool %s\n", tool.c_str());
    return 0;
  }
  if (verb == "tool") {
    if (args.size() < 4 || args.size() > 5) return Usage();
    std::string spo;
    if (!ReadWhole(args[3], spo)) return Fail(args[3] + ": cannot be read");
    return db.PutSpecialTool(ToUpperAscii(args[2]), spo, args.size() == 5 ? args[4] : "") ? 0 : Fail(db.error());
  }
  if (verb == "add") {
    if (args.size() < 5) return Usage();
    suite::QdbNewPart part;
    part.folder = args[2];
    part.name = args[3];
    const bool hasUtl = args.size() > 5 && args[5].find('=') == std::string::npos;
    if (!ApplyOptions({args.begin() + (hasUtl ? 6 : 5), args.end()}, part)) return Usage();
    return AddPart(db, part, args[4], hasUtl ? args[5] : "");
  }
  if (verb == "copy") {
    if (args.size() != 3) return Usage();
    suite::QdbDatabase source;
    if (!source.Open(platform::IsPostgresUrl(args[2]) ? args[2] : Dos(args[2]))) return Fail(source.error());
    std::vector<suite::QdbListedPart> parts;
    if (!source.ListParts("", 0, parts)) return Fail(source.error());
    for (const suite::QdbListedPart& listed : parts) {
      suite::QdbPartData data;
      suite::QdbNewPart part;
      if (!source.Part(listed.id, data, &part.ncd, &part.utl)) return Fail(source.error());
      part.folder = data.folder;
      part.name = data.name;
      part.family = data.family;
      part.machine = data.machine;
      part.material = data.material;
      part.thickness = data.thickness;
      part.sheetSize = data.sheetSize;
      part.unit = data.unit;
      part.comment = data.comment;
      if (!db.PutPart(part)) return Fail(db.error());
      std::printf("%s\\%s\n", part.folder.c_str(), part.name.c_str());
    }
    for (const std::string& tool : source.SpecialTools()) {
      std::string spo;
      if (!source.SpecialToolSpo(tool, spo)) return Fail(source.error());
      if (!db.PutSpecialTool(tool, spo, "")) return Fail(db.error());
      std::printf("tool %s\n", tool.c_str());
    }
    return 0;
  }
  if (verb == "import") {
    if (args.size() < 3) return Usage();
    suite::QdbNewPart base;
    if (!ApplyOptions({args.begin() + 3, args.end()}, base)) return Usage();
    const std::filesystem::path folder = std::filesystem::absolute(args[2]).lexically_normal();
    base.folder = ToUpperAscii((folder.has_filename() ? folder : folder.parent_path()).filename().string());
    platform::Finder finder;
    platform::FindData data;
    int status = 0;
    for (bool found = finder.First(Dos(folder.string()) + "\\*.*", data); found; found = finder.Next(data)) {
      const size_t dot = data.name.rfind('.');
      if (data.folder || dot == std::string::npos) continue;
      const std::string extension = ToUpperAscii(data.name.substr(dot));
      if (extension != ".NC" && extension != ".NCD") continue;
      suite::QdbNewPart part = base;
      part.name = ToUpperAscii(data.name.substr(0, dot));
      const std::string stem = (folder / data.name.substr(0, dot)).string();
      std::string utl;
      for (const char* e : {".UTL", ".utl"}) {
        if (utl.empty() && std::filesystem::exists(stem + e)) utl = stem + e;
      }
      if (AddPart(db, part, (folder / data.name).string(), utl) != 0) status = 1;
    }
    return status;
  }
  return Usage();
}
