#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/instance_lock.h"
#include "support/test_installation.h"

namespace talmiro::platform {
namespace {

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  IniFile ini;
  std::string error;
  // The text mixes LF and CR LF line ends and puts spaces around one "="; none of these may reach
  // the values.
  ASSERT_TRUE(ini.Parse("; comment\n[File Path]\nFMS_DATA = c:\\zelta\\fms\\data\\\r\n\n"
                        "# other comment\n[Nesting]\nMode=2\n",
                        error))
      << error;
  EXPECT_EQ(ini.Get("file path", "fms_data"), "c:\\zelta\\fms\\data\\");
  EXPECT_EQ(ini.Get("Nesting", "Mode"), "2");
  EXPECT_EQ(ini.Get("Nesting", "Missing"), std::nullopt);
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"File Path", "Nesting"}));
  ini.Set("Nesting", "Mode", "1");
  ini.Set("New", "Key", "value with = sign");
  IniFile again;
  ASSERT_TRUE(again.Parse(ini.Serialise(), error)) << error;
  EXPECT_EQ(again.Get("Nesting", "Mode"), "1");
  EXPECT_EQ(again.Get("new", "key"), "value with = sign");
}

TEST(IniFile, RefusesAFileThatCannotBeParsedAndKeepsWhatItHad) {
  IniFile ini;
  std::string error;
  ASSERT_TRUE(ini.Parse("[A]\nk=v\n", error));
  for (const char* text : {"[A]\nno equals sign\n", "[unclosed\nk=v\n", "[A]\n=value\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ini.Parse(text, error));
    EXPECT_NE(error.find("cannot be parsed"), std::string::npos) << error;
  }
  // The length 9 carries the NUL byte into the view; without it the text would end after "k=v" and
  // be valid.
  EXPECT_FALSE(ini.Parse(std::string_view("[A]\nk=v\0\n", 9), error));
  EXPECT_EQ(ini.Get("A", "k"), "v");

  testing::TempDir dir;
  testing::WriteHostFile(dir.path() + "/suite.ini", "[Drives]\nC /x\n");
  EXPECT_FALSE(ini.Load(dir.path() + "/suite.ini", error));
  EXPECT_NE(error.find("suite.ini: line 2 cannot be parsed: C /x"), std::string::npos) << error;
  EXPECT_FALSE(ini.Load(dir.path() + "/none.ini", error));
  // missingIsEmpty turns the missing file into a success with no sections, so the "A" kept so far
  // is gone.
  EXPECT_TRUE(ini.Load(dir.path() + "/none.ini", error, /*missingIsEmpty=*/true));
  EXPECT_TRUE(ini.Sections().empty());
}

TEST(NamedMutex, ASecondCreateSeesTheFirst) {
  testing::TempDir dir;
  NamedMutex first = NamedMutex::Create("Nesting", dir.path());
  ASSERT_TRUE(first.owned());
  EXPECT_FALSE(first.alreadyExisted());
  NamedMutex second = NamedMutex::Create("Nesting", dir.path());
  EXPECT_FALSE(second.owned());
  EXPECT_TRUE(second.alreadyExisted());
  NamedMutex other = NamedMutex::Create("NestingQuoris", dir.path());
  EXPECT_TRUE(other.owned());
  first.Release();
  EXPECT_FALSE(testing::HostExists(dir.path() + "/Nesting.lock")) << "the owner removes its lock file";
  EXPECT_TRUE(NamedMutex::Create("Nesting", dir.path()).owned());
}

TEST(NamedMutex, IsHeldLooksWithoutTaking) {
  testing::TempDir dir;
  EXPECT_FALSE(NamedMutex::IsHeld("NestingQuoris", dir.path())) << "no file";
  EXPECT_FALSE(testing::HostExists(dir.path() + "/NestingQuoris.lock")) << "looking makes no file";
  NamedMutex holder = NamedMutex::Create("NestingQuoris", dir.path());
  ASSERT_TRUE(holder.owned());
  EXPECT_TRUE(NamedMutex::IsHeld("NestingQuoris", dir.path()));
  // Two programs looking at the same moment hold nothing, so neither sees the other.
  testing::WriteHostFile(dir.path() + "/Other.lock", "");
  EXPECT_FALSE(NamedMutex::IsHeld("Other", dir.path()));
  holder.Release();
  EXPECT_FALSE(NamedMutex::IsHeld("NestingQuoris", dir.path()));
}

TEST(NamedMutex, ALockThatCannotBeTakenSaysWhy) {
  testing::TempDir dir;
  const NamedMutex missing = NamedMutex::Create("Nesting", dir.path() + "/none");
  EXPECT_FALSE(missing.valid());
  EXPECT_FALSE(missing.owned());
  EXPECT_EQ(missing.error(), dir.path() + "/none/Nesting.lock: No such file or directory");
}

TEST(InstallationIdentity, OneFolderOneIdentity) {
  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  std::filesystem::create_directories(home + "/sub");
  std::filesystem::create_directory_symlink(home, dir.path() + "/link");
  const std::string identity = InstallationIdentity("Nesting", home);
  for (const std::string& same : {home + "/", home + "/.", home + "/sub/..", dir.path() + "/link", dir.path() + "/link/"}) {
    EXPECT_EQ(InstallationIdentity("Nesting", same), identity) << same;
  }
  EXPECT_NE(InstallationIdentity("Nesting", home + "/sub"), identity);
  EXPECT_EQ(identity.rfind("Nesting-", 0), 0u);
}

}  // namespace
}  // namespace talmiro::platform
