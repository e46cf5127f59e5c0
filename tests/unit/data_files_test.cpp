/*
 * Checks reading of the league's data files and the stored record format, using small leagues
 * written to a temporary folder. EncodeRecord builds the bytes from a dictionary layout, the
 * fixture joins them into .DAT files, and DataFiles::Open and ReadRecord turn them back into text,
 * integer and double values for each file. A test that needs other contents or another layout
 * changes them before Open. The later tests leave the disk aside and pin the built-in layouts and
 * the codec, on whose offsets and widths the reading tests also rely.
 */
#include "data/data_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "platform/run_time_error.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

// Text fields come back blank-filled to their full width, so expected values are built the same
// way. A text longer than the width would be cut by the resize.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A small league: the charter, three players, two sponsors, one adult; the other files empty.
class LeagueTest : public ::testing::Test {
 protected:
  // Tests address these records by number, so their order matters. Player 1 has texts only, player
  // 2 has a value of every kind (text, date, double, integer), and player 3 has an explicit empty
  // date.
  void SetUp() override {
    const Dictionary& d = context.dictionary;
    Write(kCharter,
          {EncodeRecord(d.files[kCharter], {{0, "LAKESIDE YOUTH BASEBALL"}, {7, "LYB-0042"}})});
    Write(kPlayer,
          {EncodeRecord(d.files[kPlayer], {{kPlayerName, "ADAMS, AMY"}, {kPlayerLeague, "MAJORS"}}),
           EncodeRecord(d.files[kPlayer], {{kPlayerName, "BAKER, BEN"},
                                           {kPlayerBirthDate, RecordDate{1987, 4, 12}},
                                           {kPlayerDuesPaid, 45.5},
                                           {kPlayerSingles, 12},
                                           {kPlayerErrors, -3},
                                           {kPlayerHits, 30},
                                           {kPlayerEra, 2.125}}),
           EncodeRecord(d.files[kPlayer],
                        {{kPlayerName, "CRUZ, CARLA"}, {kPlayerBirthDate, RecordDate{}}})});
    Write(kSponsors, {EncodeRecord(d.files[kSponsors], {{sponsor::kName, "ACME HARDWARE"},
                                                        {sponsor::kTotalPaid, 1250.0}}),
                      EncodeRecord(d.files[kSponsors], {{sponsor::kName, "BOB'S DINER"},
                                                        {sponsor::kTotalPaid, 300.0}})});
    Write(kAdults, {EncodeRecord(d.files[kAdults], {{kAdultName, "DOE, JANE"}, {kAdultYears, 4}})});
    // With these six and the four above, all ten data files exist on disk before a test calls
    // Open.
    for (int f : {kLeague, kTeams, kFields, kUmpires, kScheduls, kSchedata}) Write(f, {});
  }

  // Records are joined with no header or separator, so record n starts at (n - 1) times the record
  // length. A second call for the same file replaces its contents, which tests use before they
  // open the files.
  void Write(int file, const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    dir.Write(std::string(DataFileName(file)) + ".DAT", bytes);
  }

  // Runs while the fixture is being constructed, so it may use dir, which is declared before
  // context and therefore already exists.
  SuiteContext MakeContext() const {
    SuiteContext c;
    c.contextFile = dir / "SUITE.TOML";
    c.dataDir = dir.path() + "/";
    c.dictionary = BuiltInDictionary();
    return c;
  }

  // Must stay above context: members are initialized in the order of their declaration, and
  // MakeContext reads this folder's path.
  TempDir dir;
  SuiteContext context = MakeContext();
};

TEST_F(LeagueTest, OpenReadsTheCharterRecord) {
  // No ReadRecord call follows: Open itself loads the charter's record.
  const DataFiles files = DataFiles::Open(context);
  const FileValues& charter = files.values(kCharter);
  EXPECT_EQ(charter.fieldText[0], Padded("LAKESIDE YOUTH BASEBALL", 30));
  // Field 1 was not given to EncodeRecord, so it holds 26 blanks rather than an empty string.
  EXPECT_EQ(charter.fieldText[1], std::string(26, ' '));
  EXPECT_EQ(charter.fieldText[7], Padded("LYB-0042", 10));
}

TEST_F(LeagueTest, EmptyCharterLeavesBlankTextsOfTheFieldWidths) {
  // Replaces the charter from SetUp with a file of no bytes. Open must accept that and still give
  // each text its full width.
  Write(kCharter, {});
  const DataFiles files = DataFiles::Open(context);
  const FileDictionary& dict = files.dictionary().files[kCharter];
  for (int i = 0; i <= dict.lastField; ++i) {
    EXPECT_EQ(
        files.values(kCharter).fieldText[static_cast<std::size_t>(i)],
        std::string(static_cast<std::size_t>(dict.fields[static_cast<std::size_t>(i)].width), ' '))
        << "field " << i;
  }
}

TEST_F(LeagueTest, ReadRecordFillsTextIntegerAndDoubleValues) {
  DataFiles files = DataFiles::Open(context);
  // The channel of a file is its index plus one, and records count from 1, so this is BAKER, BEN.
  files.ReadRecord(kPlayer + 1, kPlayer, 2);
  const FileValues& v = files.values(kPlayer);

  EXPECT_EQ(v.recordBuffer.size(), 376u);
  EXPECT_EQ(v.fieldText[0], Padded("BAKER, BEN", 25));        // full width, trailing blanks kept
  EXPECT_EQ(v.fieldText[5], std::string("\x57\x04\x0C", 3));  // 1987 - 1900, April, 12th
  EXPECT_EQ(v.fieldDouble[13], 45.5);
  EXPECT_EQ(v.fieldInt[49], 12);
  EXPECT_EQ(v.fieldInt[55], -3);
  EXPECT_EQ(v.fieldInt[57], 30);  // type 8 reads as an integer too
  EXPECT_EQ(v.fieldDouble[63], 2.125);
  // Field 50 was left out of the record and is stored as zero bytes, which read as 0.
  EXPECT_EQ(v.fieldInt[50], 0);
}

TEST_F(LeagueTest, NumericFieldTextHoldsTheRawBytes) {
  DataFiles files = DataFiles::Open(context);
  files.ReadRecord(kPlayer + 1, kPlayer, 2);
  const FileValues& v = files.values(kPlayer);
  // 12 is 0x000C and -3 is 0xFFFD in 16 bits, each stored low byte first. The lengths are spelled
  // out because the text holds a zero byte that would end a plain literal.
  EXPECT_EQ(v.fieldText[49], std::string("\x0C\x00", 2));
  EXPECT_EQ(v.fieldText[55], std::string("\xFD\xFF", 2));
  // 45.5 = 0x4046C00000000000, little-endian
  EXPECT_EQ(v.fieldText[13], std::string("\x00\x00\x00\x00\x00\xC0\x46\x40", 8));
}

TEST_F(LeagueTest, AllZeroDateKeepsItsBytes) {
  DataFiles files = DataFiles::Open(context);
  // Player 3 was given an empty RecordDate, stored as three zero bytes. They must come back as
  // they are, not as blanks.
  files.ReadRecord(kPlayer + 1, kPlayer, 3);
  EXPECT_EQ(files.values(kPlayer).fieldText[5], std::string(3, '\0'));
}

TEST_F(LeagueTest, SlotsOfOtherTypesKeepTheirValues) {
  DataFiles files = DataFiles::Open(context);
  // The values are planted through the reference before the read. Any slot the read wrongly
  // touched would lose its number.
  FileValues& v = files.values(kPlayer);
  v.fieldInt[0] = 77;       // a text field: a read sets only its text
  v.fieldInt[13] = 78;      // a double: never an integer
  v.fieldDouble[49] = 1.5;  // an integer: never a double
  v.fieldInt[5] = 79;       // a date
  files.ReadRecord(kPlayer + 1, kPlayer, 2);
  EXPECT_EQ(v.fieldInt[0], 77);
  EXPECT_EQ(v.fieldInt[13], 78);
  EXPECT_EQ(v.fieldDouble[49], 1.5);
  EXPECT_EQ(v.fieldInt[5], 79);
}

TEST_F(LeagueTest, ReadingOneFileLeavesTheOthersUntouched) {
  DataFiles files = DataFiles::Open(context);
  files.ReadRecord(kSponsors + 1, kSponsors, 2);
  // These are copies, not references. A reference would follow later changes and make the
  // comparisons below pass whatever happened.
  const FileValues sponsor = files.values(kSponsors);
  const FileValues charter = files.values(kCharter);

  files.ReadRecord(kPlayer + 1, kPlayer, 1);
  files.ReadRecord(kAdults + 1, kAdults, 1);
  // Goes back to the player file after the adults, so the reads of different files are interleaved
  // and not just made one after another.
  files.ReadRecord(kPlayer + 1, kPlayer, 2);

  EXPECT_EQ(files.values(kSponsors).recordBuffer, sponsor.recordBuffer);
  EXPECT_EQ(files.values(kSponsors).fieldText, sponsor.fieldText);
  EXPECT_EQ(files.values(kSponsors).fieldDouble, sponsor.fieldDouble);
  EXPECT_EQ(files.values(kSponsors).fieldText[0], Padded("BOB'S DINER", 30));
  EXPECT_EQ(files.values(kCharter).fieldText, charter.fieldText);
  EXPECT_EQ(files.values(kAdults).fieldInt[12], 4);
}

// One call that must fail: the three arguments of ReadRecord and the number of the error it
// raises.
struct BadRead {
  const char* name;
  int channel;
  int file;
  int record;
  int error;
};

// With three players, records 1 to 3 are good: below 1 gives error 63, past the last gives 62. A
// channel that is not the file's index plus one gives 52. The last two rows do keep that rule (11
// for file 10, 0 for file -1) but name files outside 0 to 9, so they show that the file index is
// checked as well.
const BadRead kBadReads[] = {
    {"RecordZero", 5, kPlayer, 0, 63},     {"NegativeRecord", 5, kPlayer, -1, 63},
    {"JustPastTheEnd", 5, kPlayer, 4, 62}, {"FarPastTheEnd", 5, kPlayer, 32767, 62},
    {"EmptyFile", 7, kFields, 1, 62},      {"ChannelOfAnotherFile", 6, kPlayer, 1, 52},
    {"ChannelZero", 0, kPlayer, 1, 52},    {"NoSuchFile", 11, 10, 1, 52},
    {"NegativeFile", 0, -1, 1, 52},
};

class BadReadTest : public LeagueTest, public ::testing::WithParamInterface<BadRead> {};

TEST_P(BadReadTest, RaisesItsErrorAndKeepsTheValues) {
  DataFiles files = DataFiles::Open(context);
  // A good read first fills the values, so the comparison after the failure has real contents to
  // protect instead of empty ones.
  files.ReadRecord(kPlayer + 1, kPlayer, 1);
  const FileValues before = files.values(kPlayer);
  // Caught by hand because the number matters, not just the type. ADD_FAILURE reports a call that
  // returned normally and lets the checks below still run.
  try {
    files.ReadRecord(GetParam().channel, GetParam().file, GetParam().record);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), GetParam().error);
  }
  EXPECT_EQ(files.values(kPlayer).recordBuffer, before.recordBuffer);
  EXPECT_EQ(files.values(kPlayer).fieldText, before.fieldText);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(DataFiles, BadReadTest, ::testing::ValuesIn(kBadReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueTest, RecordCutShortAfterOpeningIsPastTheEnd) {
  DataFiles files = DataFiles::Open(context);
  // The temporary stream is closed at the end of this statement, so the 14 bytes are on disk
  // before the count. The file is then 3 * 376 + 14 = 1142 bytes long, which still holds only
  // three whole records.
  std::ofstream(dir / "PLAYER.DAT", std::ios::binary | std::ios::app) << "PARTIAL RECORD";
  EXPECT_EQ(files.RecordsOnDisk(kPlayer), 3);
  try {
    files.ReadRecord(kPlayer + 1, kPlayer, 4);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 62);
  }
}

// Overwrites record `record` (from 1) of a data file in place, as a program that does not
// make its files afresh would.
void OverwriteRecord(const std::string& path, int record, const std::string& bytes) {
  // Opening for both input and output keeps the existing contents; output alone would empty the
  // file.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // The length of the bytes serves as the record length, so the caller must pass one full record.
  // For record 2 of the players this seeks to byte 376.
  file.seekp(static_cast<std::streamoff>(record - 1) * static_cast<std::streamoff>(bytes.size()));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file is read whole at its first record: a change made to it afterwards is seen once the
// images are let go (as the main loop does before every menu), not in the middle of a report.
TEST_F(LeagueTest, AFileIsSeenAsItWasAtItsFirstRecordUntilTheImagesGo) {
  DataFiles files = DataFiles::Open(context);
  files.ReadRecord(kPlayer + 1, kPlayer, 1);
  OverwriteRecord(
      dir / "PLAYER.DAT", 2,
      EncodeRecord(context.dictionary.files[kPlayer], {{0, "BAKER, BETH"}, {13, 7.25}}));
  // Record 2 was not asked for before the change, yet it shows the old values, so the first read
  // must have taken in more than record 1.
  files.ReadRecord(kPlayer + 1, kPlayer, 2);
  EXPECT_EQ(files.values(kPlayer).fieldText[0], Padded("BAKER, BEN", 25));
  EXPECT_EQ(files.values(kPlayer).fieldDouble[13], 45.5);

  files.ForgetImages();
  files.ReadRecord(kPlayer + 1, kPlayer, 2);
  EXPECT_EQ(files.values(kPlayer).fieldText[0], Padded("BAKER, BETH", 25));
  EXPECT_EQ(files.values(kPlayer).fieldDouble[13], 7.25);
}

// A file larger than an image is read a record at a time, with the same values.
TEST_F(LeagueTest, AFileLargerThanAnImageIsReadARecordAtATime) {
  const FileDictionary& players = context.dictionary.files[kPlayer];
  // One record more than the quotient already exceeds the image size, as the division rounds down;
  // the second adds a margin of a whole record.
  const int count = static_cast<int>(DataFiles::kImageBytes / players.recordLength) + 2;
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i) {
    // The values differ from record to record but stay storable: the integer is below 1000, the
    // year runs from 1980 to 1999 and the month from 1 to 12.
    records.push_back(EncodeRecord(players, {{0, "PLAYER " + std::to_string(i)},
                                             {13, i + 0.5},
                                             {49, i % 1000},
                                             {5, RecordDate{1980 + i % 20, 1 + i % 12, 1}}}));
  }
  Write(kPlayer, records);
  DataFiles files = DataFiles::Open(context);
  // Taken once, before any player record is read; each later read shows through this reference.
  const FileValues& v = files.values(kPlayer);
  // Jumps to the last record, back to the first, to the middle and near the end, so a reader that
  // merely moved on from its last position would fail.
  for (const int record : {count, 1, count / 2, count - 1}) {
    files.ReadRecord(kPlayer + 1, kPlayer, record);
    EXPECT_EQ(v.recordBuffer, records[static_cast<std::size_t>(record - 1)]) << record;
    EXPECT_EQ(v.fieldText[0], Padded("PLAYER " + std::to_string(record), 25));
    EXPECT_EQ(v.fieldDouble[13], record + 0.5);
    EXPECT_EQ(v.fieldInt[49], record % 1000);
  }
  // Nothing of it is kept: a change is seen at once.
  OverwriteRecord(dir / "PLAYER.DAT", count, EncodeRecord(players, {{0, "CHANGED"}}));
  files.ReadRecord(kPlayer + 1, kPlayer, count);
  EXPECT_EQ(v.fieldText[0], Padded("CHANGED", 25));
  // The replacement record leaves out field 13, so the earlier count + 0.5 must give way to zero.
  EXPECT_EQ(v.fieldDouble[13], 0.0);
}

TEST(DataFiles, ChannelsOfFilesNeverOpenedAreBadFileNumbers) {
  // Built without Open, so no channel is in use. Channel 5 matches the player file and still gives
  // error 52.
  DataFiles files;
  try {
    files.ReadRecord(kPlayer + 1, kPlayer, 1);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 52);
  }
}

TEST_F(LeagueTest, RecordsOnDiskCountsWholeRecords) {
  const DataFiles files = DataFiles::Open(context);
  EXPECT_EQ(files.RecordsOnDisk(kPlayer), 3);
  EXPECT_EQ(files.RecordsOnDisk(kSponsors), 2);
  EXPECT_EQ(files.RecordsOnDisk(kFields), 0);
}

TEST_F(LeagueTest, UnknownTypeCodesReadAsIntegersAndType9AsADate) {
  // The layout is changed in the context before Open, so the files are opened with it. Type 42
  // stands in for a code the reader does not know.
  FileDictionary& teams = context.dictionary.files[kTeams];
  teams = FileDictionary{};
  teams.lastField = 2;
  teams.entryLength = 10;
  teams.fields = {FieldDef{"CODE", 42, 2, 3, "###"}, FieldDef{"FOUNDED", 9, 3, 8, ""},
                  FieldDef{"NAME", 1, 4, 4, ""}};
  // Works out the record length from the widths: 2 + 3 + 4 = 9.
  teams.Layout();
  ASSERT_EQ(teams.recordLength, 9);
  Write(kTeams, {EncodeRecord(teams, {{0, -2}, {1, RecordDate{2001, 12, 31}}, {2, "REDSOX"}})});

  DataFiles files = DataFiles::Open(context);
  files.ReadRecord(kTeams + 1, kTeams, 1);
  const FileValues& v = files.values(kTeams);
  EXPECT_EQ(v.fieldInt[0], -2);
  // 2001 - 1900 = 101 = 0x65, then month 12 and day 31. A date sets only its text, so the integer
  // slot of the same field stays 0.
  EXPECT_EQ(v.fieldText[1], std::string("\x65\x0C\x1F", 3));
  EXPECT_EQ(v.fieldInt[1], 0);
  EXPECT_EQ(v.fieldText[2], "REDS");  // cut to its width
}

// The layouts the suite's other programs write; changing one breaks every existing league.
TEST(Dictionary, BuiltInRecordLayouts) {
  const Dictionary d = BuiltInDictionary();
  const int lengths[kFileCount] = {132, 15, 56, 253, 376, 393, 42, 37, 46, 43};
  const int lastFields[kFileCount] = {7, 3, 4, 17, 69, 23, 2, 2, 3, 9};
  const int entries[kFileCount] = {32, 20, 62, 69, 52, 66, 46, 41, 51, 54};
  for (int f = 0; f < kFileCount; ++f) {
    const FileDictionary& file = d.files[static_cast<std::size_t>(f)];
    EXPECT_EQ(file.recordLength, lengths[f]) << DataFileName(f);
    EXPECT_EQ(file.lastField, lastFields[f]) << DataFileName(f);
    EXPECT_EQ(file.entryLength, entries[f]) << DataFileName(f);
    // lastField is an index from 0, so the list holds one field more.
    EXPECT_EQ(file.fields.size(), static_cast<std::size_t>(file.lastField) + 1) << DataFileName(f);
  }
  const FileDictionary& player = d.files[kPlayer];
  EXPECT_EQ(player.offsets[5], 84);    // birth date after name, street, city, zip, phone
  EXPECT_EQ(player.offsets[13], 146);  // dues paid
  EXPECT_EQ(player.offsets[49], 294);  // 1B, after the reserved fields 26 to 48
  // A reserved field equals a default FieldDef, and its slot keeps the numbers of the fields after
  // it in place.
  EXPECT_EQ(player.fields[30], FieldDef{});
  EXPECT_EQ(player.fields[58], (FieldDef{"BAVG", 5, 8, 4, " .###"}));
  EXPECT_EQ(d.files[kSponsors].fields[13], (FieldDef{"INVOICED ON", 3, 3, 8, ""}));
}

// The files without reports hold exactly the key fields of their index entries.
TEST(Dictionary, SmallFilesFillTheirIndexKeyText) {
  const Dictionary d = BuiltInDictionary();
  for (int f : {kCharter, kLeague, kTeams, kFields, kUmpires, kScheduls, kSchedata}) {
    const FileDictionary& file = d.files[static_cast<std::size_t>(f)];
    // A key text is its fields with one separator between neighbours, which makes lastField
    // separators. The layout with a 15-byte record and lastField 3 gives 15 + 3 = 18, two less
    // than its entry length of 20. The charter's key is its first field alone: 30 = 32 - 2.
    int keyText = f == kCharter ? file.fields[0].width : file.lastField;  // the separators
    if (f != kCharter) {
      for (const FieldDef& field : file.fields) keyText += field.width;
    }
    EXPECT_EQ(keyText, file.entryLength - 2) << DataFileName(f);
  }
}

TEST(RecordCodec, StoredFormsAreLittleEndian) {
  EXPECT_EQ(EncodeInt16(-2), std::string("\xFE\xFF", 2));
  EXPECT_EQ(EncodeInt16(258), std::string("\x02\x01", 2));
  EXPECT_EQ(EncodeDouble(1.0), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
  // The year is one byte counted from 1900, so 1900 and 2155 are the first and last years it can
  // hold. 1 January 1900 is 00 01 01 and so stays distinct from the all-zero empty date.
  EXPECT_EQ(EncodeDate({1900, 1, 1}), std::string("\x00\x01\x01", 3));
  EXPECT_EQ(EncodeDate({2155, 12, 31}), std::string("\xFF\x0C\x1F", 3));
  EXPECT_EQ(DecodeInt16(std::string("\x00\x80", 2)), -32768);
  // The fraction .5625 is 9/16, exact in binary, so the round trip can be compared for equality.
  EXPECT_EQ(DecodeDouble(EncodeDouble(-1234.5625)), -1234.5625);
  EXPECT_EQ(DecodeDate(std::string(3, '\0')), RecordDate{});
  EXPECT_EQ(DecodeDate(std::string("\x57\x04\x0C", 3)), (RecordDate{1987, 4, 12}));
}

TEST(RecordCodec, FieldsLeftOutAreBlankZeroOrNoDate) {
  const FileDictionary player = BuiltInDictionary().files[kPlayer];
  const std::string record = EncodeRecord(player, {});
  // The texts before the birth date fill bytes 0 to 83. The date at 84 and the integer at 294
  // become zero bytes instead of blanks.
  EXPECT_EQ(record.substr(0, 84), std::string(84, ' '));
  EXPECT_EQ(record.substr(84, 3), std::string(3, '\0'));
  EXPECT_EQ(record.substr(294, 2), std::string(2, '\0'));
}

TEST(RecordCodec, TextForANumericFieldIsItsRawBytes) {
  const FileDictionary player = BuiltInDictionary().files[kPlayer];
  // Too short a text is filled up with zero bytes here, not blanks, and too long a one is cut: the
  // date field keeps three of the four bytes.
  const std::string record = EncodeRecord(player, {{49, "\x01"}, {5, "\x63\x02\x1E\xFF"}});
  EXPECT_EQ(record.substr(294, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(record.substr(84, 3), "\x63\x02\x1E");
}

TEST(RecordCodec, ValuesAFieldCannotHoldAreRefused) {
  const FileDictionary player = BuiltInDictionary().files[kPlayer];
  // Each inner list is one call's values with a single fault, so no refusal can hide another. The
  // last two are dates of the right kind whose year or month is out of range.
  const std::vector<std::vector<FieldValue>> bad = {
      {{70, "X"}},                     // no such field
      {{-1, "X"}},                     //
      {{0, 3}},                        // a number for a text
      {{0, RecordDate{2000, 1, 1}}},   // a date for a text
      {{13, RecordDate{2000, 1, 1}}},  // a date for a double
      {{5, 3.0}},                      // a number for a date
      {{49, 32768}},                   // past 16 bits
      {{49, 2.5}},                     // not a whole number
      {{5, RecordDate{1899, 12, 31}}},
      {{5, RecordDate{2000, 13, 1}}},
  };
  for (const auto& values : bad) EXPECT_THROW(EncodeRecord(player, values), std::invalid_argument);
  // Conversions that lose nothing are accepted: a whole number for a double, 7.0 for an integer,
  // and the lowest 16-bit value. Giving field 49 twice is no error either.
  EXPECT_NO_THROW(EncodeRecord(player, {{13, 45}, {49, 7.0}, {49, -32768}}));
}

}  // namespace
}  // namespace vevuz1
