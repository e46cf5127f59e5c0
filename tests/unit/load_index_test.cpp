/*
 * Checks how LoadIndex reads a .DBI file into the program's index image and what it records about
 * it: the file loaded, the bytes read, the number of entries and their order. The fixture puts
 * sizes and orders into the context, each test writes an index file that fits or contradicts them,
 * and the outcome is read from p, ctx and the screen. A failed load comes back as a result that
 * ReportIndexLoad shows, so those tests queue an Enter key before the call for the message to
 * take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/load_index.h"
#include "platform/dos_files.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "shell/report_file_error.h"
#include "support/null_backend.h"
#include "support/shown_message.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

// Bytes that are never zero, so an entry left zero-filled stands out.
std::string Pattern(long length) {
  // Values run from 1 to 251 and then repeat. Since 251 does not divide the block size, byte 0 is
  // 1 but byte 16384 is 70, so a second block read from the wrong place would not match.
  std::string bytes(static_cast<std::size_t>(length), '\0');
  for (long i = 0; i < length; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<char>(i % 251 + 1);
  return bytes;
}

std::string RowText(const Screen& s, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += static_cast<char>(s.At(row, c).ch);
  return text;
}

class LoadIndexTest : public ::testing::Test, protected testing::TestProgram<> {
 protected:
  LoadIndexTest() {
    ctx.dataDir = dir.path() + "/";
    // Ample memory, so only the tests that lower it meet the limit.
    ctx.memoryBytes = 8388608;
    // The two orders differ, so a test can tell which one a load took.
    ctx.playerIndexOrder = 3;
    ctx.adultIndexOrder = 2;
  }

  // The PLAYER file sized by the master record values given.
  void SizePlayer(int entryLength, int maxRecords, int recordCount) {
    // The counts are narrowed to signed 16-bit words, as in the master record, so negative values
    // can be passed too.
    ctx.dictionary.files[kPlayer].entryLength = entryLength;
    ctx.maxRecords[kPlayer] = static_cast<std::int16_t>(maxRecords);
    ctx.recordCount[kPlayer] = static_cast<std::int16_t>(recordCount);
  }

  TempDir dir;
};

TEST_F(LoadIndexTest, ReadsWholeBlocksStraightIntoTheImage) {
  struct Case {
    const char* name;
    int entryLength, maxRecords, recordCount;
    long fileBytes;
    std::size_t imageBytes;
    std::int32_t indexBytes;
    long indexCount;
  };
  // An index that fits one block is read at its own size: 10 x 52 gives 520 bytes. A larger one is
  // read in full blocks, so 5 x 3277 = 16385 may take 32768. The entry count comes from the master
  // record, but is held between 0 and what the image can hold: 16384 / 52 = 315.
  const Case cases[] = {
      // 64 x 256 = 16384: one block, and its one read stops at 16384 however long the file.
      {"exactly one block", 64, 256, 256, 20000, 16384, 16384, 256},
      // 5 x 3277 = 16385: two blocks of 16384, two reads of 16384.
      {"one byte more", 5, 3277, 3277, 20000, 32768, 20000, 3277},
      {"file longer than the blocks", 5, 3277, 3277, 40000, 32768, 32768, 3277},
      {"file shorter than its entries", 52, 300, 300, 5200, 16384, 5200, 300},
      {"empty file", 52, 300, 300, 0, 16384, 0, 300},
      // A damaged master record: nothing may size or count past what is there.
      {"negative counts", 52, -5, -3, 1000, 16384, 0, 0},
      {"count beyond the maximum", 52, 10, 1000, 52000, 16384, 520, 16384 / 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizePlayer(c.entryLength, c.maxRecords, c.recordCount);
    const std::string bytes = Pattern(c.fileBytes);
    dir.Write("PLAYER.DBI", bytes);
    // Another file's number, so the check below shows that the load replaced it.
    p.loadedIndexFile = kSponsors;

    LoadIndex(p, kPlayer, "", 0);

    EXPECT_EQ(p.loadedIndexFile, kPlayer);
    ASSERT_EQ(p.indexImage.size(), c.imageBytes);
    EXPECT_EQ(p.indexBytes, c.indexBytes);
    EXPECT_EQ(p.indexCount, c.indexCount);
    EXPECT_EQ(p.indexOrder, 3);
    const auto image = p.indexImage.bytes();
    const auto read = static_cast<std::size_t>(c.indexBytes);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<long>(read),
                           reinterpret_cast<const std::uint8_t*>(bytes.data())));
    EXPECT_TRUE(std::all_of(image.begin() + static_cast<long>(read), image.end(),
                            [](std::uint8_t b) { return b == 0; }))
        << "what the file did not fill stays zero";
    EXPECT_EQ(ctx.currentPath, dir.path() + "/PLAYER.DBI");
    EXPECT_TRUE(backend.log.empty()) << "no message";
  }
  // One load for each case on the same program, so adding a case changes this number.
  EXPECT_EQ(p.indexLoads, 7);
}

TEST_F(LoadIndexTest, ShowsWhatItDoesWhileReading) {
  SizePlayer(52, 300, 300);
  dir.Write("PLAYER.DBI", Pattern(15600));
  ctx.highlightAttr = 0x1E;
  ctx.normalAttr = 0x17;
  LoadIndex(p, kPlayer, "", 0);

  ASSERT_GT(backend.presents, 0);
  // The message itself fills columns 2 to 19; the blanks around it show that nothing spills over.
  // backend.shown is what was last presented, while io.screen() is the state after the load.
  EXPECT_EQ(RowText(backend.shown, 21, 1, 20), " " + std::string(" Loading Index ...") + " ");
  EXPECT_EQ(backend.shown.At(21, 2).attr, 0x1E);
  EXPECT_EQ(backend.shown.At(21, 19).attr, 0x1E);
  EXPECT_EQ(RowText(io.screen(), 21, 2, 19), std::string(19, ' '));
  // The erased area is one column wider than the message and goes back to the normal attribute.
  for (int c = 2; c <= 20; ++c) EXPECT_EQ(io.screen().At(21, c).attr, 0x17) << c;
}

TEST_F(LoadIndexTest, CountsAndOrdersByFile) {
  struct Case {
    int file;
    long indexCount;
    int indexOrder;
  };
  // Only PLAYER and ADULTS have an order in the context; the other two keep the 9 set before the
  // load.
  const Case cases[] = {
      {kCharter, 1, 9},  // CHARTER has one record whatever the count says
      {kAdults, 80, 2},
      {kPlayer, 300, 3},
      {kSponsors, 40, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DataFileName(c.file));
    ctx.dictionary.files[c.file].entryLength = 60;
    ctx.maxRecords[c.file] = 500;
    ctx.recordCount[c.file] = static_cast<std::int16_t>(c.file == kCharter ? 7 : c.indexCount);
    // The file holds just seven entries, yet up to 300 are expected, because the count is taken
    // from the master record and not from the bytes read.
    dir.Write(std::string(DataFileName(c.file)) + ".DBI", Pattern(60 * 7));
    p.indexOrder = 9;
    LoadIndex(p, c.file, "", 0);
    EXPECT_EQ(p.loadedIndexFile, c.file);
    EXPECT_EQ(p.indexCount, c.indexCount);
    EXPECT_EQ(p.indexOrder, c.indexOrder);
  }
}

TEST_F(LoadIndexTest, ADirectoryGivenIsUsedInsteadOfTheDataDirectory) {
  SizePlayer(52, 10, 10);
  dir.Write("other/PLAYER.DBI", Pattern(520));
  // The folder is given with its slash, since the file name is appended directly.
  LoadIndex(p, kPlayer, dir / "other/", 0);
  EXPECT_EQ(p.loadedIndexFile, kPlayer);
  EXPECT_EQ(p.indexBytes, 520);
  EXPECT_EQ(ctx.currentPath, dir / "other/PLAYER.DBI");
}

TEST_F(LoadIndexTest, TooLittleMemoryTellsTheMostRecordsThatWouldFit) {
  struct Case {
    std::int64_t memoryBytes;
    int entryLength;
    const char* allowed;
  };
  // The limit is (memory - 32767) / entry length: 1000 / 52 gives 19, and -32767 / 52 gives -630
  // because integer division rounds toward zero.
  const Case cases[] = {
      {32767 + 1000, 52, " 19"},
      {0, 52, "-630"},     // less than the reserve: the arithmetic goes negative
      {8388608, 0, " 0"},  // an entry length of 0 holds no entries at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed);
    ctx.memoryBytes = c.memoryBytes;
    SizePlayer(c.entryLength, 100, 100);
    dir.Write("PLAYER.DBI", Pattern(5200));
    // A marker that opening the index would overwrite, so finding it afterwards shows that the
    // check comes first.
    ctx.currentPath = "MASTER";
    backend.keys.push_back(InputEvent::Key(13, 0));
    ReportIndexLoad(p, LoadIndex(p, kPlayer, "", 0));
    EXPECT_EQ(
        testing::ShownMessage(backend.shown),
        std::string(" NOT ENOUGH MEMORY TO LOAD INDEX! - MAX RECORDS ALLOWED IS ") + c.allowed);
    EXPECT_EQ(p.loadedIndexFile, -1);
    EXPECT_TRUE(p.indexImage.empty());
    EXPECT_EQ(p.indexCount, 0);
    EXPECT_EQ(ctx.currentPath, "MASTER") << "no file was opened";
  }
}

TEST_F(LoadIndexTest, MemoryForExactlyTheIndexIsEnough) {
  // The reserve plus 100 x 52 bytes, the least that is accepted: the limit itself still counts as
  // enough.
  ctx.memoryBytes = 32767 + 5200;
  SizePlayer(52, 100, 100);
  dir.Write("PLAYER.DBI", Pattern(5200));
  LoadIndex(p, kPlayer, "", 0);
  EXPECT_EQ(p.loadedIndexFile, kPlayer);
  EXPECT_EQ(p.indexBytes, 5200);
}

TEST_F(LoadIndexTest, AMissingFileIsReportedAndNothingIsLoaded) {
  SizePlayer(52, 300, 300);
  backend.keys.push_back(InputEvent::Key(13, 0));
  ReportIndexLoad(p, LoadIndex(p, kPlayer, "", 0));
  const std::string message = " ERROR no 2 on File: " + dir.path() + "/PLAYER.DBI - NOT FOUND";
  // The message box holds 72 characters, so a long temporary path is cut off.
  EXPECT_EQ(testing::ShownMessage(backend.shown), message.substr(0, 72));
  EXPECT_EQ(p.loadedIndexFile, -1);
  EXPECT_EQ(RowText(io.screen(), 21, 2, 18), std::string(18, ' ')) << "no loading message";
}

TEST_F(LoadIndexTest, AReadErrorIsReportedAndTheIndexStaysLoaded) {
  // Reading from address 0 of the process's own memory fails with an I/O error.
  FileHandle probe;
  // Skips the test where this file cannot be opened, since then the load would fail at opening and
  // not at reading.
  if (FileOpen("/proc/self/mem", 0, 0, probe) != 0) GTEST_SKIP() << "no /proc/self/mem here";
  FileClose(probe);
  // The link gives that file the index's name, so LoadIndex opens it as it would any other.
  std::filesystem::create_symlink("/proc/self/mem", dir / "PLAYER.DBI");
  SizePlayer(52, 300, 300);
  backend.keys.push_back(InputEvent::Key(13, 0));
  ReportIndexLoad(p, LoadIndex(p, kPlayer, "", 0));
  const std::string message = " ERROR no 31 on File: " + dir.path() + "/PLAYER.DBI";
  EXPECT_EQ(testing::ShownMessage(backend.shown), message.substr(0, 72));
  // Unlike a failed open, a failed read leaves the file marked as loaded, with its 16384-byte
  // image in place and no bytes counted.
  EXPECT_EQ(p.loadedIndexFile, kPlayer);
  EXPECT_EQ(p.indexBytes, 0);
  EXPECT_EQ(p.indexImage.size(), 16384u);
  EXPECT_EQ(RowText(io.screen(), 21, 2, 19), std::string(19, ' '));
}

}  // namespace
}  // namespace vevuz1
