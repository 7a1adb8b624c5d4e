// Shared by the unloader tests: a fresh installation in KVL bin mode with its folders loaded, the
// unloader's program-wide state reset, and helpers for rows and bin records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "platform/dos_path.h"
#include "records/nest_config.h"
#include "support/test_installation.h"
#include "unload/filler_aside.h"
#include "unload/kelp_files.h"
#include "unload/kvl_bin_files.h"
#include "unload/kvl_bins.h"
#include "unload/mzr_mode.h"
#include "unload/production_modes.h"

namespace talmiro::unload {

class UnloadTest : public ::testing::Test {
 protected:
  // The installation in inst is built with the fixture object, so it is in place before the
  // folders are loaded here. Derived classes call this first and then change the configuration,
  // because the values set here would overwrite theirs.
  void SetUp() override {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    config::Configuration().set_unloaderKind(2);
    config::Configuration().set_machineKind(2);
    Modes() = ProductionModes();
    MzrQuantities().fill(MzrQuantity());
    SetAsideFillers() = FillerAside();
    CurrentKvlBins() = KvlBinState();
    KelpParts().clear();
    KelpLayout().clear();
  }
  // Only the modes and the set-aside fillers are reset a second time; the other lists wait for the
  // next SetUp.
  void TearDown() override {
    Modes() = ProductionModes();
    SetAsideFillers() = FillerAside();
  }

  static std::string Host(std::string_view dosPath) { return platform::Dos().Resolve(dosPath).host; }
  static std::string ReadDos(std::string_view dosPath) { return testing::ReadHostFile(Host(dosPath)); }
  static void WriteDos(std::string_view dosPath, std::string_view bytes) { testing::WriteHostFile(Host(dosPath), bytes); }

  // Regular row `i` for the part program C:\ZELTA\INP\<name>.
  static entry::PartEntry& Row(int i, const std::string& name, int quantity = 10, int nested = 0, int16_t bin = 0) {
    entry::PartsTable& table = entry::Parts().regularTable();
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    // A row may be filled again within a test, so the values of its earlier use are wiped first.
    row.Clear();
    row.filePath = "C:\\ZELTA\\INP\\" + name;
    row.set_material("SPCC");
    row.set_thickness(1200);
    row.set_quantity(quantity);
    row.set_nested(nested);
    row.set_bin(bin);
    // The count only grows: Row(3) after rows 0 to 2 makes it 4, and filling row 0 again leaves it
    // at 4. Rows are filled without gaps, since a skipped index would be counted too.
    if (table.count <= i) table.count = i + 1;
    return row;
  }

  // Each pair is a bin and its quantity, and the bin count follows from the number of pairs.
  static KvlBinRecord Record(int order, const std::string& name, std::vector<std::pair<int16_t, int16_t>> bins) {
    KvlBinRecord record;
    record.set_orderNumber(static_cast<int16_t>(order));
    record.set_fileName(name);
    record.set_binCount(static_cast<int16_t>(bins.size()));
    for (size_t k = 0; k < bins.size(); ++k) {
      record.set_bin(static_cast<int>(k), bins[k].first);
      record.set_quantity(static_cast<int>(k), bins[k].second);
    }
    return record;
  }

  // Reads the file again on each call, so it shows what was written and not what is in memory.
  static std::vector<KvlBinRecord> Records() { return ReadKvlBin2(KvlBin2Path()).records; }

  testing::TestInstallation inst;
};

}  // namespace talmiro::unload
