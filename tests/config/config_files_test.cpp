/*
 * Checks how the configuration records are read, written and turned into the input folder, with
 * the failures injected or made from damaged files. The functions under test share one global
 * configuration, one set of folders and one error latch, so tests put a known value in before a
 * call and look at the same globals after it. The paths have to be computed before a record is
 * read or written, which the fixture does. A program exit is caught by a hook and recorded as a
 * number.
 */
#include "config/config_files.h"

#include <gtest/gtest.h>

#include "config/program_exit.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "platform/fault_injection.h"
#include "records/nest_config.h"
#include "suite/error_latch.h"

namespace talmiro::config {
namespace {

using testing::DataHost;
using testing::ReadHostFile;
using testing::WriteHostFile;

std::string Bytes(const NestConfig& config) {
  return std::string(reinterpret_cast<const char*>(config.data()), config.size());
}

class ConfigFilesTest : public ::testing::Test {
 protected:
  // The folders are loaded first, then the data file paths. The exit hook holds a pointer to this
  // fixture, so TearDown must put the previous hook back before the object goes.
  void SetUp() override {
    NsLoadFolders();
    NsComputeDataFilePaths();
    previousHook_ = SetProgramExitHook([this](int code) { exitCodes_.push_back(code); });
  }
  void TearDown() override { SetProgramExitHook(previousHook_); }

  testing::TestInstallation inst;
  std::vector<int> exitCodes_;
  ProgramExitHook previousHook_;
};

TEST_F(ConfigFilesTest, ConfigurationRoundTripsEveryByte) {
  NestConfig config;
  // Since 7 is odd, the 256 bytes all get different values (byte 0 is 1, byte 1 is 8, byte 255 is
  // 250), so a byte lost or moved on the way shows up.
  for (size_t i = 0; i < config.size(); ++i) config.data()[i] = static_cast<uint8_t>(i * 7 + 1);
  WriteHostFile(DataHost(inst, "NSTCONF.DAT"), Bytes(config));
  ASSERT_EQ(NsReadConfig(), 1);
  EXPECT_EQ(Configuration(), config);
  // Changing one field through the global record and writing it must leave all the other bytes as
  // they were read.
  Configuration().set_scheduleMode(1);
  ASSERT_EQ(NsWriteConfig(), 1);
  config.set_scheduleMode(1);
  EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), Bytes(config));
}

TEST_F(ConfigFilesTest, ReadFailuresRaise9998AndKeepTheConfiguration) {
  NestConfig good;
  good.set_machineKind(2);
  struct Case {
    const char* what;
    std::string bytes;
    platform::FaultOp fault;
  };
  const Case cases[] = {
      {"short", Bytes(good).substr(0, 255), platform::FaultOp::kOpen},
      {"empty", std::string(), platform::FaultOp::kOpen},
      {"close fails", Bytes(good), platform::FaultOp::kClose},
      {"read fails", Bytes(good), platform::FaultOp::kRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Configuration().Clear();
    // The 7 marks the configuration in memory. The good file holds 2, so a read that fails late,
    // even at close, but has already copied its data would be seen.
    Configuration().set_machineKind(7);
    WriteHostFile(DataHost(inst, "NSTCONF.DAT"), c.bytes);
    // Only a file of full length needs an injected fault; the short and the empty one fail by
    // their size, and their fault entry is not used.
    if (c.bytes.size() == 256) platform::Faults().FailNth(c.fault, 1, EIO, "NSTCONF");
    EXPECT_EQ(NsReadConfig(), 0);
    EXPECT_EQ(suite::Latch().number(), suite::kErrConfigRead);
    EXPECT_EQ(Configuration().machineKind(), 7);
    // The latch and the faults outlive the call, so both are reset before the next case; otherwise
    // an old error number could satisfy its check.
    suite::Latch().Clear();
    platform::Faults().Reset();
  }
}

TEST_F(ConfigFilesTest, WriteFailureRaises9999AndKeepsTheFile) {
  const std::string before = ReadHostFile(DataHost(inst, "NSTCONF.DAT"));
  Configuration().set_machineKind(3);
  // Close is included because all bytes have been handed over by then: even so, the old content
  // must still be the one under the file's name.
  for (platform::FaultOp op : {platform::FaultOp::kOpen, platform::FaultOp::kWrite,
                               platform::FaultOp::kClose}) {
    platform::Faults().FailNth(op, 1, EIO, "NSTCONF");
    EXPECT_EQ(NsWriteConfig(), 0);
    EXPECT_EQ(suite::Latch().number(), suite::kErrConfigWrite);
    EXPECT_EQ(ReadHostFile(DataHost(inst, "NSTCONF.DAT")), before);
    suite::Latch().Clear();
    platform::Faults().Reset();
  }
}

// One row of the input folder rule: the drive and folder name from the configuration, the FMS_INP
// path, and the folder that results.
struct InputCase {
  char drive;
  const char* folderName;
  const char* fmsInp;
  const char* inputFolder;
};

TEST_F(ConfigFilesTest, LoadConfigurationSetsTheInputFolder) {
  // The drive letter replaces that of FMS_INP and the name is appended: 'D' and JOB1 turn
  // C:\ZELTA\FMS\INP into D:\ZELTA\FMS\INP\JOB1. With drive 0 the path stays as it is and the name
  // is ignored. A backslash already at the end is not doubled.
  const InputCase cases[] = {
      {'D', "JOB1", "C:\\ZELTA\\FMS\\INP", "D:\\ZELTA\\FMS\\INP\\JOB1"},
      {'D', "", "C:\\ZELTA\\FMS\\INP", "D:\\ZELTA\\FMS\\INP"},
      {0, "JOB1", "C:\\ZELTA\\FMS\\INP", "C:\\ZELTA\\FMS\\INP"},
      {'E', "A\\B", "C:\\ZELTA\\FMS\\INP\\", "E:\\ZELTA\\FMS\\INP\\A\\B"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.inputFolder);
    inst.installation().sysPath().NstSetRegistryCharStrValue("File Path", "FMS_INP", c.fmsInp);
    NestConfig config;
    config.set_inputDrive(c.drive);
    config.set_inputFolderName(c.folderName);
    WriteHostFile(DataHost(inst, "NSTCONF.DAT"), Bytes(config));
    ASSERT_EQ(NsLoadConfiguration(), 1);
    EXPECT_EQ(Folders().inputFolder, c.inputFolder);
    EXPECT_EQ(Configuration(), config);
  }
  EXPECT_TRUE(exitCodes_.empty());
}

TEST_F(ConfigFilesTest, UnreadableConfigurationEndsTheProgramWithMinusOne) {
  std::remove(DataHost(inst, "NSTCONF.DAT").c_str());
  ::testing::internal::CaptureStdout();
  // The hook returns here, so the call goes on and gives 0. The same text must appear both on
  // standard output and in the user interface.
  EXPECT_EQ(NsLoadConfiguration(), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string expected =
      "Can't read configuration data c:\\zelta\\fms\\data\\NSTCONF.DAT: No such file or directory\n";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{expected});
  EXPECT_EQ(exitCodes_, std::vector<int>{-1});
}

TEST_F(ConfigFilesTest, ResetInputFolderFollowsTheZeltaVariable) {
  Folders().inputFolder = "D:\\JOBS";
  Folders().inputTail = "INP";
  inst.installation().sysPath().NstSetRegistryCharStrValue("Environment", "Zelta", "C:\\ZELTA");
  // The result is the Zelta variable joined with the input tail; the earlier D:\JOBS plays no
  // part.
  NsResetInputFolder();
  EXPECT_EQ(Folders().inputFolder, "C:\\ZELTA\\INP");
}

TEST_F(ConfigFilesTest, FnConfigIsOneRecordOf320Bytes) {
  FnConfig fn;
  fn.set_laserMachine("LASER1");
  fn.set_turretGenLastParam(4);
  fn.data()[300] = 0x42;
  const std::string bytes(reinterpret_cast<const char*>(fn.data()), fn.size());
  WriteHostFile(DataHost(inst, "FNCONF.DAT"), bytes);
  FnConfig read;
  ASSERT_EQ(NsReadFnConfig(read), 1);
  EXPECT_EQ(read, fn);
  EXPECT_EQ(read.laserMachine(), "LASER1");

  // One byte less than the record size of 320 is enough for a refusal, and the caller's record
  // must then keep its default content.
  WriteHostFile(DataHost(inst, "FNCONF.DAT"), bytes.substr(0, 319));
  inst.ui().Clear();
  FnConfig untouched;
  EXPECT_EQ(NsReadFnConfig(untouched), 0);
  EXPECT_EQ(untouched, FnConfig());
  ASSERT_EQ(inst.ui().Texts().size(), 1u);
  // Finding the text at position 0 tests the start only, so the reason after the path is left
  // open.
  EXPECT_EQ(inst.ui().Texts()[0].rfind("c:\\zelta\\fms\\data\\FNCONF.DAT: ", 0), 0u);
}

}  // namespace
}  // namespace talmiro::config
