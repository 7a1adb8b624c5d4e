/*
 * Runs the switch between punch and laser nesting against the data files of a test installation,
 * then checks file contents, messages, the stored mode and the configuration in memory. The first
 * tests compare the planned checks and steps with fixed lists, the next ones run the file swap
 * alone, and the later ones go through the dialog command, the complete switch and the start-up.
 * Machine(), Configuration(), Extensions() and InputFolders() are reached through free functions
 * and not through the fixture, so a test sets whatever it depends on before it calls the code
 * under test.
 */
#include "config/nesting_mode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/current_machine.h"
#include "config/machine_files.h"
#include "config/program_exit.h"
#include "config/system_folders.h"
#include "config_fixtures.h"
#include "recording_config_view.h"
#include "records/nest_config.h"

namespace talmiro::config {
namespace {

using testing::DataHost;
using testing::HostExists;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Three groups of eight: the working files, the punch copies and the laser copies. The copies
// carry the prefix P or L, except for the machine files, which are named PUNCH and LASER. The
// tests both write this list and walk it to prove that nothing changed, so a file left out here
// would go unchecked.
constexpr const char* kSet[] = {
    "NST.PR",           "NST.PSP",          "NSTCONF.DAT",         "FNCONF.DAT",
    "NSTPARTS.DAT",     "NSTSTAND.DAT",     "FileNameList.txt",    "FileNameListFiller.txt",
    "PUNCH.PR",         "PUNCH.PSP",        "PNSTCONF.DAT",        "PFNCONF.DAT",
    "PNSTPARTS.DAT",    "PNSTSTAND.DAT",    "PFileNameList.txt",   "PFileNameListFiller.txt",
    "LASER.PR",         "LASER.PSP",        "LNSTCONF.DAT",        "LFNCONF.DAT",
    "LNSTPARTS.DAT",    "LNSTSTAND.DAT",    "LFileNameList.txt",   "LFileNameListFiller.txt",
};

class NestingModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NsLoadFolders();
    NsComputeDataFilePaths();
    // Exit requests go to an empty hook while a test runs. The previous hook is kept because the
    // setting outlives the fixture and has to be put back in TearDown.
    previousHook_ = SetProgramExitHook([](int) {});
  }
  void TearDown() override { SetProgramExitHook(previousHook_); }

  // Every file of the set holds its own name, so that each copy can be traced.
  void WriteSet() {
    for (const char* name : kSet) WriteHostFile(DataHost(inst, name), name);
  }
  // An absent file reads as "(none)", which is no name in the set, so one comparison covers both
  // the content and the absence of a file.
  std::string Content(const char* name) {
    const std::string host = DataHost(inst, name);
    return HostExists(host) ? ReadHostFile(host) : "(none)";
  }
  // Only unloaderKind differs from a default record. Giving the incoming and the working file
  // different kinds shows which of them was loaded.
  std::string ConfigBytes(uint8_t unloaderKind) {
    NestConfig config;
    config.set_unloaderKind(unloaderKind);
    return std::string(reinterpret_cast<const char*>(config.data()), config.size());
  }
  // The model decides the mode the machine belongs to: with ZW3015 the switch test expects the
  // laser extension LCD, with TP300 the punch extension GCD.
  std::string MachineFile(const char* name, const char* model) {
    return testing::NstPrBytes(NstPrHeader(), testing::MakeMachine(name, model, "2.50", 72),
                               testing::Stations(72));
  }

  testing::TestInstallation inst;
  ProgramExitHook previousHook_;
};

TEST_F(NestingModeTest, ChecksAndCopiesInTheirOrder) {
  // The order counts, because the first missing file is the one reported. The PSP files are not in
  // the list, since a switch goes ahead without them.
  EXPECT_EQ(ModeSwitchChecks(kPunchMode),
            (std::vector<std::string>{"NST.PR", "NSTCONF.DAT", "FNCONF.DAT", "NSTPARTS.DAT",
                                      "NSTSTAND.DAT", "PUNCH.PR", "PNSTCONF.DAT", "PFNCONF.DAT",
                                      "PNSTPARTS.DAT", "PNSTSTAND.DAT", "FileNameList.txt",
                                      "FileNameListFiller.txt", "PFileNameList.txt",
                                      "PFileNameListFiller.txt"}));
  // Index 5 is the first incoming name and index 13 the last, which shows that the names follow
  // the mode at both ends of the list.
  EXPECT_EQ(ModeSwitchChecks(kLaserMode)[5], "LASER.PR");
  EXPECT_EQ(ModeSwitchChecks(kLaserMode)[13], "LFileNameListFiller.txt");

  // Turns each step into one string so that whole lists can be compared: no mark for a plain copy,
  // "?" for a copy skipped when the source is absent, and "!" for the remaining kind, which
  // removes the target when the source is absent.
  auto text = [](const std::vector<ModeFileStep>& steps) {
    std::vector<std::string> out;
    for (const ModeFileStep& s : steps) {
      const char* kind = s.kind == ModeFileStep::kCopy ? "" : s.kind == ModeFileStep::kCopyIfPresent ? "?" : "!";
      out.push_back(kind + s.from + ">" + s.to);
    }
    return out;
  };
  // The working files are saved under the names of the mode being left before the incoming ones
  // overwrite them. The mode left is taken to be the opposite of the one requested, so a switch to
  // laser saves to the punch names.
  EXPECT_EQ(text(ModeSwitchSteps(kLaserMode)),
            (std::vector<std::string>{
                "NST.PR>PUNCH.PR", "?NST.PSP>PUNCH.PSP", "NSTCONF.DAT>PNSTCONF.DAT",
                "FNCONF.DAT>PFNCONF.DAT", "NSTPARTS.DAT>PNSTPARTS.DAT",
                "NSTSTAND.DAT>PNSTSTAND.DAT", "LASER.PR>NST.PR", "LNSTCONF.DAT>NSTCONF.DAT",
                "LFNCONF.DAT>FNCONF.DAT", "LNSTPARTS.DAT>NSTPARTS.DAT",
                "LNSTSTAND.DAT>NSTSTAND.DAT", "!LASER.PSP>NST.PSP",
                "FileNameList.txt>PFileNameList.txt",
                "FileNameListFiller.txt>PFileNameListFiller.txt",
                "LFileNameList.txt>FileNameList.txt",
                "LFileNameListFiller.txt>FileNameListFiller.txt"}));
  EXPECT_EQ(text(ModeSwitchSteps(kPunchMode))[0], "NST.PR>LASER.PR");
  EXPECT_EQ(text(ModeSwitchSteps(kPunchMode))[11], "!PUNCH.PSP>NST.PSP");
}

TEST_F(NestingModeTest, SwapToPunchSavesTheLaserSetAndBringsInThePunchSet) {
  WriteSet();
  ASSERT_EQ(NsSwitchFilesToPunch(), 1);
  struct Expect {
    const char* file;
    const char* content;
  };
  // Each content names the file it came from. LASER.PR must hold "NST.PR"; had the incoming copy
  // run before the save, it would hold "PUNCH.PR".
  const Expect expected[] = {
      {"LASER.PR", "NST.PR"},           {"LASER.PSP", "NST.PSP"},
      {"LNSTCONF.DAT", "NSTCONF.DAT"},  {"LNSTSTAND.DAT", "NSTSTAND.DAT"},
      {"NST.PR", "PUNCH.PR"},           {"NST.PSP", "PUNCH.PSP"},
      {"NSTCONF.DAT", "PNSTCONF.DAT"},  {"FNCONF.DAT", "PFNCONF.DAT"},
      {"NSTPARTS.DAT", "PNSTPARTS.DAT"}, {"NSTSTAND.DAT", "PNSTSTAND.DAT"},
      {"LFileNameList.txt", "FileNameList.txt"},
      {"FileNameListFiller.txt", "PFileNameListFiller.txt"},
      {"PUNCH.PR", "PUNCH.PR"},  // the incoming copies stay
  };
  for (const Expect& e : expected) EXPECT_EQ(Content(e.file), e.content) << e.file;
}

TEST_F(NestingModeTest, WithoutTheIncomingPspTheWorkingPspIsDeleted) {
  WriteSet();
  // Without this file there is nothing to replace NST.PSP, and leaving it would keep the PSP of
  // the laser set beside the punch files.
  std::filesystem::remove(DataHost(inst, "PUNCH.PSP"));
  ASSERT_EQ(NsSwitchFilesToPunch(), 1);
  EXPECT_EQ(Content("LASER.PSP"), "NST.PSP");
  EXPECT_EQ(Content("NST.PSP"), "(none)");

  // Without a working PSP the save is skipped silently.
  WriteSet();
  std::filesystem::remove(DataHost(inst, "NST.PSP"));
  // WriteSet has just created this file too. It must go, or its own old content would hide whether
  // the save was skipped.
  std::filesystem::remove(DataHost(inst, "LASER.PSP"));
  ASSERT_EQ(NsSwitchFilesToPunch(), 1);
  EXPECT_EQ(Content("LASER.PSP"), "(none)");
  EXPECT_EQ(Content("NST.PSP"), "PUNCH.PSP");
}

TEST_F(NestingModeTest, AMissingFileStopsTheSwapBeforeAnyCopy) {
  // PFileNameListFiller.txt is the last name checked for punch. A swap that copied while it was
  // still checking would have altered files by the time it got there.
  const struct {
    int mode;
    const char* missing;
  } cases[] = {{kPunchMode, "PFileNameListFiller.txt"}, {kPunchMode, "NST.PR"},
               {kLaserMode, "LNSTPARTS.DAT"}, {kLaserMode, "FileNameList.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // Puts back the file that the previous case removed.
    WriteSet();
    std::filesystem::remove(DataHost(inst, c.missing));
    inst.ui().Clear();
    EXPECT_EQ(c.mode == kPunchMode ? NsSwitchFilesToPunch() : NsSwitchFilesToLaser(), 0);
    // Exactly one message is expected, with the full Windows path of the missing file.
    EXPECT_EQ(inst.ui().Texts(), std::vector<std::string>{std::string("Part File Does Not Exist\n") +
                                                          "c:\\zelta\\fms\\data\\" + c.missing});
    for (const char* name : kSet) {
      if (std::string(name) != c.missing) {
        EXPECT_EQ(Content(name), name);
      }
    }
  }
}

TEST_F(NestingModeTest, ExtensionsFollowTheMachineType) {
  for (int type = 0; type <= 6; ++type) {
    Machine().classification.machineType = type;
    NsApplyModeExtensions();
    // Types 2 and 4 are the laser types; the other values from 0 to 6 get the punch extensions.
    // The code extension is held without its dot, the geometry one with it.
    const bool laser = type == 2 || type == 4;
    EXPECT_EQ(Extensions().code, laser ? "LCD" : "GCD");
    EXPECT_EQ(Extensions().geometryDot, laser ? ".LMT" : ".GMT");
  }
}

TEST_F(NestingModeTest, ChoosingTheCurrentModeChangesNothing) {
  WriteSet();
  testing::RecordingConfigView view;
  // Kept to show that confirming the same mode leaves the settings file byte for byte as it was.
  const std::string ini = ReadHostFile(inst.root() + "/suite.ini");
  inst.ui().QueueDialog("Change Nesting Mode", [](ui::Dialog& d) {
    EXPECT_EQ(d.At(ChangeModeDialog::kModeGroup).selected, 0);  // punch
    d.Press(ui::kIdOk);
  });
  EXPECT_EQ(ChangeModeCommand(), 1);
  // The parts lists are written even though no switch follows; none of the reload or refresh calls
  // may appear.
  EXPECT_EQ(view.calls, std::vector<std::string>{"write parts"});
  for (const char* name : kSet) EXPECT_EQ(Content(name), name);
  EXPECT_EQ(ReadHostFile(inst.root() + "/suite.ini"), ini);
}

// An empty texts list means that the switch must finish without any message.
struct SwitchCase {
  const char* what;
  int newMode;
  const char* incomingModel;  // the model of the machine file of the new mode
  std::vector<std::string> texts;
};

TEST_F(NestingModeTest, SwitchReloadsEverythingAndReportsAMismatchedMachine) {
  const SwitchCase cases[] = {
      {"to laser", kLaserMode, "ZW3015", {}},
      {"to punch with a laser machine", kPunchMode, "ZW3015",
       {"Internal Error:\nNST.PR is still LASER machine mode "}},
      {"to laser with a punch machine", kLaserMode, "TP300",
       {"Internal Error:\nNST.PR is still PUNCH machine mode "}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSet();
    const char* prefix = c.newMode == kPunchMode ? "P" : "L";
    // The plain name written by WriteSet is no machine record, so the incoming machine file is
    // replaced by one that can be loaded after the swap.
    WriteHostFile(DataHost(inst, c.newMode == kPunchMode ? "PUNCH.PR" : "LASER.PR"),
                  MachineFile("NEW", c.incomingModel));
    WriteHostFile(DataHost(inst, std::string(prefix) + "NSTCONF.DAT"), ConfigBytes(2));
    WriteHostFile(DataHost(inst, "NSTCONF.DAT"), ConfigBytes(0));
    // Starts from the opposite mode, so that the mode read back afterwards proves that the switch
    // stored it.
    if (c.newMode == kPunchMode) {
      inst.installation().sysPath().NstRegistrySetNestingModeToLaser();
    } else {
      inst.installation().sysPath().NstRegistrySetNestingModeToPunch();
    }
    // Forgets the folders remembered by the previous case, which would otherwise satisfy the check
    // for C:\OLDMODE.
    InputFolders() = ModeInputFolders();
    testing::RecordingConfigView view;
    view.SetCurrentInputFolder("C:\\OLDMODE");
    inst.ui().Clear();

    NsChangeNestingMode(c.newMode);
    EXPECT_EQ(inst.ui().Texts(), c.texts);
    int mode = 0;
    inst.installation().sysPath().NstRegistryGetNestingMode(mode);
    EXPECT_EQ(mode, c.newMode);
    EXPECT_EQ(Machine().name, "NEW");
    EXPECT_EQ(Configuration().unloaderKind(), 2);
    // The extensions follow the machine that was loaded, not the mode requested. Switching to
    // punch with a ZW3015 stores punch mode but still gives LCD, along with the message about the
    // mismatch.
    EXPECT_EQ(Extensions().code, std::string(c.incomingModel) == "ZW3015" ? "LCD" : "GCD");
    // The folder of the mode left is remembered; the new one comes from FMS_INP.
    EXPECT_EQ(c.newMode == kPunchMode ? InputFolders().laser : InputFolders().punch, "C:\\OLDMODE");
    EXPECT_EQ(view.CurrentInputFolder(), "c:\\zelta\\inp");
    // The order is part of the check: parts and grid are renewed first, and the folder and machine
    // name are shown last.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"reload parts", "refresh grid",
                                                    "refresh columns", "clear kvl bins",
                                                    "folder c:\\zelta\\inp", "machine NEW"}));
  }
}

TEST_F(NestingModeTest, StartUpModeFollowsTheMachine) {
  // Laser comes first, so the second pass has to move both the stored mode and FMS_INP back to
  // their punch values.
  for (int type : {2, 0}) {
    Machine().classification.machineType = type;
    NsSetModeAtStartUp();
    int mode = 0;
    inst.installation().sysPath().NstRegistryGetNestingMode(mode);
    EXPECT_EQ(mode, type == 2 ? kLaserMode : kPunchMode);
    EXPECT_EQ(Extensions().code, type == 2 ? "LCD" : "GCD");
    std::string inp;
    inst.installation().sysPath().NstGetRegistryCharStrValue("File Path", "FMS_INP", inp);
    EXPECT_EQ(inp, type == 2 ? "c:\\zelta\\linp" : "c:\\zelta\\inp");
  }
  EXPECT_TRUE(inst.ui().Texts().empty());
}

}  // namespace
}  // namespace talmiro::config
