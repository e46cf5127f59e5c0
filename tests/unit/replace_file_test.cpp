// The platform's whole-file pieces that the league writer stands on: reading a file whole,
// writing a new one to the disk, replacing one beside itself, and the lock file.

#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_lock.h"
#include "platform/read_whole_file.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

using testing::ReadFileText;

TEST(ReadWholeFileTest, ReadsRegularFilesOnlyAndSaysWhy) {
  TempDir dir;
  dir.Write("data", std::string("bytes\0and more", 14));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    int error;
    std::string bytes;
  };
  const Case cases[] = {
      {"a regular file, zero bytes and all", dir / "data", 0, std::string("bytes\0and more", 14)},
      {"nothing there", dir / "none", ENOENT, ""},
      {"a folder", dir.path(), kNotRegularFile, ""},
      // Opening it must not wait for a writer that never comes.
      {"a FIFO", dir / "fifo", kNotRegularFile, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile(c.path, bytes), c.error) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
  }
  EXPECT_EQ(FileErrorText(kNotRegularFile), "not a regular file");
  EXPECT_EQ(FileErrorText(ENOENT), "No such file or directory");
}

TEST(ReplaceFileTest, TheNewBytesTakeTheNameAndTheOldFilesModeAndNothingIsLeftBeside) {
  TempDir dir;
  const std::string path = dir.Write("out.csv", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_FALSE(ReplaceFile(path, "new bytes"));
  EXPECT_EQ(ReadFileText(path), "new bytes");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A name not there yet; and a folder that is not there fails with nothing made.
  EXPECT_FALSE(ReplaceFile(dir / "fresh.csv", "x"));
  EXPECT_EQ(ReadFileText(dir / "fresh.csv"), "x");
  const FileFault fault = ReplaceFile(dir / "none/out.csv", "x");
  EXPECT_EQ(fault.error, ENOENT);
  EXPECT_STREQ(fault.doing, "create");
}

TEST(WriteNewFileTest, NeverWritesOverAFileThatIsThere) {
  TempDir dir;
  const std::string path = dir.Write("PLAYER.DAT", "kept");
  const FileFault fault = WriteNewFile(path, "lost");
  EXPECT_EQ(fault.error, EEXIST);
  EXPECT_STREQ(fault.doing, "create");
  EXPECT_EQ(ReadFileText(path), "kept");
}

TEST(LinkOrCopyFileTest, TheSecondNameIsTheSameFile) {
  TempDir dir;
  const std::string path = dir.Write("PLAYER.DAT", "records");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_FALSE(LinkOrCopyFile(path, dir / "kept.DAT", before));
  struct stat kept {};
  ASSERT_EQ(::stat((dir / "kept.DAT").c_str(), &kept), 0);
  EXPECT_EQ(kept.st_ino, before.st_ino);
  EXPECT_EQ(LinkOrCopyFile(dir / "none", dir / "other", before).error, ENOENT);
}

TEST(TryLockFileTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  const std::string path = dir / "IMPORT.LCK";
  UniqueFd first;
  ASSERT_FALSE(TryLockFile(path, first));
  // A lock is held by an open file, so a second open in the same process is a second holder.
  UniqueFd second;
  const FileFault refused = TryLockFile(path, second);
  EXPECT_EQ(refused.error, EWOULDBLOCK);
  EXPECT_STREQ(refused.doing, "lock");
  EXPECT_FALSE(second.valid());
  first.Reset();
  EXPECT_FALSE(TryLockFile(path, second));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_STREQ(TryLockFile(dir / "none/IMPORT.LCK", first).doing, "make");
}

TEST(TryLockFileTest, ALockFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TempDir dir;
  // Anyone who may write the folder can leave these there: a FIFO would hold the open until
  // a writer came, a link would take the lock file elsewhere.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
  ::mkdir((dir / "folder").c_str(), 0755);
  ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "link").c_str()), 0);
  struct Case {
    const char* name;
    int error;
  };
  for (const Case& c :
       {Case{"fifo", kNotRegularFile}, Case{"folder", EISDIR}, Case{"link", ELOOP}}) {
    UniqueFd held;
    const FileFault fault = TryLockFile(dir / c.name, held);
    EXPECT_EQ(fault.error, c.error) << c.name;
    EXPECT_STREQ(fault.doing, "make") << c.name;
    EXPECT_FALSE(held.valid()) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace vevuz1
