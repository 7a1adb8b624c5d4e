// The demo installation nested end to end by talmiro-cli with the stand-in engines, and the
// result checked on its own terms: the files are read here byte by byte, the part sizes come
// from the work copies the engines were given, and every pattern must hold its parts on its
// sheet without overlap, with the nested counts equal to the pieces placed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_installation.h"

namespace talmiro {
namespace {

namespace fs = std::filesystem;

using CliRun = testing::CommandRun;

testing::CommandRun Cli(const std::string& root, const std::string& arguments) {
  return testing::RunCli(root, arguments);
}
int32_t I32(const std::string& b, size_t at) { return testing::LeI32(b, at); }
int16_t I16(const std::string& b, size_t at) { return testing::LeI16(b, at); }
std::string Text(const std::string& b, size_t at, size_t size) {
  const std::string field = b.substr(at, size);
  return field.substr(0, field.find('\0'));
}

// The records of a count-framed file.
std::vector<std::string> Records(const std::string& path, size_t size) {
  const std::string bytes = testing::ReadHostFile(path);
  EXPECT_GE(bytes.size(), 4u) << path;
  if (bytes.size() < 4) return {};
  const int32_t count = I32(bytes, 0);
  EXPECT_EQ(bytes.size(), 4 + size * static_cast<size_t>(count)) << path;
  std::vector<std::string> records;
  for (int32_t i = 0; i < count && 4 + size * (i + 1) <= bytes.size(); ++i)
    records.push_back(bytes.substr(4 + size * static_cast<size_t>(i), size));
  return records;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A host file anywhere below `root` by its name, without regard to case.
std::string FindHost(const std::string& root, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && Upper(entry.path().filename().string()) == Upper(name)) return entry.path().string();
  return {};
}

struct Box {
  int64_t x, y, w, h;
};

TEST(DemoNesting, InitDemoThenNestGivesSoundPatternsAndCounts) {
  testing::TempDir dir;
  const std::string root = dir.path();
  const CliRun init = Cli(root, "init --demo");
  ASSERT_EQ(init.status, 0) << init.out;
  const std::string driveC = root + "/drive_c";
  const CliRun nest = Cli(root, "nest " + driveC + "/zelta/inp/DEMO.MRP");
  ASSERT_EQ(nest.status, 0) << nest.out;
  EXPECT_EQ(nest.out.find("MSG "), std::string::npos) << nest.out;

  const std::string data = driveC + "/zelta/fms/data/";
  const std::vector<std::string> patterns = Records(data + "NSTPTRN.DAT", 128);
  const std::vector<std::string> nested = Records(data + "NSTTMP.DAT", 160);
  const std::vector<std::string> locations = Records(data + "NSTLOC.DAT", 64);
  ASSERT_FALSE(patterns.empty());
  ASSERT_EQ(nested.size() % 2, 0u);
  const size_t half = nested.size() / 2;

  // Part sizes from the work copies' tool data headers.
  std::vector<std::pair<int32_t, int32_t>> sizes;
  std::vector<std::string> workNames;
  for (size_t e = 0; e < half; ++e) {
    const std::string workName = Text(nested[e], 0, 41);
    const std::string base = workName.substr(workName.rfind('\\') + 1);
    const std::string gmt = FindHost(driveC, base + ".GMT");
    ASSERT_FALSE(gmt.empty()) << workName;
    const std::string header = testing::ReadHostFile(gmt);
    ASSERT_GE(header.size(), 68u);
    sizes.emplace_back(I32(header, 60), I32(header, 64));
    workNames.push_back(base);
  }

  std::map<std::string, int64_t> pieces;  // by short work name
  for (size_t p = 0; p < patterns.size(); ++p) {
    const int64_t sheetX = I32(patterns[p], 24);
    const int64_t sheetY = I32(patterns[p], 28);
    const int32_t sheets = I32(patterns[p], 20);
    EXPECT_GT(sheets, 0);
    std::vector<Box> boxes;
    for (const std::string& loc : locations) {
      if (I16(loc, 0) != static_cast<int>(p) + 1) continue;
      const int entry = I16(loc, 2);
      ASSERT_GE(entry, 1);
      ASSERT_LE(static_cast<size_t>(entry), nested.size());
      const size_t part = static_cast<size_t>(entry - 1) % half;
      const int rotation = I16(loc, 28);
      EXPECT_EQ(rotation != 0, static_cast<size_t>(entry) > half) << "turned placements are the second half";
      const auto [w, h] = sizes[part];
      boxes.push_back({I32(loc, 20), I32(loc, 24), rotation == 90 ? h : w, rotation == 90 ? w : h});
      pieces[workNames[part]] += sheets;
    }
    ASSERT_FALSE(boxes.empty()) << "pattern " << p + 1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= sheetX && a.y + a.h <= sheetY)
          << "pattern " << p + 1 << " part " << i << " leaves the sheet";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << "pattern " << p + 1 << " parts " << i << " and " << j << " overlap";
      }
    }
  }

  // The nested counts the run brought back into the parts list: each regular row's equals the
  // pieces placed of its work copy (the file name list tells which row is which).
  std::map<std::string, std::string> pathOf;  // lower-case part path -> short work name
  std::istringstream list(testing::ReadHostFile(data + "FileNameList.txt"));
  std::string line;
  std::getline(list, line);
  while (std::getline(list, line)) {
    const size_t tab = line.find('\t');
    std::string path = line.substr(tab + 1);
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pathOf[path] = Upper(line.substr(0, tab));
  }
  int rows = 0;
  std::istringstream dump(nest.out);
  while (std::getline(dump, line)) {
    if (line.rfind("ROW ", 0) != 0) continue;
    std::vector<std::string> fields;
    // talmiro-cli writes each backslash of a path as two.
    std::string row;
    for (size_t i = 4; i < line.size(); ++i) {
      row += line[i];
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') ++i;
    }
    std::istringstream cells(row);
    for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
    ASSERT_GE(fields.size(), 10u) << line;
    ASSERT_TRUE(pathOf.count(fields[0])) << line;
    EXPECT_EQ(std::stoll(fields[9]), pieces[pathOf[fields[0]]]) << line;
    EXPECT_EQ(fields[9], fields[2]) << "the demo's sheets take every part: " << line;
    ++rows;
  }
  EXPECT_GE(rows, 20);

  // One NC program per pattern in the output folder, naming its sheet.
  int programs = 0;
  for (const auto& entry : fs::directory_iterator(driveC + "/zelta/fms/out")) {
    if (Upper(entry.path().extension().string()) != ".NC") continue;
    EXPECT_NE(testing::ReadHostFile(entry.path().string()).find("(SHEET SPCC"), std::string::npos);
    ++programs;
  }
  EXPECT_EQ(programs, static_cast<int>(patterns.size()));
}

}  // namespace
}  // namespace talmiro
