// The zip-code order of a selection: the sort key of a record, the order that comes out,
// the size limit, the question that leads to it and the index reloaded afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_ops.h"
#include "select/zip_order.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/harness.h"
#include "support/shown_message.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

// Pads with blanks or cuts, so every text comes out exactly `width` long. Tests use it to give
// addresses and zips the fixed width of their fields.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The first 30 bytes of a key are its text; the two after them hold the record number and are
// checked separately.
std::string KeyText(const ZipKey& key) {
  return std::string(key.begin(), key.begin() + 30);
}

// The text is the zip in five columns, the street without its trailing blanks, then the house
// number right-aligned in six columns. Right alignment makes plain byte order agree with numeric
// order: "     9" sorts before "    10", while left-aligned text would put 10 first. A longer
// house number keeps its first six digits, so 1234567 becomes 123456.
TEST(ZipKeyTest, ZipThenStreetThenHouseNumber) {
  struct Case {
    const char* zip;
    const char* address;
    const char* text;
  };
  const Case cases[] = {
      {"12345", "9 ELM ST", "12345ELM ST     9"},
      {"12345", "10 ELM ST", "12345ELM ST    10"},
      // One word and the field's blanks: the whole word is the street, the house is blank.
      {"12345", "ELMWOOD", "12345ELMWOOD      "},
      {"12345", "1234567 OAK AVE", "12345OAK AVE123456"},
      {"12345", "12   MAPLE  \t", "12345MAPLE    12"},
      {"123  ", "5 ELM", "123  ELM     5"},
      {"12345", "", "12345      "},
      // Cut at 30: the house number goes first.
      {"12345", "1 ABCDEFGHIJKLMNOPQRSTUVWX", "12345ABCDEFGHIJKLMNOPQRSTUVWX "},
  };
  for (const Case& c : cases) {
    // The address is padded to 26 because that is the field's width in the file, so MakeZipKey has
    // to find where the text ends by itself.
    const ZipKey key = MakeZipKey(c.zip, Pad(c.address, 26), 1);
    EXPECT_EQ(KeyText(key), Pad(c.text, 30)) << c.address;
  }
}

// 258 is 0x0102, so byte 30 holds 02 and byte 31 holds 01. A negative number is stored as its
// 16-bit pattern: -2 is 0xFFFE, giving FE and then FF.
TEST(ZipKeyTest, TheRecordNumberEndsTheKeyLowByteFirst) {
  const ZipKey a = MakeZipKey("12345", "1 ELM", 258);
  EXPECT_EQ(a[30], 0x02);
  EXPECT_EQ(a[31], 0x01);
  const ZipKey b = MakeZipKey("12345", "1 ELM", -2);
  EXPECT_EQ(b[30], 0xFE);
  EXPECT_EQ(b[31], 0xFF);
}

// Remembers what each presented screen showed on the progress row and in a message box.
class WatchingBackend : public HeadlessBackend {
 public:
  explicit WatchingBackend(std::string_view script) : HeadlessBackend(ParseKeyScript(script)) {}

  // Everything is copied before the base class gets the screen, one progress entry per present, so
  // front() and back() of the lists are the first and last screens shown.
  void Present(const Screen& screen, const PointerView& pointer) override {
    std::string row;
    for (int c = 5; c <= 30; ++c) row += static_cast<char>(screen.At(14, c).ch);
    progress.push_back(row);
    // Column 5 lies in the label and column 21 in the number part after "Reading Record: ", so the
    // pair shows that the two are coloured differently.
    progressAttrs.push_back({screen.At(14, 5).attr, screen.At(14, 21).attr});
    const std::string message = testing::ShownMessage(screen);
    if (!message.empty()) messages.push_back(message);
    HeadlessBackend::Present(screen, pointer);
  }

  std::vector<std::string> progress;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> progressAttrs;
  std::vector<std::string> messages;
};

// A league of 300 players, some of them given the addresses a test needs.
class ZipOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(league.path(), LeagueOptions{});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
  }

  // Patches the two fields directly in the data file, so call it before Start opens the files.
  // Offsets 1 and 3 are the same field numbers that fieldText uses for street and zip.
  void SetAddress(int record, const std::string& zip, const std::string& street) {
    const FileDictionary& d = ctx.dictionary.files[kPlayer];
    // Opening for both input and output keeps the existing contents; output alone would truncate
    // the file.
    std::fstream f(ctx.dataDir + "PLAYER.DAT", std::ios::in | std::ios::out | std::ios::binary);
    // Record numbers start at 1, so record 1 lies at offset 0.
    const std::streamoff start = static_cast<std::streamoff>(record - 1) * d.recordLength;
    f.seekp(start + d.offsets[1]);
    f.write(Pad(street, 26).data(), 26);
    f.seekp(start + d.offsets[3]);
    f.write(Pad(zip, 5).data(), 5);
    ASSERT_TRUE(f.good());
  }

  // A program on the league with `records` selected and the PLAYER index loaded.
  Program& Start(const std::string& script, const std::vector<std::int16_t>& records) {
    files = DataFiles::Open(ctx);
    testing::Restart(run, ctx, files, script);

    Program& p = run->p;
    ctx.currentFile = kPlayer;
    p.currentChannel = kPlayer + 1;
    ctx.screenFg = 7;
    ctx.screenBg = 1;
    p.loadedIndexFile = kPlayer;
    // Gives the index some memory, so that a test can tell a released index from a kept one.
    p.indexImage.Allocate(16384);
    p.selectedCount = static_cast<int>(records.size());
    // The selection is counted from 1 and slot 0 stays unused; Selected() reads it back with the
    // same shift.
    for (std::size_t i = 0; i < records.size(); ++i) p.selectedRecords[i + 1] = records[i];
    return p;
  }

  std::vector<std::int16_t> Selected() const {
    const Program& p = run->p;
    return {p.selectedRecords.begin() + 1, p.selectedRecords.begin() + 1 + p.selectedCount};
  }

  // The program works on ctx and files, so it is destroyed while both still exist.
  void TearDown() override { run.reset(); }

  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<WatchingBackend>> run;
};

TEST_F(ZipOrderTest, SortsByZipStreetAndHouseThenRecordNumberBytes) {
  SetAddress(1, "11111", "10 MAIN ST");
  SetAddress(2, "11111", "9 MAIN ST");
  SetAddress(3, "00000", "400 ZED RD");
  SetAddress(4, "11111", "ELMWOOD");
  // The same address as record 1: 256 is 00 01 and 1 is 01 00, low byte first.
  SetAddress(256, "11111", "10 MAIN ST");
  Program& p = Start("", {1, 256, 4, 3, 2});

  int error = -1;
  ZipOrder(p, kPlayer, error);
  EXPECT_EQ(error, 0);
  // Zip 00000 puts record 3 first. Within 11111, ELMWOOD comes before MAIN ST, house 9 before
  // house 10, and the tie between 256 and 1 falls to the record bytes.
  EXPECT_EQ(Selected(), (std::vector<std::int16_t>{3, 4, 2, 256, 1}));

  ASSERT_FALSE(run->backend.progress.empty());
  EXPECT_EQ(run->backend.progress.front(), "Reading Record:  1        ");
  EXPECT_EQ(run->backend.progressAttrs.front().first, MakeAttr(7, 1));
  EXPECT_EQ(run->backend.progressAttrs.front().second, ctx.promptAttr);
  EXPECT_EQ(run->backend.progress.back(), "Sorting Records .......   ");
  // Records are read in the order of the selection, which ends with 2, and not in sorted order.
  EXPECT_EQ(ctx.currentRecord, 2) << "the last record read";
}

TEST_F(ZipOrderTest, SelectionsUpTo2047AreSorted) {
  std::vector<std::int16_t> records;
  // Counts down from 300 to 1 and starts over, so the input is unsorted and holds duplicates: 2047
  // entries are six full rounds and 247 more. Duplicates must survive the sort, as the count below
  // checks.
  for (int i = 0; i < kMaxZipSorted; ++i)
    records.push_back(static_cast<std::int16_t>(300 - i % 300));
  Program& p = Start("", records);
  int error = -1;
  ZipOrder(p, kPlayer, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(p.selectedCount, kMaxZipSorted);
  // Every record is read again to check the order its keys come in.
  std::vector<ZipKey> keys;
  for (std::int16_t record : Selected()) {
    files.ReadRecord(kPlayer + 1, kPlayer, record);
    const FileValues& v = files.values(kPlayer);
    keys.push_back(MakeZipKey(v.fieldText[3], v.fieldText[1], record));
  }
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_TRUE(run->backend.messages.empty());
}

TEST_F(ZipOrderTest, ASelectionOf2048IsTooBigAndNothingIsRead) {
  std::vector<std::int16_t> records(kMaxZipSorted + 1, 7);
  records[0] = 9;
  Program& p = Start("Enter", records);
  // A marker value: reading any record of the selection would replace it.
  ctx.currentRecord = 123;
  int error = -1;
  ZipOrder(p, kPlayer, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(run->backend.messages, std::vector<std::string>{" TOO BIG TO SORT!"});
  EXPECT_EQ(ctx.currentRecord, 123);
  // The single 9 in front of all the 7s shows that the refused selection was left as it was.
  EXPECT_EQ(p.selectedRecords[1], 9);
  EXPECT_EQ(p.selectedCount, kMaxZipSorted + 1);
}

TEST_F(ZipOrderTest, OnlyYesSortsAndReleasesTheIndex) {
  SetAddress(1, "22222", "1 ELM");
  SetAddress(2, "11111", "1 ELM");
  struct Case {
    const char* keys;
    bool sorted;
  };
  const Case cases[] = {
      {"\"y\" Enter", true},  {"\"Y\" Enter", true},  {"Enter", false},
      {"\"n\" Enter", false}, {"\"x\" Enter", false},
  };
  for (const Case& c : cases) {
    // Each case starts afresh, because a yes reorders the selection and drops the index.
    Program& p = Start(c.keys, {1, 2});
    ZipQuestion(p);
    const std::vector<std::int16_t> expected =
        c.sorted ? std::vector<std::int16_t>{2, 1} : std::vector<std::int16_t>{1, 2};
    EXPECT_EQ(Selected(), expected) << c.keys;
    // -1 means that no file's index is loaded.
    EXPECT_EQ(p.loadedIndexFile, c.sorted ? -1 : kPlayer) << c.keys;
    EXPECT_EQ(p.indexImage.empty(), c.sorted) << c.keys;
    const Screen& s = run->io.screen();
    std::string prompt;
    for (int col = 5; col < 5 + 28; ++col) prompt += static_cast<char>(s.At(12, col).ch);
    EXPECT_EQ(prompt, "Sort by Zip Code? (Y or N): ") << c.keys;
    EXPECT_EQ(s.At(12, 5).attr, MakeAttr(7, 1)) << c.keys;
  }
}

TEST_F(ZipOrderTest, EscAnEmptyAnswerOrATooBigSelectionAbandons) {
  // Enter alone counts as no in the test above, but a space typed first makes the answer empty and
  // abandons. In the last script the second Enter is for the size message.
  for (const char* keys : {"Esc", "Space Enter", "\"y\" Enter Enter"}) {
    Program& p = Start(keys, std::vector<std::int16_t>(kMaxZipSorted + 1, 1));
    EXPECT_THROW(ZipQuestion(p), Abandon) << keys;
  }
}

// The steps of a Player report on a league of 20 players: the file prepared, the selection,
// and the file prepared again for the next report.
class ZipFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LeagueOptions small;
    small.players = 20;
    small.adults = 6;
    small.sponsors = 4;
    GenerateLeague(league.path(), small);
  }

  // The index loads of the two preparations around a selection made by `keys`.
  int IndexLoads(const std::string& keys) {
    SuiteContext ctx = LoadSuiteContext(league / "SUITE.TOML");
    ctx.recordCount[kPlayer] = 20;
    ctx.maxRecords[kPlayer] = 100;
    ctx.playerIndexOrder = 1;
    ctx.currentFile = kPlayer;
    DataFiles files = DataFiles::Open(ctx);
    testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript(keys));
    Program& p = run.p;
    p.indexDir = ctx.dataDir;
    p.currentChannel = kPlayer + 1;
    PrepareFile(p);
    SetupSortOrders(p, kPlayer);
    EXPECT_EQ(p.loadedIndexFile, kPlayer);
    // The first two entries tagged, then the zip question.
    RecordSelectStep(p);
    EXPECT_EQ(p.selectedCount, 2);
    // Whichever answer was given, the PLAYER index with its 20 entries must be in place
    // afterwards.
    PrepareFile(p);
    EXPECT_EQ(p.loadedIndexFile, kPlayer);
    EXPECT_EQ(p.indexCount, 20);
    return p.indexLoads;
  }

  TempDir league;
};

TEST_F(ZipFlowTest, TheNextReportLoadsTheIndexAgainAfterAZipOrder) {
  // Two Enters tag the entries and F9 ends the selection; what follows answers the zip question.
  EXPECT_EQ(IndexLoads("Enter Enter F9 \"y\" Enter"), 2);
  EXPECT_EQ(IndexLoads("Enter Enter F9 Enter"), 1);
}

}  // namespace
}  // namespace vevuz1
