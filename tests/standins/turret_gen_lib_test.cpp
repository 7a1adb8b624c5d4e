// The stand-in of TurretGenLib: the nesting turret planned from the parts' tools (kept, loaded
// into a free station of their size, refused whole at the tool limit) and the Turret Expander
// dialog that writes it as the output machine file.
#include "standins/turret_gen_lib.h"

#include <gtest/gtest.h>

#include <array>

#include "config/machine_files.h"
#include "platform/file_system.h"
#include "records/tool_data_header.h"
#include "run/engine_files_support.h"

namespace talmiro::suite {
namespace {

config::_tools Punch(int station, const char* shape, char size, int32_t x, int32_t y) {
  config::_tools t;
  t.set_station(static_cast<int16_t>(station));
  if (shape[0] != '\0') t.set_keyLetter('K');
  t.set_sizeLetter(size);
  t.set_shape(shape);
  t.set_sizeX(x);
  t.set_sizeY(y);
  return t;
}
config::_tools Station(int station, char size) { return Punch(station, "", size, 0, 0); }

// Stations 1 RO 10 (A), 2 RO 20 (B), 3 empty (A), 4 SQ 10 (A), 5 empty (C).
std::vector<config::_tools> Turret() {
  return {Punch(1, "RO", 'A', 10000, 10000), Punch(2, "RO", 'B', 20000, 20000), Station(3, 'A'),
          Punch(4, "SQ", 'A', 10000, 10000), Station(5, 'C')};
}

const config::_tools kOb = Punch(7, "OB", 'A', 6000, 20000);
const config::_tools kRe = Punch(9, "RE", 'D', 20000, 80000);
const config::_tools kSq = Punch(4, "SQ", 'A', 10000, 10000);
const config::_tools kRo10 = Punch(1, "RO", 'A', 10000, 10000);

TEST(PlanTurretTest, KeptLoadedReplacedOrRefusedWhole) {
  struct Case {
    const char* name;
    std::vector<std::vector<config::_tools>> parts;
    int limit;
    std::vector<bool> fits;
    std::vector<std::string> shapes;  // stations 1 to 5 afterwards
  } cases[] = {
      {"loaded tools are used where they are, a turned one too",
       {{Punch(8, "RO", 'A', 10000, 10000), Punch(4, "SQ", 'A', 10000, 10000)}}, 99, {true}, {"RO", "RO", "", "SQ", ""}},
      {"a missing tool goes into an empty station of its size", {{kOb}}, 99, {true}, {"RO", "RO", "OB", "SQ", ""}},
      {"the part's own station number first", {{Punch(4, "OB", 'A', 6000, 20000)}, {}}, 99, {true, true},
       {"RO", "RO", "", "OB", ""}},
      {"then a station whose tool no part needs", {{kOb, Punch(7, "RE", 'A', 5000, 20000), kRo10}}, 99, {true},
       {"RO", "RO", "OB", "RE", ""}},
      {"a tool another part needs stays", {{kOb, Punch(7, "RE", 'A', 5000, 20000), kRo10}, {kSq}}, 99,
       {false, true}, {"RO", "RO", "", "SQ", ""}},
      {"no station of the size: the part changes nothing", {{kOb, kRe}, {kOb}}, 99, {false, true},
       {"RO", "RO", "OB", "SQ", ""}},
      {"the limit: the last tool taken, the next refused", {{kOb}, {Punch(5, "RE", 'C', 5000, 50000)}}, 4,
       {true, false}, {"RO", "RO", "OB", "SQ", ""}},
      {"a replacement does not grow the turret", {{kOb}, {Punch(5, "RE", 'A', 5000, 50000)}}, 4, {true, true},
       {"RE", "RO", "OB", "SQ", ""}},
  };
  for (const Case& c : cases) {
    std::vector<config::_tools> turret = Turret();
    std::vector<std::string> names;
    for (size_t i = 0; i < c.parts.size(); ++i) names.push_back(std::to_string(i + 1));
    std::vector<std::string> loadedFor;
    const std::vector<TurretFit> fits = PlanTurret(turret, c.parts, names, c.limit, loadedFor);
    ASSERT_EQ(fits.size(), c.fits.size()) << c.name;
    for (size_t i = 0; i < fits.size(); ++i) {
      EXPECT_EQ(fits[i].fits, c.fits[i]) << c.name << " part " << i + 1;
      EXPECT_EQ(fits[i].detail.empty(), c.fits[i]) << c.name << ": " << fits[i].detail;
    }
    for (size_t i = 0; i < turret.size(); ++i) {
      EXPECT_EQ(turret[i].shape(), c.shapes[i]) << c.name << " station " << i + 1;
      EXPECT_EQ(turret[i].station(), static_cast<int>(i + 1)) << c.name;
      EXPECT_EQ(loadedFor[i].empty(), turret[i] == Turret()[i]) << c.name << " station " << i + 1;
    }
  }
}

class StandInTurretGenLibTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    platform::MakeFolders("C:\\JOBS");
    machine_.set_name("QZ2510");
    machine_.set_version("2.50");
    machine_.set_stationCount(5);
    const std::vector<config::_tools> turret = Turret();
    ASSERT_EQ(config::NsWriteParFile(kInput, machine_, turret, {}), 1);
    WritePart("C:\\JOBS\\~N001", {Punch(1, "RO", 'A', 10000, 10000), kOb});
    WritePart("C:\\JOBS\\~F001", {kRe});
    parts_[0].set_workPath("C:\\JOBS\\~N001.GCD");
    parts_[0].set_row(1);
    parts_[1].set_workPath("C:\\JOBS\\~F001.GCD");
    parts_[1].set_row(1);
    parts_[1].set_filler(1);
  }
  // A tool data file with these used tools.
  static void WritePart(const std::string& path, const std::vector<config::_tools>& tools) {
    tools::ToolDataHeader header;
    header.set_partName(path.find("~N") != std::string::npos ? "A-100" : "F-10");
    header.set_usedToolCount(static_cast<int16_t>(tools.size()));
    config::_machine machine;
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    bytes.append(reinterpret_cast<const char*>(machine.data()), machine.size());
    for (const config::_tools& t : tools) bytes.append(reinterpret_cast<const char*>(t.data()), t.size());
    WriteDos(path + ".GMT", bytes);
  }

  static constexpr const char* kInput = "C:\\JOBS\\QTC_IN.PAR";
  static constexpr const char* kOutput = "C:\\JOBS\\QTC_OUT.PAR";
  config::_machine machine_;
  std::array<TePartsEntry, 2> parts_;
  TurretGenArguments arguments_{.toolLimit = 99};
  StandInTurretGenLib library_;
};

TEST_F(StandInTurretGenLibTest, OkWritesTheTurretCancelStops) {
  ui::Dialog* shown = nullptr;
  std::vector<std::vector<std::string>> partCells, turretCells;
  inst.ui().QueueDialog("Turret Expander", [&](ui::Dialog& d) {
    shown = &d;
    partCells = d.At(1001).cells;
    turretCells = d.At(1002).cells;
    d.End(ui::kIdOk);
  });
  ASSERT_EQ(library_.Turret_Expander(parts_, kInput, kOutput, arguments_), 1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(parts_[0].result(), 0);
  EXPECT_EQ(parts_[1].result(), 2) << "a filler part that does not fit";
  EXPECT_EQ(parts_[1].detail(), "No free station of size D for RE 20.000 x 80.000");
  ASSERT_EQ(partCells.size(), 2u);
  EXPECT_EQ(partCells[0], (std::vector<std::string>{"1", "A-100", "C:\\JOBS\\~N001.GCD", "fits"}));
  ASSERT_EQ(turretCells.size(), 5u);
  EXPECT_EQ(turretCells[2], (std::vector<std::string>{"3", "A", "OB 6.000 x 20.000", "1"}));

  config::_machine machine;
  std::array<config::_tools, config::kMaxStations> tools{};
  ASSERT_EQ(config::NsReadParFile(kOutput, &machine, tools, nullptr), 0);
  EXPECT_EQ(machine.name(), "QZ2510");
  EXPECT_EQ(tools[2].shape(), "OB");
  EXPECT_EQ(tools[2].keyLetter(), 'K') << "the punch's key comes with it";
  EXPECT_EQ(tools[0].shape(), "RO");

  platform::DeleteFile(kOutput);
  inst.ui().QueueDialog("Turret Expander", [](ui::Dialog& d) { d.End(ui::kIdCancel); });
  EXPECT_EQ(library_.Turret_Expander(parts_, kInput, kOutput, arguments_), 2);
  EXPECT_FALSE(platform::Exists(kOutput));
}

TEST_F(StandInTurretGenLibTest, UnreadableInputOrPartFile) {
  platform::DeleteFile("C:\\JOBS\\~F001.GMT");
  inst.ui().QueueDialog("Turret Expander", [](ui::Dialog& d) { d.End(ui::kIdOk); });
  ASSERT_EQ(library_.Turret_Expander(parts_, kInput, kOutput, arguments_), 1);
  EXPECT_EQ(parts_[1].result(), 2);
  EXPECT_EQ(parts_[1].detail(), "The part's tool data file cannot be read");

  WriteDos(kInput, "short");
  EXPECT_EQ(library_.Turret_Expander(parts_, kInput, kOutput, arguments_), 0);
  EXPECT_FALSE(inst.ui().Texts().empty());
}

}  // namespace
}  // namespace talmiro::suite
