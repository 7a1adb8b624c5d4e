// The turret generation of a nesting command in tool storage mode: what goes to the turret
// library, the tool limit at its edge, the library's results, and the generated machine file,
// whole or broken, that becomes the current machine only when it can be read whole.
#include <gtest/gtest.h>

#include <array>

#include "config/config_files.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/machine_files.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "run/storage_exclusions.h"
#include "run/work_names.h"
#include "suite/turret_gen_lib.h"
#include "unload/turret_expansion.h"
#include "unload_fixture.h"

namespace talmiro::unload {
namespace {

// What the fake library writes as the generated machine file.
enum class Output { kTurretChanged, kNone, kTruncated, kStationCount150, kStationCount0, kEmpty };

// Stands in for the turret library: it records what it was given, reads the input machine file and
// writes an output file whose first tool is changed. The output member chooses whether that file
// is whole, damaged or absent, independently of the returned code.
class FakeTurretGen final : public suite::TurretGenLib {
 public:
  int code = 1;
  std::vector<int> results;
  Output output = Output::kTurretChanged;
  std::vector<std::string> entries;
  suite::TurretGenArguments arguments;
  config::_machine input;
  // Lets a test tell a step that was skipped or stopped early from one that reached the library.
  // It is not reset between calls, so a test sets it to 0 before checking a second call.
  int calls = 0;

  int Turret_Expander(std::span<suite::TePartsEntry> parts, std::string_view inputPath, std::string_view outputPath,
                      const suite::TurretGenArguments& args) override {
    ++calls;
    arguments = args;
    entries.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i].set_result(i < results.size() ? results[i] : 0);
      entries.push_back(parts[i].workPath() + "|" + std::to_string(parts[i].row()) + "|" +
                        std::to_string(parts[i].filler()));
    }
    std::array<config::_tools, config::kMaxStations> tools{};
    std::array<uint8_t, config::kOffsetDataSize> offsets{};
    // Reading the input back checks that the step wrote a complete machine file before the call.
    // Success is 0 here, while NsWriteParFile below reports it with 1.
    EXPECT_EQ(config::NsReadParFile(inputPath, &input, tools, &offsets), 0);
    // SetUp gives the stations the shape RO, so OB on the first one marks the generated turret.
    // Tests look at this shape to see whether the output became the current machine.
    tools[0].set_shape("OB");
    config::_machine out = input;
    // The file stays whole apart from the count, so only a check of the station count itself can
    // refuse it.
    if (output == Output::kStationCount150) out.set_stationCount(150);
    if (output == Output::kStationCount0) out.set_stationCount(0);
    if (output != Output::kNone) {
      EXPECT_EQ(config::NsWriteParFile(outputPath, out, tools, offsets), 1);
    }
    // The damage is done after a complete write: the file is cut to its first 500 bytes, or to
    // none.
    if (output == Output::kTruncated || output == Output::kEmpty) {
      const std::string host = platform::Dos().Resolve(outputPath).host;
      std::string bytes = testing::ReadHostFile(host);
      bytes.resize(output == Output::kEmpty ? 0 : 500);
      testing::WriteHostFile(host, bytes);
    }
    // The code does not depend on the output, so a call can report success and still leave no
    // usable file.
    return code;
  }
};

class TurretExpansionTest : public UnloadTest {
 protected:
  void SetUp() override {
    UnloadTest::SetUp();
    // The step reaches the library only in mode 1 and with a machine type other than laser, so
    // both this and the machineType below are needed.
    config::Configuration().set_qtcMode(1);
    config::Configuration().set_fillerInUse(1);
    config::Configuration().set_toolPriority(1);
    config::Configuration().set_turretGenParam11(7);
    config::Machine().classification.machineType = 0;
    config::CurrentMachine& m = config::Machine();
    m.machine.set_name("QZ2510");
    m.machine.set_version("2.50");
    m.machine.set_stationCount(20);
    m.ClearTools();
    // Stations are numbered 1 to 20. The highest number decides the tool limit, which makes it 20
    // + 1 = 21 in these tests.
    for (int i = 0; i < 20; ++i) {
      m.tools[static_cast<size_t>(i)].set_station(static_cast<int16_t>(i + 1));
      m.tools[static_cast<size_t>(i)].set_shape("RO");
    }
    suite::SetTurretGen(&fake_);
    run::storageExclusions().clear();
    entry::Parts().regularTable().count = 0;
    entry::Parts().fillerTable().count = 0;
    Row(0, "A").set_workName("C:~SYS\\~N001");
    Row(1, "B", 5, 5).set_workName("C:~SYS\\~N002");  // nested: not offered
    Row(2, "C").set_workName("C:~SYS\\~N003");
    entry::PartEntry& f = entry::Parts().fillerTable().rows[0];
    f.Clear();
    f.set_workName("C:~SYS\\~F001");
    f.set_material("SPCC");
    f.set_thickness(1200);
    f.set_quantity(50);
    entry::Parts().fillerTable().count = 1;
    // ~N002 has no code file, so offering the nested part by mistake would stop the step with a
    // message.
    for (const char* name : {"~N001", "~N003", "~F001"}) {
      WriteDos(run::ResolveDriveRelative(std::string("C:~SYS\\") + name) + config::Extensions().codeDot, "x");
    }
    // The long names of the work copies, which the step looks up for a part that does not fit.
    WriteDos(config::NsDataPath("FileNameList.txt"),
             "3\n~N001\tC:\\ZELTA\\INP\\A\n~N002\tC:\\ZELTA\\INP\\B\n~N003\tC:\\ZELTA\\INP\\C\n");
    WriteDos(config::NsDataPath("FileNameListFiller.txt"), "1\n~F001\tC:\\ZELTA\\INP\\F\n");
  }
  void TearDown() override {
    // The library pointer would otherwise outlive fake_, which goes with the fixture.
    suite::SetTurretGen(nullptr);
    UnloadTest::TearDown();
  }
  std::vector<std::string> Texts() { return inst.ui().Texts(); }

  FakeTurretGen fake_;
};

TEST_F(TurretExpansionTest, ResultsOfTheLibrary) {
  // Codes 0 and 2 stop the step before the entry results count, so "stop 2" excludes nothing.
  // Results 1 and 2 both exclude their part. In the odd case {0, 3, 1} the third entry is still
  // excluded after the 3 was reported, and only then does the step return 0; the storage check, by
  // contrast, goes on after such a result.
  struct Case {
    const char* name;
    int code;
    std::vector<int> results;
    int expected;
    size_t excluded;
    const char* message;
  } cases[] = {
      {"all fitted", 1, {0, 0, 0}, 1, 0, nullptr},
      {"odd codes go on", 5, {0, 0, 0}, 1, 0, nullptr},
      {"a regular and a filler part do not fit", 1, {1, 0, 2}, 1, 2, nullptr},
      {"stop", 0, {}, 0, 0, nullptr},
      {"stop 2", 2, {1, 1, 2}, 0, 0, nullptr},
      {"odd result ends the step", 1, {0, 3, 1}, 0, 1, "Internal Error !\nIllegal PartsList[i].result value\n3"},
      {"all rejected says why", 1, {1, 1, 2}, 0, 3,
       "None of the parts can be nested: the generated turret holds the tools of none of them."},
  };
  for (const Case& c : cases) {
    inst.ui().Clear();
    run::storageExclusions().clear();
    // A case that succeeds leaves OB in the current machine, so RO is put back before each call.
    config::Machine().tools[0].set_shape("RO");
    fake_.code = c.code;
    fake_.results = c.results;
    EXPECT_EQ(ExpandTurret(), c.expected) << c.name;
    EXPECT_EQ(run::storageExclusions().size(), c.excluded) << c.name;
    EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    // The fake writes a good file in each case, yet the current machine changes only when the step
    // returns 1. Even with all parts rejected the old turret stays.
    EXPECT_EQ(config::Machine().tools[0].shape(), c.expected ? "OB" : "RO") << c.name << ": the generated turret";
  }
  // The regular rows to nest, then the filler of the first row's material and thickness; the
  // current machine went in as QTC_IN.PAR.
  ASSERT_EQ(fake_.entries.size(), 3u);
  // Row numbers start at 1 for the library, so part C in table row 2 is sent as 3.
  EXPECT_NE(fake_.entries[1].find("~N003.GCD|3|0"), std::string::npos) << fake_.entries[1];
  EXPECT_NE(fake_.entries[2].find("~F001.GCD|1|1"), std::string::npos) << fake_.entries[2];
  EXPECT_EQ(fake_.input.stationCount(), 20);
  EXPECT_EQ(fake_.arguments.toolLimit, 21);
  EXPECT_TRUE(fake_.arguments.toolPriority);
  EXPECT_FALSE(fake_.arguments.assignMode);
  EXPECT_EQ(fake_.arguments.param11, 7);
}

TEST_F(TurretExpansionTest, APartLeftOutByTheStorageIsNotOffered) {
  // This entry leaves out part C in regular row 2. Part A and the filler remain, and the filler
  // moves up to the second place.
  run::storageExclusions().push_back({0, 10, 0, 2});
  EXPECT_EQ(ExpandTurret(), 1);
  ASSERT_EQ(fake_.entries.size(), 2u);
  EXPECT_NE(fake_.entries[1].find("~F001"), std::string::npos);
  // With every part left out there is nothing to generate.
  run::storageExclusions().push_back({0, 10, 0, 0});
  run::storageExclusions().push_back({1, 50, 0, 0});
  // The first expansion has already called the library once.
  fake_.calls = 0;
  // Nothing to offer counts as success here, unlike the case where the library itself rejects all
  // the parts.
  EXPECT_EQ(ExpandTurret(), 1);
  EXPECT_EQ(fake_.calls, 0);
}

TEST_F(TurretExpansionTest, SkippedOrStoppedBeforeTheLibrary) {
  config::Configuration().set_qtcMode(0);
  EXPECT_EQ(ExpandTurret(), 1);
  config::Configuration().set_qtcMode(1);
  config::Machine().classification.machineType = 2;  // laser
  EXPECT_EQ(ExpandTurret(), 1);
  config::Machine().classification.machineType = 0;
  EXPECT_EQ(fake_.calls, 0);

  // SetUp wrote no code file for ~N004, so the step stops while it collects the parts.
  Row(3, "D").set_workName("C:~SYS\\~N004");
  EXPECT_EQ(ExpandTurret(), 0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("File not found ! \n", 0), 0u) << Texts()[0];
  // Lowering the count takes part D out of the list again, so the next stop can come only from the
  // deleted configuration file.
  entry::Parts().regularTable().count = 3;

  inst.ui().Clear();
  platform::DeleteFile(config::NsDataPath("FNCONF.DAT"));
  EXPECT_EQ(ExpandTurret(), 0);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "File Read Error:\nFNCONF.DAT");
  EXPECT_EQ(fake_.calls, 0);
}

TEST_F(TurretExpansionTest, ABrokenGeneratedMachineFileChangesNothing) {
  struct Case {
    Output output;
    const char* message;
  } cases[] = {
      {Output::kNone, "File not found !\nTurretExpander does not create file !\n"},
      {Output::kEmpty, "File Read Error !LNsReadCurMachineFromPAR\n"},
      {Output::kTruncated, "File Read Error !LNsReadCurMachineFromPAR\n"},
      {Output::kStationCount150, "File Read Error !LNsReadCurMachineFromPAR\n"},
      {Output::kStationCount0, "File Read Error !LNsReadCurMachineFromPAR\n"},
  };
  const std::string output = config::NsTempPath("QTC_OUT.PAR");
  for (const Case& c : cases) {
    inst.ui().Clear();
    // An output of an earlier run is never taken for this one's.
    WriteDos(output, std::string(4000, 'x'));
    // In the kNone case the old file of 4000 bytes must be gone before the library runs. If it
    // were still there, the step would find a file and report a read error instead of the absent
    // output.
    fake_.output = c.output;
    // The library answers 1 in each case, so the refusal comes from the file and not from the
    // code.
    EXPECT_EQ(ExpandTurret(), 0);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind(c.message, 0), 0u) << Texts().back();
    // The shape and the station count are both checked, since a partly read file could have
    // changed one and not the other.
    EXPECT_EQ(config::Machine().tools[0].shape(), "RO");
    EXPECT_EQ(config::Machine().machine.stationCount(), 20);
  }
}

TEST(TurretToolLimitTest, StationNumbersAndTheExtraPositions) {
  // The limit is the highest station number plus 1, plus extra positions. Numbers from the
  // hundreds used here count by their last two digits: 530 as 30, 720 as 20, 950 as 50. So {1,
  // 512, 530} gives 30 + 2 + 1 + 1 = 34, while {950, 12} has no extras and gives 50 + 1 = 51.
  // Station numbers of 0 and below do not lower the limit under 1.
  struct Case {
    std::vector<int> stations;
    char qtcExtra;
    int limit;
  } cases[] = {
      {{1, 2, 3}, ' ', 4},
      {{1, 80}, ' ', 81},
      {{1, 512, 530}, ' ', 30 + 2 + 1 + 1},
      {{1, 605, 720}, ' ', 20 + 2 + 1 + 1},
      {{10, 505, 610}, 'Y', 10 + 2 + 1 + 1 + 1 + 6},
      {{950, 12}, ' ', 51},
      {{-5, 0}, ' ', 1},
  };
  for (const Case& c : cases) {
    // A new machine for each case keeps stations of a longer case from staying behind.
    config::CurrentMachine m;
    m.machine.set_stationCount(static_cast<int16_t>(c.stations.size()));
    m.machine.set_qtcExtra(c.qtcExtra);
    for (size_t i = 0; i < c.stations.size(); ++i) m.tools[i].set_station(static_cast<int16_t>(c.stations[i]));
    EXPECT_EQ(TurretToolLimit(m), c.limit) << c.stations.back();
  }
  // Only the first stationCount stations count.
  config::CurrentMachine m;
  m.machine.set_stationCount(1);
  m.tools[0].set_station(3);
  // If this station counted, the limit would be 91 instead of 4.
  m.tools[1].set_station(90);
  EXPECT_EQ(TurretToolLimit(m), 4);
}

TEST_F(TurretExpansionTest, ToolLimitAtItsEdge) {
  // 98 + 1 = 99 is taken; 99 + 1 = 100 is refused before the library runs.
  config::Machine().tools[19].set_station(98);
  EXPECT_EQ(ExpandTurret(), 1);
  EXPECT_EQ(fake_.arguments.toolLimit, 99);
  config::Machine().tools[19].set_station(99);
  fake_.calls = 0;
  inst.ui().Clear();
  EXPECT_EQ(ExpandTurret(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Tool number more than 99\n100 "});
  EXPECT_EQ(fake_.calls, 0);
}

}  // namespace
}  // namespace talmiro::unload
