/*
 * Checks the DOS-style file calls against real files in a folder made afresh for each test. The
 * calls report through a status: 0 for success, a DOS error code for failure, and -1 from
 * FileReadLine at the end of the file. A far transfer outside its array raises a RunTimeError
 * instead. A FileHandle carries the open file and its position from call to call, so many tests
 * mix line reads, plain reads, size queries and rewinds on one handle to show that they agree on
 * that position.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;

class DosFilesTest : public ::testing::Test {
 protected:
  // mkdtemp writes the unique name over the six X's in place, so it needs a modifiable string.
  // dir_ is set only once that has worked, so TearDown removes nothing but a folder made here.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vevuz1-dosfiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the path is returned for opening.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // Reads every byte as it is, zero bytes included, so the result can be compared with a string of
  // known length.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

// One file's content, the size of the buffer it is read with, and the text and status expected
// from each call.
struct LineCase {
  const char* name;
  std::string content;
  std::size_t bufferSize;
  // Every call up to and including the one that reports the end of the file.
  std::vector<std::pair<std::string, int>> calls;
};

class FileReadLineTest : public DosFilesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(FileReadLineTest, ReadsLinesAsTheTableSays) {
  const LineCase& c = GetParam();
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("lines.txt", c.content), 0, 0, handle), 0);
  std::vector<std::pair<std::string, int>> calls;
  std::vector<char> buffer(c.bufferSize);
  // The guard ends the test if the end of the file is never reported.
  for (int guard = 0; guard < 20; ++guard) {
    // -5 is neither a length nor a status the table expects, so a call that fails to set one of
    // them is noticed.
    long length = -5;
    int status = -5;
    FileReadLine(handle, buffer, length, status);
    ASSERT_GE(length, 0);
    // Recorded before the status is looked at, because a last line without a line end arrives
    // together with the -1.
    calls.emplace_back(std::string(buffer.data(), static_cast<std::size_t>(length)), status);
    if (status != 0) break;
  }
  EXPECT_EQ(calls, c.calls);
}

// A call looks at no more than a buffer's worth of bytes. A CR LF pair inside them ends the line
// and is dropped; without one, a full buffer returns status 0 and fewer bytes mean the end, -1.
// With a buffer of 4, "ABC\r\nD" first yields "ABC\r", as the LF lies outside, and then the two
// bytes "\nD" with -1.
INSTANTIATE_TEST_SUITE_P(
    Lines, FileReadLineTest,
    ::testing::Values(
        LineCase{"CrLfAtEnd", "AB\r\nCD\r\n", 10, {{"AB", 0}, {"CD", 0}, {"", -1}}},
        LineCase{"NoCrLfAtEnd", "AB\r\nCD", 10, {{"AB", 0}, {"CD", -1}}},
        LineCase{"EmptyFile", "", 10, {{"", -1}}},
        LineCase{"EmptyLines", "\r\n\r\n", 10, {{"", 0}, {"", 0}, {"", -1}}},
        LineCase{"LongLineInPieces",
                 "ABCDEFGHIJ\r\nK",
                 4,
                 {{"ABCD", 0}, {"EFGH", 0}, {"IJ", 0}, {"K", -1}}},
        // A piece exactly as long as the buffer is not yet the end of the file.
        LineCase{"TailFillsBuffer", "ABCD", 4, {{"ABCD", 0}, {"", -1}}},
        LineCase{"LoneCrIsText", "A\rB\r\n", 10, {{"A\rB", 0}, {"", -1}}},
        LineCase{"LoneLfIsText", "A\nB", 10, {{"A\nB", -1}}},
        // The pair split by the end of the buffer is not a line end.
        LineCase{"CrLfSplitByBuffer", "ABC\r\nD", 4, {{"ABC\r", 0}, {"\nD", -1}}},
        LineCase{"CrLfInTheBuffersLastTwoBytes", "AB\r\nC", 4, {{"AB", 0}, {"C", -1}}},
        LineCase{"LoneCrsBeforeTheLineEnd", "A\rB\rC\r\nD", 10, {{"A\rB\rC", 0}, {"D", -1}}},
        LineCase{"CrBeforeCrLf", "\r\r\n", 10, {{"\r", 0}, {"", -1}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(DosFilesTest, ReadLineLeavesThePositionJustAfterTheLineEnd) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f.txt", "AB\r\nXYZ"), 0, 0, handle), 0);
  std::vector<char> line(64);
  long length = 0;
  int status = 0;
  // The buffer is larger than the whole file, so the reader may well have fetched XYZ too. The
  // plain read below must still get those bytes.
  FileReadLine(handle, line, length, status);
  ASSERT_EQ(status, 0);
  std::vector<std::uint8_t> rest(8);
  long count = 0;
  ASSERT_EQ(FileRead(handle, rest, count), 0);
  EXPECT_EQ(std::string(rest.begin(), rest.begin() + count), "XYZ");
}

// Lines are read ahead in large chunks; lines that straddle a chunk's end, long lines that
// come back in pieces and reads between lines must all see the file as read line by line.
TEST_F(DosFilesTest, ReadLineAcrossManyChunksGivesEveryLineInOrder) {
  std::string text;
  std::vector<std::string> expected;
  // Line lengths vary with i % 37, so chunk ends fall at many different places within the lines
  // and their ends.
  for (int i = 0; i < 6000; ++i) {
    std::string line =
        "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
    if (i % 1000 == 999) line += std::string(300, 'L');  // longer than the buffer
    text += line + "\r\n";
    expected.push_back(line);
  }
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("many.txt", text), 0, 0, handle), 0);
  std::vector<char> buffer(196);
  std::vector<std::string> seen;
  std::string pending;
  for (;;) {
    long length = 0;
    int status = 0;
    FileReadLine(handle, buffer, length, status);
    ASSERT_GE(status, -1);
    pending.append(buffer.data(), static_cast<std::size_t>(length));
    // The text ends with a line end, so the call that reports the end brings no bytes and nothing
    // is left pending.
    if (status == -1) break;
    // A piece shorter than the buffer finishes a line; a full one is only part of it and is joined
    // with the next.
    if (length < static_cast<long>(buffer.size())) {
      seen.push_back(pending);
      pending.clear();
    }
  }
  EXPECT_EQ(pending, "");
  EXPECT_EQ(seen, expected);

  // A plain read after a line starts right after that line's end.
  FileHandle again;
  ASSERT_EQ(FileOpen(Write("mixed.txt", "A\r\nBCD\r\nEF"), 0, 0, again), 0);
  long length = 0;
  int status = 0;
  FileReadLine(again, buffer, length, status);
  std::vector<std::uint8_t> two(2);
  long count = 0;
  ASSERT_EQ(FileRead(again, two, count), 0);
  EXPECT_EQ(std::string(two.begin(), two.end()), "BC");
  // The plain read took BC, so the next line is just D. The line reader must follow that read and
  // not go on from its own read-ahead.
  FileReadLine(again, buffer, length, status);
  EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(length)), "D");
}

TEST_F(DosFilesTest, ReadLineOnAClosedHandleReportsTheError) {
  FileHandle handle;
  std::vector<char> line(16);
  // Starts at 3 to show that a failed call resets the length. The status is then a DOS code, which
  // sets it apart from the -1 of a normal end.
  long length = 3;
  int status = 0;
  FileReadLine(handle, line, length, status);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(status, kDosInvalidHandle);
}

TEST_F(DosFilesTest, OpenErrors) {
  Write("plain", "x");
  fs::create_directory(Path("folder"));
  struct Case {
    std::string path;
    int access;
    int expected;
  };
  // A missing file in an existing folder differs from a path that cannot be followed, be it for a
  // missing folder or a plain file used as one. Access 3 is refused although the file exists, and
  // an empty path counts as a missing file.
  const std::vector<Case> cases = {
      {Path("missing"), 0, kDosFileNotFound},    {Path("nodir/file"), 0, kDosPathNotFound},
      {Path("plain/file"), 0, kDosPathNotFound}, {Path("folder"), 0, kDosAccessDenied},
      {Path("plain"), 3, kDosInvalidAccess},     {"", 0, kDosFileNotFound},
  };
  for (const Case& c : cases) {
    FileHandle handle;
    EXPECT_EQ(FileOpen(c.path, c.access, 0, handle), c.expected) << c.path;
    // A failed open must leave the handle invalid.
    EXPECT_FALSE(handle.valid()) << c.path;
  }
}

TEST_F(DosFilesTest, OpenWithoutPermissionIsAccessDenied) {
  // Permission bits do not stop root, so the open would succeed and the test would say nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every file";
  const std::string path = Write("locked", "x");
  ::chmod(path.c_str(), 0);
  FileHandle handle;
  EXPECT_EQ(FileOpen(path, 0, 0, handle), kDosAccessDenied);
}

TEST_F(DosFilesTest, OpenNeverCreatesAFile) {
  FileHandle handle;
  // Access 2 is used since a call that may write is the likelier one to create the file by
  // mistake.
  EXPECT_EQ(FileOpen(Path("new"), 2, 0, handle), kDosFileNotFound);
  EXPECT_FALSE(fs::exists(Path("new")));
}

TEST_F(DosFilesTest, OpenedHandlesCloseOnExec) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f", "x"), 0, 0, handle), 0);
  // Close-on-exec keeps the descriptor out of programs started later. Non-blocking mode must be
  // off once the file is open, so that reads behave in the ordinary way.
  EXPECT_NE(::fcntl(handle.fd(), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(::fcntl(handle.fd(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(handle.path(), Path("f"));
}

TEST_F(DosFilesTest, CloseTwiceIsABadHandle) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f", "x"), 0, 0, handle), 0);
  // The first close makes the handle invalid, so the second reports a bad handle and does not
  // close a descriptor number that may since belong to another file.
  EXPECT_EQ(FileClose(handle), 0);
  EXPECT_FALSE(handle.valid());
  EXPECT_EQ(FileClose(handle), kDosInvalidHandle);
}

TEST_F(DosFilesTest, ExistsOnlyForFilesThatOpenForReading) {
  Write("plain", "x");
  fs::create_directory(Path("folder"));
  // The answer is -1 for yes and 0 for no. A folder counts as no, in line with FileOpen, which
  // refuses it.
  EXPECT_EQ(FileExists(Path("plain")), -1);
  EXPECT_EQ(FileExists(Path("missing")), 0);
  EXPECT_EQ(FileExists(Path("folder")), 0);
}

TEST_F(DosFilesTest, SizeDoesNotMoveThePosition) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f", "ABCDEFG"), 0, 0, handle), 0);
  // Moves the position to 2 first. A size found by seeking to the end or back to the start would
  // make the next byte something other than C.
  std::vector<std::uint8_t> two(2);
  long count = 0;
  ASSERT_EQ(FileRead(handle, two, count), 0);
  std::int64_t size = 0;
  ASSERT_EQ(FileSize(handle, size), 0);
  EXPECT_EQ(size, 7);
  std::vector<std::uint8_t> next(1);
  ASSERT_EQ(FileRead(handle, next, count), 0);
  EXPECT_EQ(next[0], 'C');
}

TEST_F(DosFilesTest, ReadAtTheEndIsNoError) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f", "ABC"), 0, 0, handle), 0);
  std::vector<std::uint8_t> buffer(10);
  long count = 0;
  EXPECT_EQ(FileRead(handle, buffer, count), 0);
  EXPECT_EQ(count, 3);
  // The end shows only in the count of 0, not in the status.
  EXPECT_EQ(FileRead(handle, buffer, count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(DosFilesTest, FarReadFillsBlocksAndReportsAShortRead) {
  std::string bytes(100, '\0');
  // Each byte equals its own offset, so a block put in the wrong place shows in the comparison at
  // the end.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("index.dbi", bytes), 0, 0, handle), 0);
  FarArray array(128);
  long done = 0;
  EXPECT_EQ(FileReadFar(handle, array, 0, 64, done), 0);
  EXPECT_EQ(done, 64);
  // 100 bytes are one block of 64 and a rest of 36: the rest is delivered and the status tells
  // that the block is not full.
  EXPECT_EQ(FileReadFar(handle, array, 64, 64, done), kDosShortTransfer);
  EXPECT_EQ(done, 36);
  // Unlike FileRead, a far read at the end of the file is a short transfer as well. It must leave
  // the 36 bytes of the call before untouched.
  EXPECT_EQ(FileReadFar(handle, array, 64, 64, done), kDosShortTransfer);
  EXPECT_EQ(done, 0);
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(array.data()[i], i);
  for (std::size_t i = 100; i < 128; ++i) ASSERT_EQ(array.data()[i], 0) << "stays zero-filled";
}

TEST_F(DosFilesTest, FarTransferOutsideTheArrayIsASubscriptError) {
  FileHandle handle;
  ASSERT_EQ(FileOpen(Write("f", std::string(64, 'x')), 0, 0, handle), 0);
  FarArray array(16);
  long done = 0;
  // Two ranges end at 17 in an array of 16. An offset of 17 is refused even with nothing to move,
  // and so is a negative count.
  for (auto [offset, bytes] : {std::pair<std::size_t, long>{0, 17}, {8, 9}, {17, 0}, {0, -1}}) {
    try {
      FileReadFar(handle, array, offset, bytes, done);
      ADD_FAILURE() << "no error for offset " << offset << " bytes " << bytes;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), 9);
    }
  }
}

TEST_F(DosFilesTest, CreateWriteAndReadBack) {
  FileHandle out;
  ASSERT_EQ(FileCreate(Path("spool.tmp"), out), 0);
  // The length of 10 is given because the text holds a zero byte, which must be written like any
  // other.
  ASSERT_EQ(FileWrite(out, std::string("LINE 1\r\n\0\x1B", 10)), 0);
  FarArray array(4);
  for (std::size_t i = 0; i < 4; ++i) array.data()[i] = static_cast<std::uint8_t>('a' + i);
  long done = 0;
  // Starts at offset 1, so the a is skipped and b, c and d are written.
  ASSERT_EQ(FileWriteFar(out, array, 1, 3, done), 0);
  EXPECT_EQ(done, 3);
  ASSERT_EQ(FileClose(out), 0);
  // The literal is in two parts because b, c and d are hex digits and would otherwise be read as
  // part of the \x1B escape.
  EXPECT_EQ(Slurp(Path("spool.tmp")), std::string("LINE 1\r\n\0\x1B"
                                                  "bcd",
                                                  13));
  struct stat st {};
  ASSERT_EQ(::stat(Path("spool.tmp").c_str(), &st), 0);
  // Only the owner may read or write the new file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DosFilesTest, CreateReplacesAnOldFileWithAFreshOne) {
  const std::string path = Write("spool.tmp", "old contents that are longer");
  ::chmod(path.c_str(), 0644);
  FileHandle out;
  ASSERT_EQ(FileCreate(path, out), 0);
  ASSERT_EQ(FileWrite(out, "new"), 0);
  ASSERT_EQ(FileClose(out), 0);
  EXPECT_EQ(Slurp(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The old file had mode 0644, and writing into it would have kept that. Mode 0600 shows that a
  // new file took its place.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DosFilesTest, CreateDoesNotFollowAPlantedLink) {
  const std::string target = Write("victim", "keep me");
  fs::create_symlink(target, Path("spool.tmp"));
  FileHandle out;
  // A symbolic link at the name is reported as an existing file. The link is not followed, so its
  // target keeps its contents, and no handle is opened.
  EXPECT_EQ(FileCreate(Path("spool.tmp"), out), kDosFileExists);
  EXPECT_FALSE(out.valid());
  EXPECT_EQ(Slurp(target), "keep me");
}

TEST_F(DosFilesTest, CreateInAMissingFolderIsPathNotFound) {
  FileHandle out;
  EXPECT_EQ(FileCreate(Path("nodir/spool.tmp"), out), kDosPathNotFound);
}

// Either way the file is made, it never has a name in its folder: written, read back
// from the start and gone on closing, with the folder as it was all along.
TEST_F(DosFilesTest, ANamelessFileIsReadAndWrittenThroughItsHandleAlone) {
  // This file must stay the folder's only entry and keep its contents through both rounds.
  const std::string stale = Write("JUNK.$$$", "someone else's");
  for (const NamelessWay way : {NamelessWay::kBest, NamelessWay::kRemovedName}) {
    SCOPED_TRACE(static_cast<int>(way));
    FileHandle file;
    ASSERT_EQ(FileCreateNameless(dir_.string(), file, way), 0);
    struct stat st {};
    ASSERT_EQ(::fstat(file.fd(), &st), 0);
    // A link count of 0 means that no folder entry refers to the file, so it exists only as long
    // as it is held open.
    EXPECT_EQ(st.st_nlink, 0u) << "the file has a name";
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(::fcntl(file.fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ASSERT_EQ(FileWrite(file, "ONE\r\nTWO\r\n"), 0);
    // The first rewind follows a write and the second a line read. Each must bring back ONE;
    // without the second, the next line would be TWO.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(FileRewind(file), 0);
      std::vector<char> buffer(20);
      long length = 0;
      int status = 0;
      FileReadLine(file, buffer, length, status);
      EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(length)), "ONE") << pass;
    }
    // Listed while the nameless file is still open, since after the close there would be nothing
    // left to find.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().string());
    EXPECT_EQ(names, std::vector<std::string>{stale});
    ASSERT_EQ(FileClose(file), 0);
  }
  EXPECT_EQ(Slurp(stale), "someone else's");
}

TEST_F(DosFilesTest, ANamelessFileNeedsAFolderItMayWriteIn) {
  const std::string file = Write("plain", "x");
  for (const NamelessWay way : {NamelessWay::kBest, NamelessWay::kRemovedName}) {
    FileHandle out;
    // A missing folder, a plain file in place of one and an empty path all give the same code,
    // whichever way the file is made.
    EXPECT_EQ(FileCreateNameless(Path("nodir"), out, way), kDosPathNotFound);
    EXPECT_EQ(FileCreateNameless(file, out, way), kDosPathNotFound);
    EXPECT_EQ(FileCreateNameless("", out, way), kDosPathNotFound);
    EXPECT_FALSE(out.valid());
  }
}

TEST_F(DosFilesTest, DeleteRemovesAndReportsMissingFiles) {
  const std::string path = Write("f", "x");
  EXPECT_EQ(FileDelete(path), 0);
  EXPECT_FALSE(fs::exists(path));
  // Deleting again shows that a missing file is an error and not a silent success. A folder is
  // refused, even though it is empty.
  EXPECT_EQ(FileDelete(path), kDosFileNotFound);
  EXPECT_EQ(FileDelete(Path("nodir/f")), kDosPathNotFound);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(FileDelete(Path("folder")), kDosAccessDenied);
}

TEST(DosErrorFromErrnoTest, MapsToDosCodes) {
  // The codes are written as numbers so that the test pins their values and not just the names of
  // the constants. Several errno values share a code: a name too long or a loop of links counts as
  // a bad path, like ENOTDIR. A full disk gives -1 and no positive code.
  const std::vector<std::pair<int, int>> cases = {
      {0, 0},      {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},  {EMFILE, 4},
      {ENFILE, 4}, {EACCES, 5},  {EPERM, 5},   {EROFS, 5},        {EISDIR, 5}, {EBADF, 6},
      {ENXIO, 15}, {ENODEV, 15}, {ENOSPC, -1}, {EEXIST, 80},      {EIO, 31},   {EPROTO, 31},
  };
  for (auto [err, code] : cases) EXPECT_EQ(DosErrorFromErrno(err), code) << "errno " << err;
}

}  // namespace
}  // namespace vevuz1
