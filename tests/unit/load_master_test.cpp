/*
 * Checks how LoadMaster decodes the 64-byte master record into the context: three tables with a
 * word per file, then two index orders. Tests build the bytes with Record, write them to a
 * temporary folder and load them over marker values, so that replaced and untouched values can be
 * told apart. The program keeps the record's image between loads, so a short file replaces only
 * its beginning. A load that fails leaves the context alone, and ReportMasterLoad shows a message
 * for a failed open but not for a failed read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/load_master.h"
#include "platform/dos_files.h"
#include "shell/program.h"
#include "shell/report_file_error.h"
#include "support/null_backend.h"
#include "support/shown_message.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

using Words = std::array<std::int16_t, kFileCount>;

// Low byte first: 300 is 0x012C and gives 2C 01. Going through int16_t keeps negative values in
// two's complement, so -3 gives FD FF.
std::string Le16(int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  return {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

std::string Record(const Words& maxRecords, const Words& recordCount, const Words& nextRecord,
                   int playerOrder, int adultOrder) {
  // Three tables of ten words and two more words make 64 bytes, so the order of these lines is the
  // file's layout.
  std::string bytes;
  for (auto v : maxRecords) bytes += Le16(v);
  for (auto v : recordCount) bytes += Le16(v);
  for (auto v : nextRecord) bytes += Le16(v);
  return bytes + Le16(playerOrder) + Le16(adultOrder);
}

const Words kMax = {1, 50, 100, 200, 500, 100, 20, 40, 30, 600};
// The -3 shows that a negative count is taken over as it stands.
const Words kCount = {1, 4, 24, 80, 300, -3, 6, 12, 4, 180};
const Words kNextStored = {0, 5, 25, 81, 1, -5, 7, 13, 0, 181};
// What a load makes of kNextStored: a stored 0 becomes 2, and other values, even 1 and -5, stay as
// they are.
const Words kNextTaken = {2, 5, 25, 81, 1, -5, 7, 13, 2, 181};
// Must stay below the tables, because globals in one file are initialized in the order in which
// they are defined.
const std::string kFull = Record(kMax, kCount, kNextStored, 3, 2);

class LoadMasterTest : public ::testing::Test, protected testing::TestProgram<> {
 protected:
  LoadMasterTest() { ResetContext(); }

  // Values that no master record of the tests holds, to see what a load replaces.
  void ResetContext() {
    ctx.maxRecords.fill(77);
    ctx.recordCount.fill(77);
    ctx.nextRecord.fill(77);
    ctx.playerIndexOrder = 7;
    ctx.adultIndexOrder = 7;
  }

  void ExpectContextUntouched() {
    for (int f = 0; f < kFileCount; ++f) {
      EXPECT_EQ(ctx.maxRecords[f], 77) << f;
      EXPECT_EQ(ctx.recordCount[f], 77) << f;
      EXPECT_EQ(ctx.nextRecord[f], 77) << f;
    }
    EXPECT_EQ(ctx.playerIndexOrder, 7);
    EXPECT_EQ(ctx.adultIndexOrder, 7);
  }

  TempDir dir;
};

TEST_F(LoadMasterTest, DecodesTheRecord) {
  struct Case {
    const char* name;
    std::string bytes;
    Words maxRecords, recordCount, nextRecord;
    int playerOrder, adultOrder;
  };
  const Words zeros{};
  const Words twos = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  const Case cases[] = {
      {"whole record", kFull, kMax, kCount, kNextTaken, 3, 2},
      // The image starts as zeros: what the file does not hold reads 0, next records 2.
      {"ten bytes", kFull.substr(0, 10), {1, 50, 100, 200, 500}, zeros, twos, 0, 0},
      {"empty file", "", zeros, zeros, twos, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetContext();
    // A new program for each case starts with a zeroed record image; a shared one would fill short
    // files from the case before. It works on the same ctx, which is why the checks below read
    // that.
    testing::TestProgram<> fresh(ctx, files);
    const std::string path = dir.Write("MASTER.DAT", c.bytes);
    EXPECT_EQ(LoadMaster(fresh.p, path).code, 0);
    EXPECT_EQ(ctx.maxRecords, c.maxRecords);
    EXPECT_EQ(ctx.recordCount, c.recordCount);
    EXPECT_EQ(ctx.nextRecord, c.nextRecord);
    EXPECT_EQ(ctx.playerIndexOrder, c.playerOrder);
    EXPECT_EQ(ctx.adultIndexOrder, c.adultOrder);
    EXPECT_EQ(ctx.currentPath, path);
    EXPECT_EQ(fresh.backend.presents, 0) << "no message for a record that was read";
  }
}

TEST_F(LoadMasterTest, AShortRecordKeepsTheRestOfThePreviousOne) {
  ASSERT_EQ(LoadMaster(p, dir.Write("MASTER.DAT", kFull)).code, 0);
  // Ten bytes hold only the first five words, so the last five here repeat kMax, which the image
  // must still hold from the first load.
  const Words fiveNew = {9, 9, 9, 9, 9, 100, 20, 40, 30, 600};
  ASSERT_EQ(LoadMaster(p, dir.Write("SHORT.DAT", Record(fiveNew, {}, {}, 0, 0).substr(0, 10))).code,
            0);
  EXPECT_EQ(ctx.maxRecords, fiveNew);
  EXPECT_EQ(ctx.recordCount, kCount);
  EXPECT_EQ(ctx.nextRecord, kNextTaken);
  EXPECT_EQ(ctx.playerIndexOrder, 3);
  EXPECT_EQ(ctx.adultIndexOrder, 2);
}

TEST_F(LoadMasterTest, AFileThatWillNotOpenIsReportedAndChangesNothing) {
  struct Case {
    std::string path;
    int code;
    const char* words;
  };
  // A missing file, a missing folder on the way, and a folder in place of a file each give their
  // own code and wording.
  const Case cases[] = {
      {dir / "MASTER.DAT", kDosFileNotFound, " - NOT FOUND"},
      {dir / "x/M", kDosPathNotFound, " - PATH NOT FOUND"},
      {dir.path(), kDosAccessDenied, " - ACCESS DENIED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each message takes one key, so one is queued per case.
    backend.keys.push_back(InputEvent::Key(13, 0));
    const MasterLoad load = LoadMaster(p, c.path);
    ReportMasterLoad(p, load, c.path);
    EXPECT_EQ(load.code, c.code);
    const std::string message =
        " ERROR no " + std::to_string(c.code) + " on File: " + c.path + c.words;
    // The box cuts what a long TMPDIR would push past its 72 characters.
    EXPECT_EQ(testing::ShownMessage(backend.shown), message.substr(0, 72));
    EXPECT_TRUE(backend.keys.empty()) << "the message waited for its key";
    ExpectContextUntouched();
  }
}

TEST_F(LoadMasterTest, AFailingReadIsSilent) {
  // Reading from address 0 of the process's own memory fails with an I/O error.
  FileHandle probe;
  if (FileOpen("/proc/self/mem", 0, 0, probe) != 0) GTEST_SKIP() << "no /proc/self/mem here";
  FileClose(probe);
  const MasterLoad load = LoadMaster(p, "/proc/self/mem");
  ReportMasterLoad(p, load, "/proc/self/mem");
  // The failure is still returned to the caller as a code; only the message is left out.
  EXPECT_EQ(load.code, kDosGeneralFailure);
  EXPECT_EQ(backend.presents, 0);
  EXPECT_TRUE(backend.log.empty());
  ExpectContextUntouched();
}

}  // namespace
}  // namespace vevuz1
