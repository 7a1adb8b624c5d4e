#include "platform/file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/atomic_file.h"
#include "platform/fault_injection.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "support/test_installation.h"

namespace talmiro::platform {
namespace {

using testing::ReadHostFile;
using testing::TestInstallation;
using testing::WriteHostFile;

constexpr const char* kData = "C:\\ZELTA\\FMS\\DATA\\";

std::string DataFile(const char* name) { return std::string(kData) + name; }

TEST(File, TextModeReadsCrLfAsLf) {
  TestInstallation inst;
  // The bytes hold three CR LF line ends and a lone CR before "c", ten bytes in total.
  WriteHostFile(inst.driveC() + "/zelta/fms/data/list.mrp", "a\r\nb\rc\r\n\r\n");
  File text = File::Open(DataFile("LIST.MRP"), "r");
  ASSERT_TRUE(text);
  std::string line;
  std::vector<std::string> lines;
  while (text.GetLine(line, 256)) lines.push_back(line);
  // In text mode a CR is dropped where an LF follows it; the lone one stays inside "b\rc". Binary
  // mode below returns all ten bytes untranslated.
  EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "b\rc\n", "\n"}));

  File binary = File::Open(DataFile("list.mrp"), "rb");
  char bytes[32];
  EXPECT_EQ(binary.Read(bytes, sizeof bytes), 10u);

  // fgets semantics: at most max - 1 characters per call.
  File shortLines = File::Open(DataFile("list.mrp"), "rt");
  // With max 2 one character is left beside the terminator, so the first line comes back in pieces
  // and without its line end.
  ASSERT_TRUE(shortLines.GetLine(line, 2));
  EXPECT_EQ(line, "a");
}

// Lines longer than a read block, and a CR LF whose two bytes fall into two blocks, read as
// one stream would; positions stay the stream's own for a seek, a tell and a write after reads.
TEST(File, ReadsAcrossBlocksKeepLinesAndPositions) {
  TestInstallation inst;
  const std::string head(32767, 'x');  // the CR is the last byte of the first block
  const std::string tail(70000, 'y');
  WriteHostFile(inst.driveC() + "/zelta/fms/data/long.txt", head + "\r\n" + tail + "\r\nz");
  File text = File::Open(DataFile("LONG.TXT"), "r");
  ASSERT_TRUE(text);
  std::string line;
  ASSERT_TRUE(text.GetLine(line, 100000));
  EXPECT_EQ(line, head + "\n");
  EXPECT_EQ(text.Tell(), 32769);
  ASSERT_TRUE(text.GetLine(line, 100000));
  EXPECT_EQ(line, tail + "\n");
  EXPECT_EQ(text.GetChar(), 'z');
  EXPECT_EQ(text.GetChar(), EOF);
  EXPECT_FALSE(text.GetLine(line, 100000));
  EXPECT_TRUE(text.Eof());
  EXPECT_FALSE(text.Error());

  // Text mode Read applies the same rule; a lone CR stays.
  WriteHostFile(inst.driveC() + "/zelta/fms/data/cr.txt", head + "\r\nA\rB");
  File cr = File::Open(DataFile("cr.txt"), "r");
  std::string bytes(40000, '\0');
  bytes.resize(cr.Read(bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, head + "\nA\rB");

  File update = File::Open(DataFile("cr.txt"), "r+b");
  char two[2];
  ASSERT_TRUE(update.ReadExact(two, 2));
  EXPECT_EQ(update.Tell(), 2);
  ASSERT_TRUE(update.WriteText("AB"));  // lands at offset 2, not behind the read-ahead
  ASSERT_TRUE(update.Seek(-4, SEEK_CUR));
  ASSERT_TRUE(update.ReadExact(two, 2));
  EXPECT_EQ(std::string(two, 2), "xx");
  ASSERT_TRUE(update.ReadExact(two, 2));
  EXPECT_EQ(std::string(two, 2), "AB");
  ASSERT_TRUE(update.Close());
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/cr.txt").substr(0, 5), "xxABx");

  // A read fault still hits the one line it is set for.
  File faulty = File::Open(DataFile("LONG.TXT"), "r");
  Faults().FailNth(FaultOp::kRead, 2);
  EXPECT_TRUE(faulty.GetLine(line, 100000));
  EXPECT_FALSE(faulty.GetLine(line, 100000));
  EXPECT_TRUE(faulty.Error());
  Faults().Reset();
}

TEST(File, ModesCreateWithTheGivenCaseAndAppend) {
  TestInstallation inst;
  {
    File out = File::Open(DataFile("NewList.Txt"), "w");
    ASSERT_TRUE(out);
    EXPECT_TRUE(out.WriteText("one\n"));
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/NewList.Txt"), "one\n");
  {
    // The name in another case finds the existing NewList.Txt, so the text is added to it instead
    // of starting a second file.
    File out = File::Open(DataFile("NEWLIST.TXT"), "a");
    ASSERT_TRUE(out);
    out.WriteText("two\n");
    out.Close();
  }
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/NewList.Txt"), "one\ntwo\n");
  {
    File update = File::Open(DataFile("newlist.txt"), "r+b");
    ASSERT_TRUE(update);
    // Starting at offset 1, the write replaces the "n" of "one" and moves the position from 1 to
    // 2; the rest of the file stays.
    ASSERT_TRUE(update.Seek(1, SEEK_SET));
    update.WriteText("N");
    EXPECT_EQ(update.Tell(), 2);
    update.Close();
  }
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/NewList.Txt"), "oNe\ntwo\n");

  EXPECT_FALSE(File::Open(DataFile("MISSING.DAT"), "rb"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(File::Open("C:\\NOFOLDER\\X.DAT", "wb"));
  EXPECT_FALSE(File::Open(kData, "rb"));  // a folder is not a file
}

TEST(File, ReadOnlyFilesRefuseWritesAndDeletes) {
  TestInstallation inst;
  WriteHostFile(inst.driveC() + "/zelta/fms/data/RO.DAT", "keep");
  ASSERT_TRUE(MakeReadOnly(DataFile("RO.DAT")));
  EXPECT_TRUE(IsReadOnly(DataFile("ro.dat")));
  EXPECT_FALSE(IsWritable(DataFile("RO.DAT")));
  EXPECT_TRUE(IsReadable(DataFile("RO.DAT")));
  // These modes would create, truncate or change the file, so they are refused at the open, before
  // a byte of "keep" is lost.
  for (const char* mode : {"wb", "r+b", "a", "w+"}) {
    SCOPED_TRACE(mode);
    EXPECT_FALSE(File::Open(DataFile("RO.DAT"), mode));
    EXPECT_EQ(errno, EACCES);
  }
  EXPECT_FALSE(DeleteFile(DataFile("RO.DAT")));
  EXPECT_EQ(errno, EACCES);
  const std::string text = "0123";
  EXPECT_FALSE(WriteWholeFile(DataFile("RO.DAT"), text.data(), text.size()));
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/RO.DAT"), "keep");

  ASSERT_TRUE(MakeWritable(DataFile("RO.DAT")));
  EXPECT_TRUE(IsWritable(DataFile("RO.DAT")));
  EXPECT_TRUE(DeleteFile(DataFile("RO.DAT")));
  EXPECT_FALSE(Exists(DataFile("RO.DAT")));
}

TEST(File, CopyRenameFoldersAndTimes) {
  TestInstallation inst;
  WriteHostFile(inst.driveC() + "/zelta/fms/data/A.DAT", "new content");
  WriteHostFile(inst.driveC() + "/zelta/fms/data/B.DAT", "old");
  EXPECT_TRUE(CopyFile(DataFile("a.dat"), DataFile("b.dat")));  // over an existing file
  EXPECT_EQ(ReadHostFile(inst.driveC() + "/zelta/fms/data/B.DAT"), "new content");
  // The copy takes over the source's time as well as its content. At 11 bytes it has fully
  // replaced the 3 bytes of "old".
  EXPECT_EQ(ModificationTime(DataFile("A.DAT")), ModificationTime(DataFile("B.DAT")));
  EXPECT_EQ(FileSize(DataFile("B.DAT")), 11);
  EXPECT_FALSE(CopyFile(DataFile("NONE.DAT"), DataFile("C.DAT")));
  EXPECT_FALSE(Exists(DataFile("C.DAT")));

  // Unlike the copy above, a rename does not replace an existing target; A.DAT keeps its name
  // until a free one is given.
  EXPECT_FALSE(RenameFile(DataFile("A.DAT"), DataFile("B.DAT")));  // the new name exists
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(RenameFile(DataFile("A.DAT"), DataFile("C.DAT")));
  EXPECT_TRUE(Exists(DataFile("C.DAT")));
  EXPECT_FALSE(Exists(DataFile("A.DAT")));

  EXPECT_TRUE(MakeFolder("C:\\ZELTA\\FMS\\DATA\\SUB"));
  EXPECT_TRUE(IsFolder("c:\\zelta\\fms\\data\\sub"));
  EXPECT_FALSE(MakeFolder("C:\\ZELTA\\FMS\\DATA\\SUB"));
  EXPECT_TRUE(MakeFolders("C:\\ZELTA\\A\\B\\C"));
  EXPECT_TRUE(IsFolder("C:\\ZELTA\\A\\B\\C"));
  EXPECT_TRUE(RemoveFolder("C:\\ZELTA\\A\\B\\C"));
  EXPECT_FALSE(DeleteFile("C:\\ZELTA\\A\\B"));  // a folder is not deleted as a file
}

// A copy over an existing file leaves exactly the source's bytes, permissions and times in
// that same file: a longer old content is cut, a second name of the file sees the copy, and a
// file copied onto itself keeps its content.
TEST(File, CopyOverAnExistingFileReplacesItsContentInPlace) {
  TestInstallation inst;
  const std::string data = inst.driveC() + "/zelta/fms/data/";
  WriteHostFile(data + "SHORT.DAT", "abc");
  WriteHostFile(data + "LONG.DAT", "a much longer old content");
  ASSERT_EQ(::link((data + "LONG.DAT").c_str(), (data + "ALIAS.DAT").c_str()), 0);
  ASSERT_EQ(::chmod((data + "SHORT.DAT").c_str(), 0640), 0);
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (data + "SHORT.DAT").c_str(), past, 0), 0);

  EXPECT_TRUE(CopyFile(DataFile("SHORT.DAT"), DataFile("LONG.DAT")));
  EXPECT_EQ(ReadHostFile(data + "LONG.DAT"), "abc");
  EXPECT_EQ(ReadHostFile(data + "ALIAS.DAT"), "abc");
  struct stat st {};
  ASSERT_EQ(::stat((data + "LONG.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_mtime, 1000000000);

  EXPECT_TRUE(CopyFile(DataFile("LONG.DAT"), DataFile("ALIAS.DAT")));  // the same file
  EXPECT_EQ(ReadHostFile(data + "LONG.DAT"), "abc");

  // A copy that fails part way leaves its first part, not a mix with the older content.
  WriteHostFile(data + "BIG.DAT", std::string(70000, 'n'));
  WriteHostFile(data + "OLDER.DAT", std::string(200000, 'o'));
  Faults().FailNth(FaultOp::kWrite, 2, ENOSPC, "older");
  EXPECT_FALSE(CopyFile(DataFile("BIG.DAT"), DataFile("OLDER.DAT")));
  Faults().Reset();
  EXPECT_EQ(ReadHostFile(data + "OLDER.DAT"), std::string(1 << 16, 'n'));

  // A target that may be written but not read is emptied and written as before.
  WriteHostFile(data + "WONLY.DAT", "0123456789");
  ASSERT_EQ(::chmod((data + "WONLY.DAT").c_str(), 0200), 0);
  if (::access((data + "WONLY.DAT").c_str(), R_OK) != 0) {  // not when run as root
    EXPECT_TRUE(CopyFile(DataFile("SHORT.DAT"), DataFile("WONLY.DAT"), CopiedMode::kOwnerWritable));
    EXPECT_EQ(FileSize(DataFile("WONLY.DAT")), 3);
  }
}

TEST(File, RunTimeErrorTextNamesThePathAndTheCause) {
  TestInstallation inst;
  EXPECT_FALSE(File::Open(DataFile("NOFILE.DAT"), "rb"));
  // The call gets only the path, so the cause comes from the error left by the failed open, and it
  // must follow directly.
  EXPECT_EQ(RtlErrorText(DataFile("NOFILE.DAT")),
            "C:\\ZELTA\\FMS\\DATA\\NOFILE.DAT: No such file or directory\n");
}

// Every operation kind can be made to fail at its Nth call, here for files whose path holds
// "TARGET", so that other files are not touched.
TEST(File, FaultInjectionFailsTheNthOperation) {
  TestInstallation inst;
  WriteHostFile(inst.driveC() + "/zelta/fms/data/TARGET.DAT", "0123456789");
  WriteHostFile(inst.driveC() + "/zelta/fms/data/OTHER.DAT", "x");
  char buffer[4];

  Faults().FailNth(FaultOp::kOpen, 2, EIO, "target");
  EXPECT_TRUE(File::Open(DataFile("OTHER.DAT"), "rb"));   // not counted
  EXPECT_TRUE(File::Open(DataFile("TARGET.DAT"), "rb"));  // first
  EXPECT_FALSE(File::Open(DataFile("TARGET.DAT"), "rb"));  // second fails
  EXPECT_EQ(errno, EIO);
  EXPECT_TRUE(File::Open(DataFile("TARGET.DAT"), "rb"));  // once only

  File in = File::Open(DataFile("TARGET.DAT"), "rb");
  // Without a filter the next read calls count: the first returns two bytes, the second returns 0,
  // and Error() tells the failure from an end of file.
  Faults().FailNth(FaultOp::kRead, 2);
  EXPECT_EQ(in.Read(buffer, 2), 2u);
  EXPECT_EQ(in.Read(buffer, 2), 0u);
  EXPECT_TRUE(in.Error());
  Faults().FailNth(FaultOp::kSeek, 1);
  EXPECT_FALSE(in.Seek(0, SEEK_SET));
  Faults().FailNth(FaultOp::kClose, 1, ENOSPC);
  EXPECT_FALSE(in.Close());
  EXPECT_EQ(errno, ENOSPC);

  File out = File::Open(DataFile("TARGET.DAT"), "wb");
  Faults().FailNth(FaultOp::kWrite, 1);
  EXPECT_FALSE(out.WriteText("abc"));
  EXPECT_TRUE(out.Error());
}

// A whole-file write that fails at any step leaves the previous file as it was.
TEST(File, AtomicWriteNeverDestroysThePreviousFile) {
  TestInstallation inst;
  const std::string host = inst.driveC() + "/zelta/fms/data/atomic/NSTPARTS.DAT";
  WriteHostFile(host, "previous");
  // This local name hides the DataFile above and points into a folder of its own, so the count at
  // the end sees nothing but this test's files.
  const auto DataFile = [](const char* name) { return std::string("C:\\ZELTA\\FMS\\DATA\\ATOMIC\\") + name; };
  const std::string content = "replacement";
  for (FaultOp op : {FaultOp::kOpen, FaultOp::kWrite, FaultOp::kClose}) {
    SCOPED_TRACE(static_cast<int>(op));
    Faults().FailNth(op, 1);
    EXPECT_FALSE(WriteWholeFile(DataFile("NSTPARTS.DAT"), content.data(), content.size()));
    EXPECT_EQ(ReadHostFile(host), "previous");
  }
  Faults().Reset();
  {
    AtomicFile abandoned;
    ASSERT_TRUE(abandoned.Begin(DataFile("nstparts.dat")));
    abandoned.file().WriteText("half");
  }  // dropped without Commit
  EXPECT_EQ(ReadHostFile(host), "previous");
  // The mode is set before the replacement so that there are known permissions to compare with
  // afterwards.
  ASSERT_TRUE(chmod(host.c_str(), 0640) == 0);
  EXPECT_TRUE(WriteWholeFile(DataFile("nstparts.dat"), content.data(), content.size()));
  EXPECT_EQ(ReadHostFile(host), "replacement");
  struct stat st;
  ASSERT_EQ(stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
  // No temporary file is left behind.
  Finder finder;
  FindData entry;
  ASSERT_TRUE(finder.First(DataFile("*.*"), entry));
  // The count starts at 1 for the entry that First filled, so a total of 1 means NSTPARTS.DAT
  // alone, without "." and "..".
  int count = 1;
  while (finder.Next(entry)) ++count;
  EXPECT_EQ(count, 1);
}

// A new file may be written under its own name at once: it is there complete after Commit,
// removed when the write fails or is dropped, and an existing file still goes through a
// temporary one (so it is kept when a write fails). New files get the umask's permissions.
TEST(File, AtomicWriteOfANewFileUnderItsOwnName) {
  TestInstallation inst;
  const std::string folder = inst.driveC() + "/zelta/fms/data/";
  const auto direct = AtomicFile::NewTarget::kDirect;
  const mode_t mask = ::umask(027);
  {
    AtomicFile out;
    ASSERT_TRUE(out.Begin(DataFile("NEW.GCD"), true, direct));
    EXPECT_TRUE(Exists(DataFile("NEW.GCD")));  // made at once, under its name
    out.file().WriteText("N1 T123\n");
    EXPECT_TRUE(out.Commit());
  }
  ::umask(mask);
  EXPECT_EQ(ReadHostFile(folder + "NEW.GCD"), "N1 T123\n");
  struct stat st {};
  ASSERT_EQ(::stat((folder + "NEW.GCD").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  for (FaultOp op : {FaultOp::kWrite, FaultOp::kClose}) {
    SCOPED_TRACE(static_cast<int>(op));
    AtomicFile out;
    ASSERT_TRUE(out.Begin(DataFile("FAILED.GCD"), true, direct));
    Faults().FailNth(op, 1);
    out.file().WriteText("half");
    EXPECT_FALSE(out.Commit());
    EXPECT_FALSE(Exists(DataFile("FAILED.GCD")));
    Faults().Reset();
  }
  {
    AtomicFile dropped;
    ASSERT_TRUE(dropped.Begin(DataFile("DROPPED.GCD"), true, direct));
  }
  EXPECT_FALSE(Exists(DataFile("DROPPED.GCD")));

  AtomicFile over;
  ASSERT_TRUE(over.Begin(DataFile("new.gcd"), true, direct));
  over.file().WriteText("half");
  Faults().FailNth(FaultOp::kClose, 1);
  EXPECT_FALSE(over.Commit());
  Faults().Reset();
  EXPECT_EQ(ReadHostFile(folder + "NEW.GCD"), "N1 T123\n");
}

// A whole-file write of the bytes a file already holds keeps that file and gives it the time
// of the write; other bytes (even of the same length) replace it, and a link is replaced, not
// followed.
TEST(File, AtomicWriteOfUnchangedBytesKeepsTheFile) {
  TestInstallation inst;
  const std::string folder = inst.driveC() + "/zelta/fms/data/";
  WriteHostFile(folder + "NST.PR", "machine A");
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "NST.PR").c_str(), past, 0), 0);
  struct stat before {}, after {};
  ASSERT_EQ(::stat((folder + "NST.PR").c_str(), &before), 0);

  const std::string same = "machine A";
  EXPECT_TRUE(WriteWholeFile(DataFile("nst.pr"), same.data(), same.size()));
  ASSERT_EQ(::stat((folder + "NST.PR").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_GT(after.st_mtime, before.st_mtime);

  const std::string other = "machine B";
  EXPECT_TRUE(WriteWholeFile(DataFile("NST.PR"), other.data(), other.size()));
  EXPECT_EQ(ReadHostFile(folder + "NST.PR"), "machine B");

  ASSERT_EQ(::symlink("NST.PR", (folder + "LINK.PR").c_str()), 0);
  EXPECT_TRUE(WriteWholeFile(DataFile("LINK.PR"), other.data(), other.size()));
  struct stat link {};
  ASSERT_EQ(::lstat((folder + "LINK.PR").c_str(), &link), 0);
  EXPECT_TRUE(S_ISREG(link.st_mode));

  const std::string hostFile = inst.root() + "/settings.ini";
  ASSERT_TRUE(WriteWholeHostFile(hostFile, "[A]\n"));
  ASSERT_EQ(::utimensat(AT_FDCWD, hostFile.c_str(), past, 0), 0);
  ASSERT_EQ(::stat(hostFile.c_str(), &before), 0);
  EXPECT_TRUE(WriteWholeHostFile(hostFile, "[A]\n"));
  ASSERT_EQ(::stat(hostFile.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_GT(after.st_mtime, before.st_mtime);
  EXPECT_TRUE(WriteWholeHostFile(hostFile, "[B]\n"));
  EXPECT_EQ(ReadHostFile(hostFile), "[B]\n");
}

// Bytes that fail only when the stream hands them to the host (here past a file size limit,
// as on a full disk) fail the write: a whole-file write keeps the previous file, and a copy is
// reported failed and leaves no more than it could write.
TEST(File, BytesRefusedWhenFlushedFailTheWrite) {
  TestInstallation inst;
  const std::string data = inst.driveC() + "/zelta/fms/data/";
  WriteHostFile(data + "NST.PR", "previous");
  WriteHostFile(data + "SOURCE.DAT", std::string(4096, 'n'));
  WriteHostFile(data + "OLDER.DAT", std::string(8192, 'o'));
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const struct rlimit small = {1024, old.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  const std::string content(4096, 'x');
  const bool written = WriteWholeFile(DataFile("NST.PR"), content.data(), content.size());
  const bool copiedNew = CopyFile(DataFile("SOURCE.DAT"), DataFile("NEW.DAT"));
  const bool copiedOver = CopyFile(DataFile("SOURCE.DAT"), DataFile("OLDER.DAT"));

  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadHostFile(data + "NST.PR"), "previous");
  EXPECT_FALSE(copiedNew);
  EXPECT_FALSE(copiedOver);
  const std::string over = ReadHostFile(data + "OLDER.DAT");
  EXPECT_LE(over.size(), 1024u);
  EXPECT_EQ(over.find('o'), std::string::npos);
}

}  // namespace
}  // namespace talmiro::platform
