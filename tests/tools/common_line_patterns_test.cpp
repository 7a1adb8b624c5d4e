// The common-line patterns of the parts grid and the growth compensation check before nesting,
// over a KlpLib that answers what each test sets, and the library's own folder around a call.
#include "tools/common_line_patterns.h"

#include <gtest/gtest.h>

#include <map>

#include "records/nest_config.h"
#include "run/engine_files_support.h"
#include "tools/hwt_growth_file.h"
#include "tools/klp_calls.h"

namespace talmiro::tools {
namespace {

// A call returns 0 for success and anything else for failure. The two pattern file calls answer 1
// in all tests here, so nothing in this fixture can depend on their output.
class FakeKlpLib final : public suite::KlpLib {
 public:
  bool HasFunction(suite::KlpFunction f) const override { return f != missing; }
  int GetHwtPatternID(std::string_view, suite::HwtPatternEntries& entries, int& count) override {
    // The folder is noted inside the call, because the caller changes back before it returns and
    // nothing could be seen afterwards.
    folderDuringCall = platform::Dos().CurrentFolder();
    // The count is set apart from the entries filled, so a test can claim 17 entries or -5 while
    // the array itself stays within bounds.
    count = patternCount != kAsMany ? patternCount : static_cast<int>(indexes.size());
    // Only the first element of an entry is written, and filling stops at the array's capacity
    // even when `indexes` is longer.
    for (size_t i = 0; i < indexes.size() && i < entries.size(); ++i) entries[i][0] = indexes[i];
    return 0;
  }
  // The path is an exact key of `growth`. A file not entered there fails with 1, so tests must
  // enter it under the spelling the code asks with, here the row's path plus ".KLP".
  int GetHwtPartInfo(std::string_view path, suite::HwtPartInfo& info) override {
    const auto it = growth.find(std::string(path));
    if (it == growth.end()) return 1;
    info.set_growthX(it->second.first);
    info.set_growthY(it->second.second);
    return 0;
  }
  int GetHwtPatternSRC(std::string_view, const suite::HwtSourceRequest&, std::string_view) override { return 1; }
  int GetHwtPatternGMT(std::string_view, int, std::string_view) override { return 1; }

  std::vector<int> indexes;
  // Marks "use the size of `indexes`". It lies apart from every count the tests hand out, the
  // negative -5 included.
  static constexpr int kAsMany = -1000;
  int patternCount = kAsMany;  // the count given back, or as many as `indexes`
  std::map<std::string, std::pair<double, double>> growth;
  // One function at a time can be absent. The value 0 is the setting for tests that want them all
  // present.
  suite::KlpFunction missing = static_cast<suite::KlpFunction>(0);
  std::string folderDuringCall;
};

class CommonLinePatternsTest : public testing::EngineFilesTest {
 protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    suite::SetKlp(&klp);
    // Machine kind 1 with hwtOff at 0 is the state in which patterns are asked for and growth is
    // compared. Tests of the skipped cases change one of the two.
    config::Configuration().set_machineKind(1);
    config::Configuration().set_hwtOff(0);
    config::Configuration().set_fillerInUse(0);
    platform::MakeFolders("C:\\JOBS");
    platform::MakeFolders("C:\\ZELTA\\KLP\\BIN");
    // The folder must exist as well as be set: a folder that cannot be entered leaves the call
    // running in the process's own folder.
    KlpLibrary().folder = "C:\\ZELTA\\KLP\\BIN";
    // The sheet's 290 and 300 thousandths equal the defaults 0.29 and 0.3 of Part(), so a part
    // made without growth arguments agrees with the sheet.
    WriteGrowth(290, 300);
  }
  void TearDown() override {
    // The library pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed. The part table and the configuration are shared as well and would
    // carry over into the next test.
    suite::SetKlp(nullptr);
    config::Configuration().set_machineKind(0);
    entry::Parts().regularTable().Clear();
  }
  // Writes a growth file with a single record. Material SPC and thickness 1200, shown as 1.2 in
  // the messages, must match the first row of the table, or the check ends before it compares
  // growth.
  static void WriteGrowth(int32_t x, int32_t y) {
    HwtGrowthRecord r;
    r.set_material("SPC");
    r.set_thickness(1200);
    r.set_growthX(x);
    r.set_growthY(y);
    ASSERT_TRUE(NsWrite_NSTHWT(config::Folders().dataFiles.nstHwt, {r}));
  }
  // Row i of the regular table, a common-line part with a KLP file.
  entry::PartEntry& Part(int i, const std::string& name, uint8_t pattern, double gx = 0.29, double gy = 0.3) {
    entry::PartEntry& row = SetRow(entry::Parts().regularTable(), i, "C:\\JOBS\\" + name, 4);
    row.set_commonLine(pattern);
    // The file only has to exist, its text is not read by the fake. The growth values come from
    // the map entry made next, under the same path.
    WriteDos(row.filePath + ".KLP", "patterns");
    klp.growth[row.filePath + ".KLP"] = {gx, gy};
    return row;
  }

  FakeKlpLib klp;
};

TEST_F(CommonLinePatternsTest, GrowthIsComparedInThousandthsTruncatedAfterAGuard) {
  struct Case {
    double mm;
    int32_t thousandths;
  };
  // Decimal fractions such as 0.29 have no exact binary form, so a product can land just below the
  // whole number, and the guard keeps 290 from becoming 289. What is left is cut towards zero:
  // 0.1005 gives 100 and -0.1005 gives -100, so the guard has to follow the sign.
  const Case cases[] = {{0.29, 290}, {0.1005, 100}, {-0.29, -290}, {0.0, 0}, {1.0, 1000}, {0.2999, 299}, {-0.1005, -100}};
  for (const Case& c : cases) EXPECT_EQ(GrowthThousandths(c.mm), c.thousandths) << c.mm;
}

TEST_F(CommonLinePatternsTest, NamesAndIndexesOfTheEightPatterns) {
  struct Case {
    int index;
    const char* name;
  };
  const Case cases[] = {{1, "X_shift"}, {3, "XY_shift"}, {5, "X_mirror Y_shift"}, {8, "X_mirror Y_mirror"}};
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(PatternNameOfIndex(c.index, name), 1);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(PatternIndexOfName(c.name), c.index);
  }
  std::string name;
  // Indexes on both sides of the range 1 to 8 fall back to "N", the name that leads back to index
  // 0.
  for (const int none : {0, 9, 33, -1}) {
    PatternNameOfIndex(none, name);
    EXPECT_EQ(name, "N") << none;
  }
  EXPECT_EQ(PatternIndexOfName("N"), 0);
  // The lookup by name ignores case.
  EXPECT_EQ(PatternIndexOfName("x_shift"), 1);
}

TEST_F(CommonLinePatternsTest, PatternListNamesWhatTheKlpFileOffersAndLeavesOutIndexesWithoutAName) {
  const entry::PartEntry& row = Part(0, "A", 0);
  struct Case {
    const char* what;
    std::vector<int> indexes;
    int count;
    const char* list;
    int result;
    size_t messages;
  };
  // The result counts the named patterns without the leading "N", but is never below 1: {1, 3}
  // gives 2 and an empty offer gives 1. Repeated indexes count each time, so sixteen times 2 gives
  // 16. A count of 17 or -5 drops the whole answer without a message, while a nameless index such
  // as 9 is left out alone, with one.
  const Case cases[] = {
      {"two patterns", {1, 3}, FakeKlpLib::kAsMany, "N|X_shift|XY_shift", 2, 0},
      {"the last named index", {8}, FakeKlpLib::kAsMany, "N|X_mirror Y_mirror", 1, 0},
      {"an index without a name", {1, 9}, FakeKlpLib::kAsMany, "N|X_shift", 1, 1},
      {"index 33", {33}, FakeKlpLib::kAsMany, "N", 1, 1},
      {"a negative index", {-1, 2}, FakeKlpLib::kAsMany, "N|Y_shift", 1, 1},
      {"none offered", {}, FakeKlpLib::kAsMany, "N", 1, 0},
      {"the capacity", std::vector<int>(16, 2), 16, nullptr, 16, 0},
      {"a count beyond the capacity", std::vector<int>(16, 2), 17, "N", 1, 0},
      {"a negative count", {1}, -5, "N", 1, 0},
  };
  for (const Case& c : cases) {
    klp.indexes = c.indexes;
    klp.patternCount = c.count;
    inst.ui().Clear();
    std::string list;
    int count = 0;
    EXPECT_EQ(GetPatternList(row, list, count), c.result) << c.what;
    if (c.list) {
      EXPECT_EQ(list, c.list) << c.what;
    }
    EXPECT_EQ(count, c.result) << c.what;
    EXPECT_EQ(inst.ui().Texts().size(), c.messages) << c.what;
    if (c.messages) {
      EXPECT_EQ(inst.ui().Texts()[0], "Pat_id[i].Pid < 0 || id > 32") << c.what;
    }
  }
  // A row without a KLP file gets the same answer as a file that offers nothing.
  const entry::PartEntry& noFile = SetRow(entry::Parts().regularTable(), 1, "C:\\JOBS\\NOKLP");
  std::string list;
  int count = 0;
  EXPECT_EQ(GetPatternList(noFile, list, count), 1);
  EXPECT_EQ(list, "N");
}

TEST_F(CommonLinePatternsTest, HasPatternAsksOnlyOnHwtMachinesForAPattern) {
  const entry::PartEntry& row = Part(0, "A", 2);
  klp.indexes = {1, 2};
  // The pattern passed in decides, not the one stored in the row, which is 2 throughout. Pattern 0
  // means no common line and needs no offer from the file.
  EXPECT_EQ(HasPattern(row, 2), 1);
  EXPECT_EQ(HasPattern(row, 3), 0);
  EXPECT_EQ(HasPattern(row, 0), 1);
  // Off HWT machines the answer is 1 even for pattern 3, which the file does not offer.
  config::Configuration().set_machineKind(0);
  EXPECT_EQ(HasPattern(row, 3), 1);
}

TEST_F(CommonLinePatternsTest, GrowthCheckPassesWhenEveryCommonLinePartAgreesWithTheSheet) {
  klp.indexes = {1, 2};
  Part(0, "A", 1);
  Part(1, "B", 2, 0.29, 0.3);
  // A part without a KLP file and a part already nested are not asked.
  SetRow(entry::Parts().regularTable(), 2, "C:\\JOBS\\PLAIN").set_commonLine(0);
  // A growth of 9.0 would fail against the sheet's 0.29, so a passing check shows that the nested
  // row was left out before the comparison.
  Part(3, "DONE", 1, 9.0, 9.0).set_nested(4);
  EXPECT_EQ(CheckGrowthCompensation(), 1);
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(CommonLinePatternsTest, GrowthCheckStopsWithTheReason) {
  struct Case {
    const char* what;
    double gx, gy;
    uint8_t pattern;
    const char* text;
  };
  // 0.291 becomes 291 against 290, and 0.1005 becomes 100 against 300, yet the message shows the
  // value as the file gave it. In the last case the growth agrees and only pattern 5 is missing
  // from the offered 1 and 2.
  const Case cases[] = {
      {"growth X differs", 0.291, 0.3, 1,
       "Inconsistent HWT growth compensation value between part and blank sheet. \nPart file name: C:\\JOBS\\A "
       "\n    Growth X value = 0.291 \nTarget material type: SPC, thickness: 1.2 \n    Growth X value = 0.29"},
      {"growth Y differs", 0.29, 0.1005, 1,
       "Inconsistent HWT growth compensation value between part and blank sheet. \nPart file name: C:\\JOBS\\A "
       "\n    Growth Y value = 0.1005 \nTarget material type: SPC, thickness: 1.2 \n    Growth Y value = 0.3"},
      {"the pattern is not offered", 0.29, 0.3, 5, "HWT common line condition value is not found in KLP file. \nNo. 001"},
  };
  klp.indexes = {1, 2};
  for (const Case& c : cases) {
    entry::Parts().regularTable().Clear();
    Part(0, "A", c.pattern, c.gx, c.gy);
    inst.ui().Clear();
    EXPECT_EQ(CheckGrowthCompensation(), 0) << c.what;
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.text}) << c.what;
  }
}

TEST_F(CommonLinePatternsTest, GrowthCheckNeedsARecordForTheFirstRowsMaterial) {
  // The growth file holds a record for 1200 only, so 1500 finds none.
  Part(0, "A", 1).set_thickness(1500);
  EXPECT_EQ(CheckGrowthCompensation(), 0);
  EXPECT_EQ(inst.ui().Texts(),
            std::vector<std::string>{
                "No preset HWT growth compensation value is found for the target material type and thickness. \n"
                "Please register growth compensation value at the HWT page of Nesting Configuration. \n    "
                "Material type: SPC \n    Thickness: 1.5 "});
  inst.ui().Clear();
  // A missing growth file is told apart from a missing record: the message then begins with the
  // file's path.
  platform::DeleteFile(config::Folders().dataFiles.nstHwt);
  EXPECT_EQ(CheckGrowthCompensation(), 0);
  ASSERT_EQ(inst.ui().Texts().size(), 1u);
  EXPECT_EQ(inst.ui().Texts()[0].rfind(config::Folders().dataFiles.nstHwt + ": ", 0), 0u);
}

TEST_F(CommonLinePatternsTest, GrowthCheckIsSkippedOffHwtMachinesOrWhenSwitchedOff) {
  // Growth 5.0 would be refused if it were compared, so a result of 1 without a message means that
  // the check did not look at it.
  Part(0, "A", 1, 5.0, 5.0);
  config::Configuration().set_hwtOff(1);
  EXPECT_EQ(CheckGrowthCompensation(), 1);
  config::Configuration().set_hwtOff(0);
  // Kind 2 is skipped too, so it is not enough for the machine kind to be other than 0.
  config::Configuration().set_machineKind(2);
  EXPECT_EQ(CheckGrowthCompensation(), 1);
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(CommonLinePatternsTest, FillerPartsWithAKlpFileAreComparedToo) {
  klp.indexes = {1};
  Part(0, "A", 1);
  config::Configuration().set_fillerInUse(1);
  entry::PartEntry& filler = SetRow(entry::Parts().fillerTableAnywhere(), 0, "C:\\JOBS\\F", 3);
  WriteDos(filler.filePath + ".KLP", "patterns");
  // The filler's Y growth gives 310 against the sheet's 300. The regular part agrees, so the
  // refusal can only come from the filler table.
  klp.growth[filler.filePath + ".KLP"] = {0.29, 0.31};
  EXPECT_EQ(CheckGrowthCompensation(), 0);
  ASSERT_EQ(inst.ui().Texts().size(), 1u);
  EXPECT_NE(inst.ui().Texts()[0].find("Part file name: C:\\JOBS\\F "), std::string::npos);
  // TearDown clears only the regular table.
  entry::Parts().fillerTableAnywhere().Clear();
}

TEST_F(CommonLinePatternsTest, AMissingFunctionIsReportedAndTheCallFails) {
  struct Case {
    suite::KlpFunction function;
    const char* text;
  };
  const Case cases[] = {
      {suite::KlpFunction::kGetHwtPatternID, "Error loading DLL ! \n3 GetHwtPatternID"},
      {suite::KlpFunction::kGetHwtPartInfo, "Error loading DLL ! \n2 GetHwtPartInfo"},
      {suite::KlpFunction::kGetHwtPatternSRC, "Error loading DLL ! \n4 GetHwtPatternSRC"},
      {suite::KlpFunction::kGetHwtPatternGMT, "Error loading DLL ! \n5 GetHwtPatternGMT"},
  };
  for (const Case& c : cases) {
    klp.missing = c.function;
    inst.ui().Clear();
    suite::HwtPatternEntries entries{};
    suite::HwtPartInfo info;
    int count = 0;
    // Apart from the pattern list call, the fake would return a failure for these arguments
    // anyway, so it is the message that shows the call was stopped for the missing function.
    const int result = c.function == suite::KlpFunction::kGetHwtPatternID ? KlpGetHwtPatternID("A.KLP", entries, count)
                       : c.function == suite::KlpFunction::kGetHwtPartInfo ? KlpGetHwtPartInfo("A.KLP", info)
                       : c.function == suite::KlpFunction::kGetHwtPatternSRC
                           ? KlpGetHwtPatternSRC("A.KLP", {}, "A.KLS")
                           : KlpGetHwtPatternGMT("A.KLP", 1, "A.GMT");
    EXPECT_NE(result, 0) << c.text;
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{c.text});
  }
}

TEST_F(CommonLinePatternsTest, TheLibraryWorksInItsFolderAndTheProcessFolderIsPutBack) {
  // Starting in a folder other than the library's makes both the change and the return visible.
  ASSERT_TRUE(platform::Dos().ChangeFolder("C:\\JOBS"));
  const std::string before = platform::Dos().CurrentFolder();
  suite::HwtPatternEntries entries{};
  int count = 0;
  KlpGetHwtPatternID("C:\\JOBS\\A.KLP", entries, count);
  EXPECT_EQ(klp.folderDuringCall, "C:\\ZELTA\\KLP\\BIN");
  EXPECT_EQ(platform::Dos().CurrentFolder(), before);
  // A library folder that does not exist leaves the process where it was.
  KlpLibrary().folder = "C:\\NOWHERE";
  KlpGetHwtPatternID("C:\\JOBS\\A.KLP", entries, count);
  // The fake still held the library folder from the first call, so this value also shows that the
  // second call reached the library.
  EXPECT_EQ(klp.folderDuringCall, before);
  EXPECT_EQ(platform::Dos().CurrentFolder(), before);
}

}  // namespace
}  // namespace talmiro::tools
