// A league taken out to CSV and brought back in is the same league: data files, index files
// and master record byte for byte, for generated leagues and for a hand-made one whose
// stored values no data entry would write.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "league/league_plan.h"
#include "support/harness.h"
#include "support/league_tool.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

using testing::ReadFileText;
using testing::RunTool;
using testing::ToolRun;

struct Kind {
  const char* name;
  int file;
};
constexpr Kind kKinds[] = {
    {"players", kPlayer}, {"adults", kAdults}, {"sponsors", kSponsors}, {"charter", kCharter}};

// The files an import rewrites, by name.
std::map<std::string, std::string> LeagueFiles(const std::string& league) {
  std::map<std::string, std::string> files;
  for (const Kind& kind : kKinds) {
    for (const char* ext : {".DAT", ".DBI"}) {
      const std::string name = std::string(DataFileName(kind.file)) + ext;
      files[name] = ReadFileText(league + "/" + name);
    }
  }
  files["MASTER.DAT"] = ReadFileText(league + "/MASTER.DAT");
  return files;
}

// Exports every kind, imports each back in turn; the files must come out as they went in,
// after each import and at the end.
void ExpectRoundTrip(const TempDir& home, const std::vector<std::string>& exportFlags) {
  const std::string context = home / "SUITE.TOML";
  const std::string league = home / "league";
  const auto before = LeagueFiles(league);
  ASSERT_FALSE(before.at("PLAYER.DAT").empty());
  for (const Kind& kind : kKinds) {
    const std::string csv = home / (std::string(kind.name) + ".csv");
    std::vector<std::string> args = {"export", kind.name, "--context", context, "-o", csv};
    args.insert(args.end(), exportFlags.begin(), exportFlags.end());
    const ToolRun out = RunTool(args);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
  }
  for (const Kind& kind : kKinds) {
    const std::string csv = home / (std::string(kind.name) + ".csv");
    const ToolRun in = RunTool({"import", kind.name, csv, "--context", context});
    ASSERT_EQ(in.status, 0) << kind.name << ": " << in.err;
    EXPECT_EQ(in.err, "") << kind.name;
    const auto after = LeagueFiles(league);
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(after.at(name) == bytes)
          << kind.name << ": " << name << " differs (" << after.at(name).size() << " bytes, was "
          << bytes.size() << ")";
    }
  }
  const ToolRun check = RunTool({"check", "--context", context});
  EXPECT_EQ(check.status, 0) << check.out;
}

// The master record keeps the order the player index is stored in at this byte.
constexpr std::size_t kPlayerOrderByte = 60;

void SetPlayerIndexOrder(const TempDir& home, int order) {
  std::string master = ReadFileText(home / "league/MASTER.DAT");
  master[kPlayerOrderByte] = static_cast<char>(order);
  home.Write("league/MASTER.DAT", master);
}

int PlayerIndexOrder(const TempDir& home) {
  return ReadFileText(home / "league/MASTER.DAT")[kPlayerOrderByte];
}

TEST(LeagueCsvRoundTripTest, GeneratedLeaguesComeBackByteForByte) {
  const LeagueOptions leagues[] = {{.players = 300, .adults = 80, .sponsors = 40, .seed = 1},
                                   {.players = 2500, .adults = 400, .sponsors = 120, .seed = 7}};
  for (const LeagueOptions& options : leagues) {
    SCOPED_TRACE(std::to_string(options.players) + " players");
    TempDir home;
    GenerateLeague(home.path(), options);
    ExpectRoundTrip(home, {});
  }
}

// Stored values no data entry writes: a date with month and day 0, a date whose year byte is
// 255, reserved fields holding text, amounts with many decimals, a subnormal, minus zero,
// the 16-bit extremes, texts with code page 437 letters, lone blanks, leading blanks, tabs,
// quotes, commas and a zero byte.
TEST(LeagueCsvRoundTripTest, OddStoredValuesComeBackWithAllFields) {
  TempDir home;
  GenerateLeague(home.path(), LeagueOptions{.players = 3, .adults = 2, .sponsors = 2});
  const SuiteContext ctx = LoadSuiteContext(home / "SUITE.TOML");
  const Dictionary& d = ctx.dictionary;

  const auto rawDate = [](int yearByte, int month, int day) {
    return std::string{static_cast<char>(yearByte), static_cast<char>(month),
                       static_cast<char>(day)};
  };
  Records players = {
      EncodeRecord(d.files[kPlayer], {{kPlayerName, "O'BRIEN, \x82LISE"},  // é
                                      {kPlayerStreet, "  12 \"B\" ST, APT 4"},
                                      {kPlayerCity, "\tSPRINGFIELD"},
                                      {kPlayerZip, "00501"},
                                      {kPlayerBirthDate, rawDate(100, 0, 0)},  // 2000-00-00
                                      {kPlayerRegisteredOn, rawDate(255, 12, 31)},
                                      {kPlayerAge, " 8"},
                                      {kPlayerDuesPaid, 0.1 + 0.2},
                                      {kPlayerFundRaiser, 1234567.8910111213},
                                      {kPlayerDuesOwed, -0.0},
                                      {kPlayerBattingAverage, 1.0 / 3.0},
                                      {kPlayerEra, std::numeric_limits<double>::denorm_min()},
                                      {kPlayerSingles, -32768},
                                      {kPlayerDoubles, 32767},
                                      {26, "AB"},
                                      {48,
                                       "\x9C"
                                       "1"},  // £
                                      {68, -1}}),
      EncodeRecord(d.files[kPlayer], {{kPlayerName, " "},
                                      {kPlayerNote, std::string("A\0B", 3)},
                                      {kPlayerBirthDate, rawDate(114, 5, 0)},
                                      {kPlayerInnings, 1e300}}),
      EncodeRecord(d.files[kPlayer], {}),
  };
  Records sponsors = {
      EncodeRecord(d.files[kSponsors], {{sponsor::kName, "CAF\x90 \"LE COIN\""},  // É
                                        {sponsor::kInvoiced, 1234.005},
                                        {sponsor::kTotalPaid, 99999999.99},
                                        {sponsor::kInvoicedOn, rawDate(96, 0, 17)}}),
  };
  const auto write = [&](int file, const Records& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    home.Write("league/" + std::string(DataFileName(file)) + ".DAT", bytes);
    home.Write("league/" + std::string(DataFileName(file)) + ".DBI",
               BuildIndex(d.files[static_cast<std::size_t>(file)], IndexKeyFields(d, file), records,
                          DataFileName(file)));
  };
  write(kPlayer, players);
  write(kSponsors, sponsors);
  std::array<std::int16_t, kFileCount> max{}, count{}, next{};
  for (int f = 0; f < kFileCount; ++f) {
    const auto i = static_cast<std::size_t>(f);
    const auto records = static_cast<std::int16_t>(
        ReadFileText(home / ("league/" + std::string(DataFileName(f)) + ".DAT")).size() /
        static_cast<std::size_t>(d.files[i].recordLength));
    max[i] = static_cast<std::int16_t>(records + 5);
    count[i] = records;
    next[i] = static_cast<std::int16_t>(records + 1);
  }
  home.Write("league/MASTER.DAT", MasterRecord(max, count, next, 1, 1));

  ExpectRoundTrip(home, {"--all-fields"});
  const std::string csv = ReadFileText(home / "players.csv");
  EXPECT_NE(csv.find(",2000-00-00,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\"O'BRIEN, \xC3\xA9LISE\""), std::string::npos) << csv;
  EXPECT_NE(csv.find(",0.30000000000000004,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",FIELD 26,"), std::string::npos) << csv;
}

// The index comes back in the order the master record says it is stored in, as the
// reports program reads it; a master record that names no order gets order 1 with it.
TEST(LeagueCsvRoundTripTest, TheIndexIsRebuiltInTheOrderTheMasterRecordNames) {
  TempDir home;
  GenerateLeague(home.path(), LeagueOptions{.players = 40, .adults = 4, .sponsors = 2});
  const std::string context = home / "SUITE.TOML";
  const std::string csv = home / "players.csv";
  ASSERT_EQ(RunTool({"export", "players", "--context", context, "-o", csv}).status, 0);

  const SuiteContext ctx = LoadSuiteContext(context);
  const FileDictionary& players = ctx.dictionary.files[kPlayer];
  const auto at = [&](int field) { return static_cast<std::size_t>(players.offsets[field]); };

  // Order 3, TEAM - NAME - AGE: status, league, team name, name, age.
  SetPlayerIndexOrder(home, 3);
  ToolRun run = RunTool({"import", "players", csv, "--context", context, "--no-backup"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string data = ReadFileText(home / "league/PLAYER.DAT");
  const std::string index = ReadFileText(home / "league/PLAYER.DBI");
  ASSERT_EQ(index.size(), 40u * 52);
  std::string previous;
  for (std::size_t e = 0; e < 40; ++e) {
    const std::string entry = index.substr(e * 52, 52);
    const std::size_t record = static_cast<unsigned char>(entry[50]) - 1u;
    const std::string r = data.substr(record * 376, 376);
    EXPECT_EQ(entry.substr(0, 50),
              r.substr(at(kPlayerStatus), 1) + ":" + r.substr(at(kPlayerLeague), 8) + ":" +
                  r.substr(at(kPlayerTeam), 10) + ":" + r.substr(at(kPlayerName), 25) + ":" +
                  r.substr(at(kPlayerAge), 2))
        << "entry " << e;
    EXPECT_LE(previous, entry);
    previous = entry;
  }
  EXPECT_EQ(PlayerIndexOrder(home), 3);
  EXPECT_EQ(RunTool({"check", "--context", context}).status, 0);

  // No order at all: built in order 1, and the master record says so now.
  SetPlayerIndexOrder(home, 0);
  run = RunTool({"import", "players", csv, "--context", context, "--no-backup"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("the master record named no order of the index, which is now in order 1"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(PlayerIndexOrder(home), 1);
  EXPECT_EQ(RunTool({"check", "--context", context}).status, 0);
}

// AGE is stored right-aligned, as the league generator stores it, however the roster writes
// it: the age orders then sort 8 before 10, and the league goes out and comes in again the
// same.
TEST(LeagueCsvRoundTripTest, AnImportedAgeIsRightAlignedSoEightSortsBeforeTen) {
  TempDir home;
  GenerateLeague(home.path(), LeagueOptions{.players = 4, .adults = 2, .sponsors = 2});
  const std::string context = home / "SUITE.TOML";
  const std::string league = home / "league";
  // Order 5, AGE - NAME - TEAM: status, age, name, league, team name.
  SetPlayerIndexOrder(home, 5);
  const std::string roster = home.Write("roster.csv",
                                        "NAME,STATUS,AGE\n"
                                        "\"ABBOTT, AL\",A,10\n"
                                        "\"BAKER, BO\",A,8\n"
                                        "\"COLE, CY\",A,\" 9 \"\n"
                                        "\"DUNN, DI\",A,\n");
  const ToolRun in = RunTool({"import", "players", roster, "--context", context, "--no-backup"});
  ASSERT_EQ(in.status, 0) << in.err;

  const SuiteContext ctx = LoadSuiteContext(context);
  const FileDictionary& players = ctx.dictionary.files[kPlayer];
  const std::string data = ReadFileText(league + "/PLAYER.DAT");
  const std::string index = ReadFileText(league + "/PLAYER.DBI");
  const auto length = static_cast<std::size_t>(players.recordLength);
  const auto entry = static_cast<std::size_t>(players.entryLength);
  ASSERT_EQ(data.size(), 4 * length);
  ASSERT_EQ(index.size(), 4 * entry);
  std::vector<std::string> ages;
  std::vector<std::string> names;
  for (std::size_t e = 0; e < 4; ++e) {
    const std::size_t record = static_cast<unsigned char>(index[e * entry + entry - 2]) - 1u;
    const std::string r = data.substr(record * length, length);
    ages.push_back(r.substr(static_cast<std::size_t>(players.offsets[kPlayerAge]), 2));
    names.push_back(r.substr(static_cast<std::size_t>(players.offsets[kPlayerName]), 10));
  }
  EXPECT_EQ(ages, (std::vector<std::string>{"  ", " 8", " 9", "10"}));
  EXPECT_EQ(names,
            (std::vector<std::string>{"DUNN, DI  ", "BAKER, BO ", "COLE, CY  ", "ABBOTT, AL"}));

  ExpectRoundTrip(home, {});
}

}  // namespace
}  // namespace vevuz1
