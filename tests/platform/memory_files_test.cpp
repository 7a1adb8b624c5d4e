// The files the fuzz targets keep in memory: read, written whole, renamed and removed as host
// files are, through C streams.
#include "platform/memory_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/dos_path.h"
#include "support/test_installation.h"

namespace talmiro::platform::memory {
namespace {

std::string ReadAll(std::FILE* stream) {
  std::string text;
  char buffer[7];  // smaller than the files, so reads continue where the last one ended
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, n);
  return text;
}

TEST(MemoryFiles, BehaveAsHostFilesDo) {
  testing::TempDir dir;  // drive C, for the full forms of the paths; nothing is written there
  Dos().MapDrive('C', dir.path());
  SetFolder("C:\\FUZZ");
  Put("c:\\other\\In.DAT", "0123456789abcdef");
  EXPECT_TRUE(Handles("C:\\OTHER\\IN.DAT")) << "names compare without regard to case";
  EXPECT_TRUE(Handles("C:\\FUZZ\\NEW.DAT")) << "new files below the folder";
  EXPECT_FALSE(Handles("C:\\OTHER\\NEW.DAT"));
  EXPECT_EQ(Size("C:\\OTHER\\..\\OTHER\\IN.DAT"), 16);

  std::FILE* in = Open("C:\\OTHER\\IN.DAT", "rb");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadAll(in), "0123456789abcdef");
  ASSERT_EQ(std::fseek(in, -4, SEEK_END), 0);
  EXPECT_EQ(ReadAll(in), "cdef");
  std::fclose(in);

  errno = 0;
  EXPECT_EQ(Open("C:\\FUZZ\\NONE.DAT", "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);

  std::FILE* out = Open("C:\\FUZZ\\OUT.TMP", "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("written", out);
  ASSERT_EQ(std::fseek(out, 0, SEEK_SET), 0);
  std::fputs("W", out);
  std::fclose(out);
  EXPECT_TRUE(Rename("C:\\FUZZ\\OUT.TMP", "C:\\FUZZ\\OUT.DAT"));
  EXPECT_FALSE(Size("C:\\FUZZ\\OUT.TMP"));
  std::FILE* back = Open("C:\\FUZZ\\OUT.DAT", "r+b");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ReadAll(back), "Written");
  std::fclose(back);

  EXPECT_TRUE(Remove("C:\\FUZZ\\OUT.DAT"));
  EXPECT_FALSE(Remove("C:\\FUZZ\\OUT.DAT"));
  Clear();
  SetFolder("");
  EXPECT_FALSE(Handles("C:\\FUZZ\\NEW.DAT"));
}

TEST(MemoryFiles, AReaderKeepsTheBytesItOpenedWhileTheFileIsReplaced) {
  Put("C:\\FUZZ\\IN.DAT", "old bytes");
  std::FILE* in = Open("C:\\FUZZ\\IN.DAT", "r");
  ASSERT_NE(in, nullptr);
  std::FILE* out = Open("C:\\FUZZ\\IN.DAT", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("new", out);
  std::fclose(out);
  EXPECT_EQ(ReadAll(in), "old bytes");
  std::fclose(in);
  EXPECT_EQ(Contents("C:\\FUZZ\\IN.DAT"), "new");
  Put("C:\\FUZZ\\IN.DAT", "");
  EXPECT_EQ(Size("C:\\FUZZ\\IN.DAT"), 0);
  Clear();
}

TEST(MemoryFiles, HostPathsBelowTheHostFolder) {
  SetHostFolder("/nowhere/kept");
  EXPECT_TRUE(Handles("/nowhere/kept/profile.ini")) << "a new file below the folder";
  EXPECT_FALSE(Handles("/nowhere/other/profile.ini"));
  EXPECT_TRUE(HandlesFolder("/nowhere/kept/"));
  EXPECT_TRUE(HandlesFolder("/nowhere/kept/sub"));
  EXPECT_FALSE(HandlesFolder("/nowhere"));
  EXPECT_FALSE(Contents("/nowhere/kept/profile.ini"));
  Put("/nowhere/kept/profile.ini", "[Settings]\n");
  EXPECT_EQ(Contents("/nowhere/kept/profile.ini"), "[Settings]\n");
  EXPECT_TRUE(Rename("/nowhere/kept/profile.ini", "/nowhere/kept/saved.ini"));
  EXPECT_EQ(Size("/nowhere/kept/saved.ini"), 11);
  Clear();
  SetHostFolder("");
  EXPECT_FALSE(Handles("/nowhere/kept/profile.ini"));
}

}  // namespace
}  // namespace talmiro::platform::memory
