/*
 * Builds the smallest part program pair the tests need: a fixed NC text and a binary tool data
 * file made of a header and a machine record. The machine record comes from the installation's
 * PERM folder when it can be read there, and is otherwise filled in by hand.
 */
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/file.h"
#include "records/machine_records.h"
#include "support/test_installation.h"
#include "tools/tool_data_file.h"

namespace talmiro::testing {

void WritePartProgram(const std::string& dosPath, const std::string& partName, const std::string& material,
                      int thickness, const std::string& machine, bool toolChange) {
  const std::string code = "N10 T101 X10 Y10\nN20 X50 Y10\nM30\n";
  ASSERT_TRUE(platform::WriteWholeFile(dosPath + ".GCD", code.data(), code.size())) << dosPath;
  tools::ToolDataHeader header;
  header.set_partName(partName);
  header.set_material(material);
  header.set_thickness(thickness);
  header.set_partSizeX(100000);
  header.set_partSizeY(50000);
  header.set_toolChange(toolChange ? 1 : 0);
  header.set_usedToolCount(0);
  // A part program carries a copy of the record of the machine it was made for.
  config::_machine record;
  platform::File par = platform::File::Open("C:\\ZELTA\\PERM\\" + machine + ".PAR", "rb");
  if (!par || !par.ReadExact(record.data(), record.size())) {
    // A read that stops early may have filled part of the record, so it is emptied before the few
    // fields are set.
    record.Clear();
    record.set_name(machine);
    record.set_version("2.50");
    record.set_stationCount(72);
    record.set_unit('M');
  }
  std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
  // The machine record follows the header without a gap, so its offset is the header's size.
  bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  ASSERT_TRUE(platform::WriteWholeFile(dosPath + ".GMT", bytes.data(), bytes.size())) << dosPath;
}

}  // namespace talmiro::testing
