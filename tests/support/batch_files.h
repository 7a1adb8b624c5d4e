// Test support of the batch result files: an installation with the entry JOB1 whose parts list
// lies in C:\ZELTA\INP\JOB1 (the input folder while the views are open) and whose result files
// go into the batch folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "batch/sch_file.h"

#include "config/system_folders.h"
#include "support/test_installation.h"

namespace talmiro::batch::testing {

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override;


  std::string BatchHost(std::string_view name) const { return inst.driveC() + "/zelta/fms/batch/" + std::string(name); }
  std::string InputHost(std::string_view name) const { return inst.driveC() + "/zelta/inp/job1/" + std::string(name); }
  // A file of the batch folder with this content.
  void WriteBatch(std::string_view name, std::string_view content);
  // A hand-made fixture copied into the batch folder.
  void CopyFixture(std::string_view fixture, std::string_view name);
  // The entry's parts list (any content), made older than the result files written after it.
  void WriteMrp(std::string_view baseName = "JOB1");
  // Moves a host file's modification time `seconds` into the past.
  static void Age(const std::string& host, int seconds);
  std::vector<std::string> Texts() { return inst.ui().Texts(); }

  ::talmiro::testing::TestInstallation inst;
};

// A schedule file: header fields and `records` part records (the header's count is `count`,
// -1 for the number of records).
std::string ScheduleFile(int32_t version, int records, int count = -1, std::string_view material = "SPCC");

inline void BatchFiles::SetUp() {
  config::NsLoadFolders();
  config::NsComputeDataFilePaths();
  config::Folders().inputFolder = "C:\\ZELTA\\INP\\JOB1";
  config::Folders().inputTail = "JOB1";
  std::filesystem::create_directories(inst.driveC() + "/zelta/inp/job1");
}

inline void BatchFiles::WriteBatch(std::string_view name, std::string_view content) {
  ::talmiro::testing::WriteHostFile(BatchHost(name), content);
}

inline void BatchFiles::CopyFixture(std::string_view fixture, std::string_view name) {
  WriteBatch(name, ::talmiro::testing::ReadHostFile(::talmiro::testing::FixturePath("batch/" + std::string(fixture))));
}

inline void BatchFiles::WriteMrp(std::string_view baseName) {
  const std::string host = InputHost(std::string(baseName) + ".MRP");
  ::talmiro::testing::WriteHostFile(host, "5.10\n");
  Age(host, 60);
}

inline void BatchFiles::Age(const std::string& host, int seconds) {
  std::filesystem::last_write_time(host, std::filesystem::last_write_time(host) - std::chrono::seconds(seconds));
}

inline std::string ScheduleFile(int32_t version, int records, int count, std::string_view material) {
  SchHeader header;
  header.SetI32(0, version);
  header.SetTextUnterminated(8, 6, material);
  header.SetI32(16, 1200);
  header.SetI32(20, 3);
  header.SetI32(24, 2500000);
  header.SetI32(28, 1250000);
  header.SetI32(36, 71500);
  header.SetI16(46, static_cast<int16_t>(count == -1 ? records : count));
  std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
  for (int i = 0; i < records; ++i) {
    SchPartRecord record;
    record.SetText(0, 301, "C:\\ZELTA\\INP\\JOB1\\PART" + std::to_string(i + 1));
    record.SetTextUnterminated(301, 20, "NUMBER-" + std::to_string(i + 1));
    record.SetI32(322, i + 2);
    record.SetI32(352, 100500);
    record.SetI32(356, 50250);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

}  // namespace talmiro::batch::testing
