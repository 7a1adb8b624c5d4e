// Shared by the tests of the engine parts files, work copies, tool data and special tools: a
// fresh installation with its folders loaded, and DOS-path file helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/current_machine.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "support/test_installation.h"
#include "tools/tool_data_file.h"

namespace talmiro::testing {

class EngineFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
  }

  static std::string Host(std::string_view dosPath) {
    return platform::Dos().Resolve(dosPath).host;
  }
  static void WriteDos(std::string_view dosPath, std::string_view content) {
    WriteHostFile(Host(dosPath), content);
  }
  static std::string ReadDos(std::string_view dosPath) { return ReadHostFile(Host(dosPath)); }
  static bool DosExists(std::string_view dosPath) { return platform::Exists(dosPath); }

  // Fills row i of a table as a part the operator entered.
  static entry::PartEntry& SetRow(entry::PartsTable& table, int i, std::string path,
                                  int32_t quantity = 1, int32_t nested = 0, uint8_t priority = 0) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    row.Clear();
    row.filePath = std::move(path);
    row.set_quantity(quantity);
    row.set_nested(nested);
    row.set_priority(priority);
    row.set_material("SPC");
    row.set_thickness(1200);
    if (table.count <= i) table.count = i + 1;
    return row;
  }

  // The bytes of a tool data file: header (its used tool count set from `used`), machine
  // record, used tools.
  static std::string ToolDataBytes(tools::ToolDataHeader header, const config::_machine& machine,
                                   const std::vector<config::_tools>& used) {
    header.set_usedToolCount(static_cast<int16_t>(used.size()));
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    bytes.append(reinterpret_cast<const char*>(machine.data()), machine.size());
    for (const config::_tools& tool : used)
      bytes.append(reinterpret_cast<const char*>(tool.data()), tool.size());
    return bytes;
  }
  static config::_tools Tool(int16_t station, std::string_view shape, std::string_view name = "") {
    config::_tools tool;
    tool.set_station(station);
    tool.set_shape(shape);
    tool.set_sizeX(10000);
    tool.set_specialName(name);
    return tool;
  }
  // The current machine PUNCH1 (model TP2510, 72 stations) with a round T2 and a square T101,
  // for which the NC conversion tests convert, and their output folder C:\JOBS\OUT.
  static void UseConversionMachine() {
    config::CurrentMachine& m = config::Machine();
    m.name = "PUNCH1";
    m.machine.set_name("PUNCH1");
    m.machine.set_model("TP2510");
    m.machine.set_stationCount(72);
    m.tools[0] = Tool(2, "RO");
    m.tools[1] = Tool(101, "SQ");
    platform::MakeFolders("C:\\JOBS\\OUT");
  }
  // A part program pair (code and tool data file) at `base` (a DOS path without extension).
  static void WritePart(std::string_view base, std::string_view code,
                        const std::vector<config::_tools>& used = {}) {
    WriteDos(std::string(base) + ".GCD", code);
    WriteDos(std::string(base) + ".GMT", ToolDataBytes({}, {}, used));
  }

  TestInstallation inst;
};

}  // namespace talmiro::testing
