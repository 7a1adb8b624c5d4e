/*
 * Checks how a machine is classified from the configuration's machine kind, the header's
 * blank-nesting flag and the machine record. The first test calls the rule function directly on
 * records built in memory. The second goes through NSTCONF.DAT and NST.PR, and shows that the
 * result comes from the files, leaves the loaded configuration alone, and is not delivered at all
 * when either file is broken.
 */
#include "config/machine_class.h"

#include <gtest/gtest.h>

#include "config/config_files.h"
#include "config/machine_files.h"
#include "config/system_folders.h"
#include "config_fixtures.h"

namespace talmiro::config {
namespace {

struct ClassCase {
  const char* model;
  const char* series;
  char typeLetter;
  uint8_t kind;
  uint8_t blankNesting;
  int type;
  int nsEngine;
};

// Each row is one classification, and neighbouring rows often differ in a single input to show
// which rule wins. TP300 with kind 2 gets nsEngine 0, and setting blankNesting to 1 flips it to 1;
// QZ2510 keeps nsEngine 1 even with series QV, where only its type changes from 0 to 4.
TEST(MachineClass, ClassificationRules) {
  const ClassCase cases[] = {
      {"QZ2510", "", 0, 2, 0, 0, 1},     // QZ: type 0 and nsEngine 1 whatever the kind
      {"QZ2510", "", 'L', 3, 0, 0, 1},
      {"ZW3015", "", 0, 0, 0, 2, 0},     // laser
      {"WKM4020", "", 'P', 0, 0, 2, 0},
      {"FENPX25", "", 0, 0, 0, 5, 0},
      {"FENORA", "", 0, 0, 0, 1, 0},
      {"FENX", "", 'Y', 0, 0, 1, 0},     // FEN wins over the type letter
      {"TP300", "", 'Y', 0, 0, 3, 0},
      {"TP300", "", 'P', 0, 0, 3, 0},
      {"TP300", "", 'L', 0, 0, 1, 0},
      {"TP300", "", 'X', 0, 0, 0, 1},    // other punch, kind 0: NSPREPRO family
      {"TP300", "", 0, 1, 0, 0, 1},
      {"TP300", "", 0, 2, 0, 0, 0},      // kind 2, type 0: FNPREPRO family ...
      {"TP300", "", 0, 2, 1, 0, 1},      // ... unless blank-parts nesting
      {"TP300", "", 0, 3, 0, 0, 0},
      {"SALFEN1", "QV", 0, 0, 0, 6, 0},  // QV rules
      {"FENORA", "QV", 0, 0, 0, 6, 0},
      {"QZ2510", "QV", 0, 0, 0, 4, 1},
      {"TP300", "QV", 'L', 0, 0, 4, 0},
      {"qz2510", "", 0, 0, 0, 0, 1},     // prefixes are case-sensitive: other punch, kind 0
      {"zw3015", "", 0, 0, 0, 0, 1},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.model << " " << c.series << " kind " << int(c.kind));
    NestConfig config;
    config.set_machineKind(c.kind);
    NstPrHeader header;
    header.set_blankNesting(c.blankNesting);
    _machine m;
    m.set_model(c.model);
    m.set_series(c.series);
    m.set_typeLetter(c.typeLetter);
    const MachineClass got = NsClassifyMachine(config, header, m);
    // The kind is passed through unchanged, whatever type and engine the rules arrive at.
    EXPECT_EQ(got.machineKind, c.kind);
    EXPECT_EQ(got.machineType, c.type);
    EXPECT_EQ(got.nsEngine, c.nsEngine);
  }
}

TEST(MachineClass, GetMachineClassReadsTheFilesAfresh) {
  testing::TestInstallation inst;
  NsLoadFolders();
  NsComputeDataFilePaths();
  NestConfig config;
  config.set_machineKind(2);
  testing::WriteHostFile(testing::DataHost(inst, "NSTCONF.DAT"),
                         std::string(reinterpret_cast<const char*>(config.data()), 256));
  testing::WriteHostFile(
      testing::DataHost(inst, "NST.PR"),
      testing::NstPrBytes(NstPrHeader(), testing::MakeMachine("L1", "ZW3015", "2.50", 72),
                          testing::Stations(72)));
  Machine().classification = MachineClass();
  // Memory is given kind 0 while the file holds 2, so a result of 2 can only have come from the
  // file.
  Configuration().set_machineKind(0);
  ASSERT_EQ(NsGetMachineClass(), 1);
  EXPECT_EQ(Machine().classification.machineKind, 2);
  EXPECT_EQ(Machine().classification.machineType, 2);
  EXPECT_EQ(Configuration().machineKind(), 0);  // the records in memory are not touched

  struct Broken {
    const char* file;
    size_t keep;
  };
  // NSTCONF.DAT is cut to 100 of its 256 bytes. NST.PR is cut at 300, past its 64-byte header but
  // inside the machine record that follows.
  for (const Broken& b : {Broken{"NSTCONF.DAT", 100}, Broken{"NST.PR", 300}}) {
    SCOPED_TRACE(b.file);
    const std::string host = testing::DataHost(inst, b.file);
    const std::string saved = testing::ReadHostFile(host);
    testing::WriteHostFile(host, saved.substr(0, b.keep));
    MachineClass out;
    // 9 is a marker that no rule in the table yields; finding it again shows that a failed call
    // leaves the caller's result untouched.
    out.machineType = 9;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NsGetMachineClass(out), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(b.keep == 100 ? "nstconf.dat file read error" : "nst.pr file read error"),
              std::string::npos);
    EXPECT_EQ(out.machineType, 9);
    // The whole file is put back so that the next case fails because of its own file alone.
    testing::WriteHostFile(host, saved);
  }
  // A missing file is reported as an open error, unlike the read error of a short one.
  std::remove((testing::DataHost(inst, "NST.PR")).c_str());
  MachineClass out;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(NsGetMachineClass(out), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("nst.pr file open error: "),
            std::string::npos);
}

}  // namespace
}  // namespace talmiro::config
