/*
 * Tests reading, checking and rewriting the binary tool data files, which hold a header, a machine
 * record and then the used tool records. Broken files are made by cutting or patching a good one,
 * so that each stops the read at a chosen stage. The readers fill program-wide tables, and
 * NsWriteGmtUsedTools takes its records from UsedTools(), so what an earlier call left there
 * matters to the next.
 */
#include "tools/tool_data_file.h"

#include <gtest/gtest.h>

#include "run/engine_files_support.h"

namespace talmiro::tools {
namespace {

class ToolDataFileTest : public testing::EngineFilesTest {
 protected:
  static constexpr const char* kPath = "C:\\JOBS\\PART.GMT";
};

TEST_F(ToolDataFileTest, ReadsTheUsedToolsAndTheirSourceFields) {
  ToolDataHeader header;
  header.set_versionText("ver1.0");
  config::_machine machine;
  machine.set_model("SALV 30");
  WriteDos(kPath, ToolDataBytes(header, machine, {Tool(3, "RO"), Tool(14, "SP", "LOUVRE")}));
  // The result is the number of tools; NsReadUsedTools below returns just 1 for success.
  EXPECT_EQ(NsReadGmtUsedTools(kPath), 2);
  EXPECT_EQ(UsedTools().tools[1].specialName(), "LOUVRE");
  EXPECT_EQ(UsedTools().tools[2], config::_tools()) << "a zero record follows the last tool";
  std::string model, version;
  EXPECT_EQ(NsReadUsedTools(kPath, model, version), 1);
  EXPECT_EQ(model, "SALV 30");
  EXPECT_EQ(version, "ver1.0");
  ASSERT_EQ(ReadGMTFile(kPath), 1);
  EXPECT_EQ(CurrentToolData().machine.model(), "SALV 30");
  EXPECT_TRUE(inst.ui().Texts().empty());
}

TEST_F(ToolDataFileTest, BrokenFilesAreReportedAndNothingIsStoredBeyondTheTable) {
  const std::string good = ToolDataBytes({}, {}, {Tool(1, "RO")});
  ToolDataHeader huge;
  // The header claims 120 tools and zero bytes are appended to match, so the read has to stop
  // because of the count and not because data is missing.
  huge.set_usedToolCount(120);
  std::string tooMany = ToolDataBytes({}, {}, {});
  tooMany.replace(0, huge.size(), reinterpret_cast<const char*>(huge.data()), huge.size());
  tooMany.append(120 * 64, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;  // of NsReadGmtUsedTools; empty: no message
  };
  // The cuts at 100 and 300 bytes fall inside the header and the machine record, and the last one
  // takes a single byte from the tool record. A file with no tools also gives 0 but no message, so
  // the result alone does not tell empty from broken.
  const Case cases[] = {
      {"no used tools", ToolDataBytes({}, {}, {}), ""},
      {"short header", good.substr(0, 100), "read error (header) : "},
      {"short machine record", good.substr(0, 300), "read error (machine) : "},
      {"short used tools", good.substr(0, good.size() - 1), "read error (used tool) : "},
      {"count beyond 99", tooMany, "read error (used tool) : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.ui().Clear();
    WriteDos(kPath, c.bytes);
    EXPECT_EQ(NsReadGmtUsedTools(kPath), 0);
    EXPECT_EQ(inst.ui().Texts(),
              c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text + kPath});
    std::string model, version;
    inst.ui().Clear();
    // The same files go through the second reader, which refuses them too, the one without tools
    // included, but leaves any message to its caller.
    EXPECT_EQ(NsReadUsedTools(kPath, model, version), 0);
    EXPECT_TRUE(inst.ui().Texts().empty()) << "silent";
  }
  inst.ui().Clear();
  EXPECT_EQ(NsReadGmtUsedTools("C:\\JOBS\\MISSING.GMT"), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"open error: C:\\JOBS\\MISSING.GMT"});
  inst.ui().Clear();
  EXPECT_EQ(ReadGMTFile("C:\\JOBS\\MISSING.GMT"), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"Internal Error\nReadGMTFile"});
}

TEST_F(ToolDataFileTest, WritesAsManyRecordsAsTheFileCountsWhateverIsInMemory) {
  WriteDos(kPath, ToolDataBytes({}, {}, {Tool(1, "SP", "A"), Tool(2, "SP", "B")}) + "tail");
  // Memory holds three tools and the file counts two. Only ?001 and ?002 may be written; a third
  // record would overwrite the "tail" bytes, which have to survive.
  UsedTools().count = 3;
  for (int i = 0; i < 3; ++i) UsedTools().tools[static_cast<size_t>(i)] = Tool(static_cast<int16_t>(i + 1), "SP", "?00" + std::to_string(i + 1));
  ASSERT_EQ(NsWriteGmtUsedTools(kPath), 1);
  const std::string bytes = ReadDos(kPath);
  EXPECT_EQ(bytes, ToolDataBytes({}, {}, {Tool(1, "SP", "?001"), Tool(2, "SP", "?002")}) + "tail");

  inst.ui().Clear();
  EXPECT_EQ(NsWriteGmtUsedTools("C:\\JOBS\\MISSING.GMT"), 0);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{"open error: C:\\JOBS\\MISSING.GMT"});
}

TEST_F(ToolDataFileTest, VersionCheck) {
  struct Case {
    const char* text;
    uint8_t number;
    int result;
  };
  // The text must begin with "ver" in either letter case, and the version number must be 1. The
  // digits in the text do not count: VER5.0 with number 1 passes, while VER1.0 with number 2
  // fails.
  const Case cases[] = {{"ver1.0", 1, 1}, {"VER5.0", 1, 1}, {"VER1.0", 2, 0}, {"vr1.0", 1, 0}, {"", 1, 0}};
  for (const Case& c : cases) {
    ToolDataHeader header;
    header.set_versionText(c.text);
    header.set_versionNumber(c.number);
    WriteDos(kPath, ToolDataBytes(header, {}, {}));
    EXPECT_EQ(NsCheckGmtVersion(kPath), c.result) << c.text << " " << int{c.number};
  }
  EXPECT_EQ(NsCheckGmtVersion("C:\\JOBS\\MISSING.GMT"), 0);
}

}  // namespace
}  // namespace talmiro::tools
