/*
 * Generates whole leagues into temporary folders, reads the files back as raw bytes, and checks
 * them against the built-in dictionary, against each other and against the code that loads them.
 * League does the reading: its constructor runs GenerateLeague and keeps the data and index files
 * as strings, from which records and fields are cut by the dictionary's lengths and offsets. The
 * LeagueGeneratorTest fixture builds one default league before its first test and hands it out
 * const; tests that need other counts, seeds or folders generate their own. The last tests run the
 * command-line program through the shell and look at its status, its output and the files it
 * leaves.
 */
#include "league/league_generator.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up in
// the callers as a wrong size or count.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under dir by its path relative to dir, with its bytes.
std::map<std::string, std::string> AllFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      // Relative names let two leagues in different temporary folders be compared entry by entry.
      files[fs::relative(entry.path(), dir).string()] = Slurp(entry.path().string());
    }
  }
  return files;
}

// The offset counts bytes from 0. An offset past the end of the string makes substr throw, which
// fails the test.
int Word(const std::string& bytes, std::size_t at) {
  return DecodeInt16(std::string_view(bytes).substr(at, 2));
}

// The key fields of each index as the sort-order tables and the index headings give them:
// PLAYER and ADULTS in order 1, SPONSORS as its heading, CHARTER its name, and the small
// files all their fields.
std::vector<int> ExpectedKeyFields(const Dictionary& dictionary, int file) {
  // The order of the numbers matters: the index test joins the fields in this order to rebuild the
  // key.
  if (file == kPlayer) return {18, 0, 21, 22, 6};
  if (file == kAdults) return {4, 0, 10, 8, 9, 5};
  if (file == kSponsors) return {0, 10, 11, 12, 23, 4};
  if (file == kCharter) return {0};
  std::vector<int> all;
  // lastField is the number of the last field, not a count, so the loop includes it.
  for (int f = 0; f <= dictionary.files[static_cast<std::size_t>(file)].lastField; ++f) {
    all.push_back(f);
  }
  return all;
}

// A generated league on disk, with its files read back.
struct League {
  // The body needs dir and dictionary, which are ready by then because members are initialized
  // before the constructor body runs.
  explicit League(const LeagueOptions& options) : options(options) {
    GenerateLeague(dir.path(), options);
    for (int f = 0; f < kFileCount; ++f) {
      const std::string base = dir.path() + "/league/" + DataFileName(f);
      data[static_cast<std::size_t>(f)] = Slurp(base + ".DAT");
      index[static_cast<std::size_t>(f)] = Slurp(base + ".DBI");
    }
    master = Slurp(dir.path() + "/league/MASTER.DAT");
  }

  const FileDictionary& File(int f) const { return dictionary.files[static_cast<std::size_t>(f)]; }
  // The division drops a partial record at the end of a file, so the counts test checks the
  // remainder separately.
  long Count(int f) const {
    return static_cast<long>(data[static_cast<std::size_t>(f)].size()) / File(f).recordLength;
  }
  // Records are numbered from 1, as in the index entries. With 376-byte records, record 3 starts
  // at byte (3 - 1) x 376 = 752.
  std::string Record(int f, long n) const {
    const auto length = static_cast<std::size_t>(File(f).recordLength);
    return data[static_cast<std::size_t>(f)].substr(static_cast<std::size_t>(n - 1) * length,
                                                    length);
  }
  // The result is a view into the caller's record and keeps its padding. The record must outlive
  // it, so callers hold the record in a variable or copy the field within the same expression.
  std::string_view Field(const std::string& record, int f, int field) const {
    const auto i = static_cast<std::size_t>(field);
    return std::string_view(record).substr(
        static_cast<std::size_t>(File(f).offsets[i]),
        static_cast<std::size_t>(StoredWidth(File(f).fields[i])));
  }
  std::string Text(const std::string& record, int f, int field) const {
    std::string text(Field(record, f, field));
    // For a field of spaces only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  int Int(const std::string& record, int f, int field) const {
    return DecodeInt16(Field(record, f, field));
  }
  double Double(const std::string& record, int f, int field) const {
    return DecodeDouble(Field(record, f, field));
  }

  LeagueOptions options;
  TempDir dir;
  // Supplies the layout by which records are cut, so a wrong offset on either side shows up as
  // misread fields.
  Dictionary dictionary = BuiltInDictionary();
  std::array<std::string, kFileCount> data;
  std::array<std::string, kFileCount> index;
  std::string master;
};

// The default league is shared by the tests that only read it.
class LeagueGeneratorTest : public ::testing::Test {
 protected:
  // Googletest calls this once, before the first test of the suite, so the default league is
  // generated a single time.
  static void SetUpTestSuite() { league_ = std::make_unique<League>(LeagueOptions{}); }
  // Destroys the league and its TempDir when the suite ends instead of leaving them to static
  // destruction at exit.
  static void TearDownTestSuite() { league_.reset(); }
  static const League& league() { return *league_; }

 private:
  static std::unique_ptr<League> league_;
};

// Null until SetUpTestSuite runs, so league() may be called only from within the suite's tests.
std::unique_ptr<League> LeagueGeneratorTest::league_;

TEST(LeagueGeneratorSeed, SameSeedGivesTheSameBytesInEveryFile) {
  const LeagueOptions options{.players = 120, .adults = 30, .sponsors = 12, .seed = 77};
  TempDir first, second;
  GenerateLeague(first.path(), options);
  GenerateLeague(second.path(), options);
  const auto a = AllFiles(first.path());
  const auto b = AllFiles(second.path());
  // With equal sizes, finding each name of a in b is enough to show that both folders hold the
  // same set of files.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    ASSERT_TRUE(b.count(name)) << name;
    // EXPECT_TRUE on the comparison keeps the binary contents out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs with the same seed";
  }
}

TEST(LeagueGeneratorSeed, AnotherSeedGivesAnotherLeague) {
  TempDir first, second;
  GenerateLeague(first.path(), LeagueOptions{.seed = 1});
  GenerateLeague(second.path(), LeagueOptions{.seed = 2});
  for (const char* name : {"PLAYER", "ADULTS", "SPONSORS"}) {
    const std::string file = std::string("/league/") + name + ".DAT";
    const std::string a = Slurp(first.path() + file);
    // The counts are the same for both seeds, so the sizes must agree while the contents differ.
    // If both files were missing, the two empty strings would be equal and the next check would
    // fail.
    EXPECT_EQ(a.size(), Slurp(second.path() + file).size()) << name;
    EXPECT_NE(a, Slurp(second.path() + file)) << name;
  }
}

// Sizes, the master record and the indexes follow the counts asked for, down to one record.
class LeagueGeneratorCounts : public ::testing::TestWithParam<LeagueOptions> {};

TEST_P(LeagueGeneratorCounts, FilesMasterRecordAndIndexesAgree) {
  const League league(GetParam());
  EXPECT_EQ(league.Count(kPlayer), GetParam().players);
  EXPECT_EQ(league.Count(kAdults), GetParam().adults);
  EXPECT_EQ(league.Count(kSponsors), GetParam().sponsors);
  EXPECT_EQ(league.Count(kCharter), 1);
  // Leagues and teams do not depend on the options: even a league with one player has four
  // divisions and 24 teams.
  EXPECT_EQ(league.Count(kLeague), 4);
  EXPECT_EQ(league.Count(kTeams), 24);

  // The record is 32 words: ten maximums from byte 0, ten record counts from byte 20, ten next
  // record numbers from byte 40, then the two index orders. File number 4 has its words at bytes
  // 8, 28 and 48.
  ASSERT_EQ(league.master.size(), 64u);
  EXPECT_EQ(Word(league.master, 60), 1) << "playerIndexOrder";
  EXPECT_EQ(Word(league.master, 62), 1) << "adultIndexOrder";
  for (int f = 0; f < kFileCount; ++f) {
    SCOPED_TRACE(DataFileName(f));
    const auto file = static_cast<std::size_t>(f);
    const long count = league.Count(f);
    EXPECT_EQ(league.data[file].size() % static_cast<std::size_t>(league.File(f).recordLength), 0u);
    EXPECT_GE(count, 1);
    // Only a lower bound, since the maximum may leave room for records added later.
    EXPECT_GE(Word(league.master, 2 * file), count) << "maxRecords";
    EXPECT_EQ(Word(league.master, 20 + 2 * file), count) << "recordCount";
    // Record numbers start at 1, so the next free one is the count plus 1: 57 records give 58.
    EXPECT_EQ(Word(league.master, 40 + 2 * file), count + 1) << "nextRecord";

    // An entry is the key followed by a two-byte record number, so a 52-byte PLAYER entry has a
    // 50-byte key.
    const auto entryLength = static_cast<std::size_t>(league.File(f).entryLength);
    const std::string& index = league.index[file];
    ASSERT_EQ(index.size(), static_cast<std::size_t>(count) * entryLength);
    std::set<int> numbers;
    for (std::size_t at = 0; at < index.size(); at += entryLength) {
      const std::string entry = index.substr(at, entryLength);
      if (at > 0) {
        // The comparison covers the whole entry, so records with equal keys are ordered by their
        // stored number bytes. Strictly less also rules out the same entry appearing twice. memcmp
        // compares unsigned bytes, whatever the sign of char.
        EXPECT_LT(std::memcmp(index.data() + at - entryLength, entry.data(), entryLength), 0)
            << "entry " << at / entryLength + 1 << " is out of order";
      }
      const int number = Word(entry, entryLength - 2);
      // These two stop the test on a bad number before it is used to cut a record out of the data.
      ASSERT_GE(number, 1);
      ASSERT_LE(number, count);
      numbers.insert(number);
      const std::string record = league.Record(f, number);
      std::string key;
      for (int field : ExpectedKeyFields(league.dictionary, f)) {
        // Fields go into the key at their full stored width with a colon between them, so keys of
        // one file all have the same length and blanks take part in the order.
        if (!key.empty()) key += ':';
        key += league.Field(record, f, field);
      }
      ASSERT_EQ(entry.substr(0, entryLength - 2), key) << "entry for record " << number;
    }
    // The numbers all lie in 1 to count, so a set of count different ones means no record is left
    // out or listed twice.
    EXPECT_EQ(static_cast<long>(numbers.size()), count) << "every record has one entry";
  }
}

// Covers the defaults, the smallest league allowed, and uneven counts with a seed too large for a
// signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    LeagueGenerator, LeagueGeneratorCounts,
    ::testing::Values(LeagueOptions{}, LeagueOptions{.players = 1, .adults = 1, .sponsors = 1},
                      LeagueOptions{
                          .players = 57, .adults = 13, .sponsors = 30, .seed = 4000000000u}),
    [](const ::testing::TestParamInfo<LeagueOptions>& info) {
      // Test names must be unique and hold no punctuation, for example 57Players30Sponsors. Adults
      // and seed are not in the name, so a new case that differs only in those needs them added
      // here.
      return std::to_string(info.param.players) + "Players" + std::to_string(info.param.sponsors) +
             "Sponsors";
    });

TEST(LeagueGeneratorLimits, ThirtyTwoThousandPlayersFitTheIndex) {
  const League league(LeagueOptions{.players = kMaxGeneratedRecords, .adults = 2, .sponsors = 2});
  EXPECT_EQ(league.Count(kPlayer), 32000);
  // The largest value a signed 16-bit word can hold, so the maximum still reads back as a positive
  // number.
  EXPECT_EQ(Word(league.master, 2 * kPlayer), 32767) << "maxRecords stays a 16-bit number";
  EXPECT_EQ(Word(league.master, 20 + 2 * kPlayer), 32000);
  EXPECT_EQ(Word(league.master, 40 + 2 * kPlayer), 32001);
  std::set<int> numbers;
  const std::string& index = league.index[kPlayer];
  // Steps through the 52-byte entries, reading the record number in bytes 50 and 51 of each one.
  for (std::size_t at = 50; at < index.size(); at += 52) numbers.insert(Word(index, at));
  EXPECT_EQ(numbers.size(), 32000u);
  // With 32000 different numbers found, a largest of 32000 shows that none was repeated and none
  // ran past the last record.
  EXPECT_EQ(*numbers.rbegin(), 32000);
}

TEST(LeagueGeneratorLimits, RefusesCountsOutOfRangeNamingThem) {
  struct Case {
    LeagueOptions options;
    // The word that the error message must contain, which is the name of the option that is out of
    // range.
    const char* names;
  };
  // Each case breaks one count and leaves the others at their defaults, so the message can only be
  // about that one. 32001 and 0 lie just outside the range from 1 to 32000.
  const Case cases[] = {
      {{.players = 32001}, "players"}, {{.players = 0}, "players"},   {{.adults = -3}, "adults"},
      {{.adults = 40000}, "adults"},   {{.sponsors = 0}, "sponsors"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    try {
      // The folder does not exist beforehand, so finding it after the error would show that
      // something was made before the counts were checked.
      GenerateLeague(dir / "league", c.options);
      ADD_FAILURE() << "no error for " << c.names;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
      // The message must give the limit as well as the option, even when the count is too small.
      EXPECT_NE(std::string(error.what()).find("32000"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(dir / "league")) << "nothing is written for bad counts";
  }
}

TEST(LeagueGeneratorLimits, FolderThatCannotBeMadeIsNamed) {
  TempDir dir;
  // A plain file standing where a parent folder is needed makes creating the folder fail, whatever
  // the user's permissions.
  dir.Write("plain-file", "x");
  try {
    GenerateLeague(dir / "plain-file/demo", LeagueOptions{});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("plain-file/demo"), std::string::npos) << error.what();
  }
}

TEST_F(LeagueGeneratorTest, ContextLoadsAndOpensTheDataFiles) {
  const std::string suite = league().dir / "SUITE.TOML";
  const SuiteContext context = LoadSuiteContext(suite);
  // Folders in the context end in a slash because file names are appended to them directly.
  EXPECT_EQ(context.dataDir, league().dir.path() + "/league/");
  EXPECT_EQ(context.programDir, league().dir.path() + "/bin/");
  EXPECT_TRUE(fs::is_directory(context.programDir));
  EXPECT_EQ(context.masterFile, "MASTER.DAT");
  // The context keeps the help file's name without its extension, so the test adds it.
  EXPECT_TRUE(fs::exists(context.helpFile + ".DAT")) << context.helpFile;
  EXPECT_EQ(context.printerDevice, league().dir.path() + "/printer.out");
  EXPECT_EQ(context.playerIndexOrder, 0) << "the master record gives the orders";

  const DataFiles files = DataFiles::Open(context);
  // DataFiles counts the records for itself, so agreement here shows that it reads the same
  // lengths as the dictionary used by League.
  for (int f = 0; f < kFileCount; ++f) {
    EXPECT_EQ(files.RecordsOnDisk(f), league().Count(f)) << DataFileName(f);
  }
  // The name is 26 characters long, so the cut drops the padding that fills the rest of the field.
  EXPECT_EQ(files.values(kCharter).fieldText.at(0).substr(0, 26), "SPRINGFIELD YOUTH BASEBALL");
}

// Players and adults name their league by its whole key in LEAGUE.DAT, group number and
// name, which is what the reports cut the league's name from; the team they name plays in
// that division.
TEST_F(LeagueGeneratorTest, PlayersAndAdultsNameTheirLeagueByItsKey) {
  const League& l = league();
  std::set<std::string> keys;
  for (long n = 1; n <= l.Count(kLeague); ++n) {
    const std::string r = l.Record(kLeague, n);
    // Field is used and not Text because the padding belongs to the key: two characters of group
    // number and six of name, as in "02MINOR ".
    keys.insert(std::string(l.Field(r, kLeague, 0)) + std::string(l.Field(r, kLeague, 1)));
  }
  EXPECT_EQ(keys, (std::set<std::string>{"01T-BALL", "02MINOR ", "03MAJOR ", "04SENIOR"}));
  std::map<std::string, std::string> teamLeague;
  for (long n = 1; n <= l.Count(kTeams); ++n) {
    const std::string r = l.Record(kTeams, n);
    // Maps a team's name to the six-character name of its division. A name used in two divisions
    // would keep only the later one, so this check counts on team names being unique.
    teamLeague[l.Text(r, kTeams, 2)] = l.Field(r, kTeams, 1);
  }

  struct Case {
    // The field numbers of the league key and of the team name, which differ between the two
    // files.
    int file, league, team;
  };
  for (const Case c : {Case{kPlayer, 21, 22}, Case{kAdults, 8, 9}}) {
    std::set<std::string> seen;
    for (long n = 1; n <= l.Count(c.file); ++n) {
      const std::string r = l.Record(c.file, n);
      const std::string key(l.Field(r, c.file, c.league));
      // Eight spaces mean that the record names no league, and its team is then not looked at.
      if (key == std::string(8, ' ')) continue;
      seen.insert(key);
      EXPECT_TRUE(keys.count(key)) << DataFileName(c.file) << " " << n << ": \"" << key << "\"";
      const std::string team = l.Text(r, c.file, c.team);
      if (!team.empty()) {
        // The key without its group number must equal the team's division: "02MINOR " gives "MINOR
        // ". An unknown team makes the map return an empty string, which differs from six
        // characters and fails.
        EXPECT_EQ(teamLeague[team], key.substr(2, 6)) << DataFileName(c.file) << " " << n;
      }
    }
    // Only players have to cover all four divisions. For adults the set is compared with itself,
    // and the next line asks for at least one league.
    EXPECT_EQ(seen, c.file == kPlayer ? keys : seen) << "every division has players";
    EXPECT_FALSE(seen.empty()) << DataFileName(c.file);
  }
}

// The league looks like a season of a town league: what the reports print is consistent.
TEST_F(LeagueGeneratorTest, PlayersAreAPlausibleSeason) {
  const League& l = league();
  std::set<std::string> statuses, leagues, teams;
  // Each counter adds up one kind of record that must occur at least once in the default league.
  int noAtBats = 0, noPhone = 0, noBirthDate = 0, fullWidthNames = 0, tightComma = 0, noComma = 0,
      pitchers = 0, partlyPaid = 0;
  // The names are trimmed here because the loop looks them up with Text, so "02MINOR" has no
  // trailing space, unlike the full key.
  const std::map<std::string, double> fees = {
      {"01T-BALL", 35.00}, {"02MINOR", 45.50}, {"03MAJOR", 55.00}, {"04SENIOR", 65.25}};
  for (long n = 1; n <= l.Count(kPlayer); ++n) {
    SCOPED_TRACE("player " + std::to_string(n));
    const std::string r = l.Record(kPlayer, n);
    const std::string name(l.Field(r, kPlayer, 0));
    // A last character other than a space means the name fills its field and leaves no padding
    // between it and the next column.
    fullWidthNames += name.back() != ' ';
    tightComma += name.find(',') != std::string::npos && name.find(", ") == std::string::npos;
    noComma += name.find(',') == std::string::npos;
    noPhone += l.Text(r, kPlayer, 4).empty();
    // A date that decodes to the default RecordDate counts as not given.
    noBirthDate += DecodeDate(l.Field(r, kPlayer, 5)) == RecordDate{};
    // A blank age would make stoi throw, so this also requires each player to have one.
    const int age = std::stoi(l.Text(r, kPlayer, 6));
    EXPECT_TRUE(age >= 6 && age <= 15) << age;
    statuses.insert(l.Text(r, kPlayer, 18));
    const std::string division = l.Text(r, kPlayer, 21);
    leagues.insert(division);
    if (!l.Text(r, kPlayer, 22).empty()) teams.insert(division + "/" + l.Text(r, kPlayer, 22));

    const int hits = l.Int(r, kPlayer, 57), atBats = l.Int(r, kPlayer, 56);
    EXPECT_EQ(hits, l.Int(r, kPlayer, 49) + l.Int(r, kPlayer, 50) + l.Int(r, kPlayer, 51) +
                        l.Int(r, kPlayer, 52));
    EXPECT_LE(hits, atBats);
    // Hits over at-bats as a fraction, so 3 hits in 8 give 0.375. With no at-bats the stored value
    // must be 0, not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(l.Double(r, kPlayer, 58), atBats == 0 ? 0.0 : double(hits) / atBats);
    noAtBats += atBats == 0;

    const double innings = l.Double(r, kPlayer, 59);
    // The digit after the point counts thirds of an inning, so only 0, 1 and 2 are allowed.
    // Rounding is needed: 8.2 - 8 comes out just under 0.2, and cutting it off after multiplying
    // by 10 would give 1.
    const int thirds = static_cast<int>(std::lround((innings - std::floor(innings)) * 10));
    EXPECT_TRUE(thirds >= 0 && thirds <= 2) << innings;
    const double trueInnings = std::floor(innings) + thirds / 3.0;
    const int earnedRuns = l.Int(r, kPlayer, 62);
    if (innings > 0) {
      ++pitchers;
      // Earned runs are scaled to seven innings. For 5.2 innings and 3 earned runs, the true
      // innings are 5 + 2/3 and the value is 21 / 5.667, about 3.71.
      EXPECT_NEAR(l.Double(r, kPlayer, 63), earnedRuns * 7 / trueInnings, 1e-9);
    } else {
      EXPECT_EQ(l.Double(r, kPlayer, 63), 0.0);
      EXPECT_EQ(earnedRuns, 0);
    }

    // Stops the test on an unknown division, since fees.at below would throw for it.
    ASSERT_TRUE(fees.count(division)) << division;
    const double paid = l.Double(r, kPlayer, 13), owed = l.Double(r, kPlayer, 69);
    // Whatever has been paid, the rest of the division's fee must be owed: with 45.50 due and
    // 20.00 paid, 25.50 is left.
    EXPECT_NEAR(paid + owed, fees.at(division), 1e-9);
    partlyPaid += paid > 0 && owed > 0;
  }
  // An exact match: all four codes occur and no other does.
  EXPECT_EQ(statuses, (std::set<std::string>{"A", "D", "I", "W"}));
  EXPECT_EQ(leagues.size(), 4u);
  // Division and team are counted as pairs, so this needs a player on each of the 24 teams.
  EXPECT_EQ(teams.size(), 24u);
  for (int seen : {noAtBats, noPhone, noBirthDate, fullWidthNames, tightComma, noComma, pitchers,
                   partlyPaid}) {
    EXPECT_GT(seen, 0) << "every kind of record the reports must cope with is there";
  }
}

TEST_F(LeagueGeneratorTest, SmallFilesNameTheLeaguesTeamsAndPresident) {
  const League& l = league();
  std::set<std::string> presidents;
  for (long n = 1; n <= l.Count(kAdults); ++n) {
    const std::string r = l.Record(kAdults, n);
    if (l.Text(r, kAdults, 10) == "PRESIDENT") presidents.insert(l.Text(r, kAdults, 0));
  }
  // Must come before begin() is dereferenced, which an empty set would not allow.
  ASSERT_EQ(presidents.size(), 1u);
  EXPECT_EQ(l.Text(l.Record(kCharter, 1), kCharter, 5), *presidents.begin());

  std::set<std::string> sponsorNames;
  for (long n = 1; n <= l.Count(kSponsors); ++n) {
    sponsorNames.insert(l.Text(l.Record(kSponsors, n), kSponsors, 0));
  }
  for (long n = 1; n <= l.Count(kTeams); ++n) {
    const std::string r = l.Record(kTeams, n);
    // A team refers to its sponsor by name, so that name has to exist in SPONSORS.
    EXPECT_TRUE(sponsorNames.count(l.Text(r, kTeams, 3))) << l.Text(r, kTeams, 2);
  }
  for (int f : {kFields, kUmpires, kScheduls, kSchedata}) {
    EXPECT_GE(l.Count(f), 4) << DataFileName(f);
    for (long n = 1; n <= l.Count(f); ++n) {
      // Field 0 is the first part of the index key in these files, so a blank one would sort ahead
      // of named entries.
      EXPECT_FALSE(l.Text(l.Record(f, n), f, 0).empty()) << DataFileName(f) << " record " << n;
    }
  }
}

TEST_F(LeagueGeneratorTest, HelpTopicsPointAtTheirText) {
  const std::string help = Slurp(league().dir / "league/VEVHELP.DAT");
  // The file is made of 56-byte records. Record 0 starts with the number of topics, the topic
  // entries follow from record 1, then one blank entry, then the text.
  ASSERT_EQ(help.size() % 56, 0u);
  const int records = static_cast<int>(help.size() / 56);
  const int topics = Word(help, 0);
  ASSERT_GE(topics, 3);
  // With 3 topics this is record 4, which starts at byte 224.
  const std::string afterLast = help.substr(56 * static_cast<std::size_t>(topics + 1), 56);
  EXPECT_EQ(afterLast.substr(0, 20), std::string(20, ' '))
      << "the entry after the last topic, which the list shows, has no title";
  EXPECT_EQ(Word(afterLast, 22), 1) << "and no text";
  for (int k = 1; k <= topics; ++k) {
    const std::string entry = help.substr(56 * static_cast<std::size_t>(k), 56);
    EXPECT_NE(entry.substr(0, 20), std::string(20, ' ')) << "topic " << k;
    // An entry holds a 20-byte title, then the number of its first text record, then a length that
    // is one more than the records shown. First 10 and length 3 show records 10 and 11.
    const int first = Word(entry, 20), length = Word(entry, 22);
    EXPECT_GT(first, topics + 1) << "text lies after the entries";
    EXPECT_GE(length, 2) << "topic " << k << " shows records F to F + L - 2";
    // The last record shown must still lie within the file.
    EXPECT_LT(first + length - 2, records);
    EXPECT_NE(help.substr(56 * static_cast<std::size_t>(first), 56), std::string(56, ' '));
  }
}

// A reference overwrites as many columns as its field's form width (at least 3), so a
// template's own text must not stand there.
TEST_F(LeagueGeneratorTest, TemplatesLeaveRoomForEveryField) {
  struct Kind {
    // The start of the file name, matched with case, not a wildcard.
    const char* pattern;
    int file;
    char marker;
  };
  const Kind kinds[] = {{"PL", kPlayer, '\\'}, {"AD", kAdults, '>'}, {"SP", kSponsors, '<'}};
  for (const Kind& kind : kinds) {
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(league().dir / "league")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kind.pattern, 0) != 0 || !name.ends_with(".FRM")) continue;
      ++templates;
      const std::string text = Slurp(entry.path().string());
      // The loop below takes only lines that end in CR LF, so text after the last one would go
      // unchecked without this.
      ASSERT_TRUE(text.ends_with("\r\n")) << name;
      std::size_t start = 0;
      int references = 0;
      for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
           start = end + 2) {
        const std::string line = text.substr(start, end - start);
        // Splitting at CR LF leaves a lone LF inside a line, where this finds it.
        EXPECT_EQ(line.find('\n'), std::string::npos) << name << ": lines end in CR LF";
        // Lines that begin with an apostrophe are not searched for references.
        if (line.starts_with("'")) continue;
        // A tilde refers to CHARTER in each kind of template, next to the marker for the
        // template's own file.
        for (char marker : {kind.marker, '~'}) {
          const int file = marker == '~' ? kCharter : kind.file;
          for (std::size_t p = line.find(marker); p != std::string::npos;
               p = line.find(marker, p + 1)) {
            ++references;
            // Two digits follow the marker. A marker used as plain text would make stoi throw
            // here, so templates cannot contain one by itself.
            const int field = std::stoi(line.substr(p + 1, 2));
            const auto& fields = league().dictionary.files[static_cast<std::size_t>(file)].fields;
            ASSERT_LT(static_cast<std::size_t>(field), fields.size()) << name << ": " << line;
            // The marker and its digits take up three columns themselves, hence the minimum, which
            // also keeps width - 3 from going below zero.
            const std::size_t width =
                std::max(3, fields[static_cast<std::size_t>(field)].formWidth);
            // For a form width of 10 this is the seven columns after the reference. A line that
            // ends sooner gives a shorter piece, since nothing stands there to be overwritten.
            const std::string covered = line.substr(p + 3, width - 3);
            EXPECT_EQ(covered.find_first_not_of(' '), std::string::npos)
                << name << ": field " << field << " would overwrite \"" << covered << "\"";
          }
        }
      }
      EXPECT_GT(references, 3) << name;
    }
    EXPECT_GE(templates, 1) << kind.pattern << "*.FRM";
  }
}

// The command line: one line on stderr and status 2 for every mistake.
struct CommandRun {
  // Stays -1 unless a run fills it in, a value that no test expects.
  int status = -1;
  std::string out, err;
};

// The arguments go through the shell, which splits them into words. Each run replaces the output
// files of the one before, so a test must read what it needs from the returned copy.
CommandRun RunMkleague(const TempDir& dir, const std::string& arguments) {
  const std::string out = dir / "stdout", err = dir / "stderr";
  const std::string command =
      std::string(VEVUZ1_MKLEAGUE) + " " + arguments + " >" + out + " 2>" + err;
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

TEST(LeagueGeneratorCommand, VersionHelpAndAGoodRun) {
  TempDir dir;
  const CommandRun version = RunMkleague(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "vevuz1-mkleague 1.90\n");
  const CommandRun help = RunMkleague(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--players"), std::string::npos);

  // Tries both ways of giving a value, with a space and with an equals sign.
  const CommandRun run = RunMkleague(dir, dir / "demo --players 40 --adults=9 --seed 5");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Record lengths are written out here, 376 and 253 bytes, so the sizes are checked without the
  // dictionary.
  EXPECT_EQ(fs::file_size(dir / "demo/league/PLAYER.DAT"), 40u * 376u);
  EXPECT_EQ(fs::file_size(dir / "demo/league/ADULTS.DAT"), 9u * 253u);
}

TEST(LeagueGeneratorCommand, MistakesGiveOneLineAndStatusTwo) {
  TempDir dir;
  const std::string demo = dir / "demo";
  // In order: no folder, a count above the limit, a missing value, trailing letters, a negative
  // seed, a seed one past the largest 32-bit number, an unknown option and a second folder.
  for (const std::string& arguments :
       {std::string(""), demo + " --players 32001", demo + " --players", demo + " --players 3x",
        demo + " --seed -1", demo + " --seed 4294967296", demo + " --colour red",
        demo + " " + demo + "2"}) {
    SCOPED_TRACE(arguments);
    const CommandRun run = RunMkleague(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Needed before the next check: for empty text, size() - 1 wraps to npos, which is also what
    // find returns, and the check would pass.
    ASSERT_FALSE(run.err.empty());
    // The first line break is also the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("vevuz1-mkleague: ", 0), 0u) << run.err;
  }
  EXPECT_FALSE(fs::exists(demo));
}

// A league already in the folder, made by the generator or the volunteers' own, is never
// written over: the run says so and every file stays as it was.
TEST(LeagueGeneratorCommand, AFolderThatHoldsALeagueIsLeftAsItIs) {
  TempDir dir;
  ASSERT_EQ(RunMkleague(dir, dir / "made --players 5").status, 0);
  const std::string before = Slurp(dir / "made/league/PLAYER.DAT");
  dir.Write("context-only/SUITE.TOML", "# a league's own context\n");
  // Either sign is enough for a refusal: a SUITE.TOML alone, or a league folder alone, even an
  // empty one.
  std::filesystem::create_directories(dir / "files-only/league");
  for (const std::string& folder : {dir / "made", dir / "context-only", dir / "files-only"}) {
    SCOPED_TRACE(folder);
    // Asks for 40 players where the first run made 5, so a league written over would differ in
    // size.
    const CommandRun run = RunMkleague(dir, folder + " --players 40");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("already holds a league"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Slurp(dir / "made/league/PLAYER.DAT"), before);
  EXPECT_EQ(Slurp(dir / "context-only/SUITE.TOML"), "# a league's own context\n");
  EXPECT_FALSE(fs::exists(dir / "files-only/SUITE.TOML"));
}

}  // namespace
}  // namespace vevuz1
