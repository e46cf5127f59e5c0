/*
 * Generates a small league on disk, damages its data, index or master file one way at a time, and
 * compares what CheckLeague returns with the messages expected. The fixture holds the folder and
 * the helpers that rewrite its files. The cases share one league, so it is put back from a copy
 * before each of them. The expected texts contain sizes and counts that depend on how many players
 * and sponsors are generated.
 */
#include "league/check_league.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "league/league_generator.h"
#include "league/league_plan.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Twenty players; each case spoils the league one way.
class CheckLeagueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(home.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
    league.dataDir = home / "league/";
    league.dictionary = BuiltInDictionary();
  }

  std::string Path(const std::string& name) const { return league.dataDir + name; }
  std::string Bytes(const std::string& name) const { return ReadAll(Path(name)); }
  void Put(const std::string& name, const std::string& bytes) const {
    home.Write("league/" + name, bytes);
  }
  // Stores the low byte first, so 99 becomes 63 00 in hex, and rewrites the whole file. Both bytes
  // must already be there, as the file is not lengthened.
  void PutWord(const std::string& name, std::size_t at, int value) const {
    std::string bytes = Bytes(name);
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    Put(name, bytes);
  }

  TempDir home;
  LeagueFolder league;
};

TEST_F(CheckLeagueTest, AGeneratedLeagueHasNothingWrong) {
  Cp437Iconv iconv;
  EXPECT_EQ(CheckLeague(league, iconv), std::vector<std::string>{});
}

TEST_F(CheckLeagueTest, EveryKindOfDisagreementIsNamed) {
  // Fifty bytes of key text, then the record number in two bytes, low byte first.
  constexpr std::size_t kEntry = 52;  // a PLAYER index entry
  // MASTER.DAT opens with three runs of kFileCount words, a word per file: maximums, record
  // counts, then next record numbers. The factor 2 turns a word's place into a byte offset.
  constexpr std::size_t kMaxAt = 2 * kPlayer;
  constexpr std::size_t kCountAt = 2 * (kFileCount + kPlayer);
  constexpr std::size_t kNextAt = 2 * (2 * kFileCount + kPlayer);
  // Where record 1 is in the index, and what its key text says.
  const std::string index = Bytes("PLAYER.DBI");
  // Relies on record 1 being in the index, as nothing else stops the search.
  std::size_t first = 0;
  while (index[first * kEntry + 50] != 1 || index[first * kEntry + 51] != 0) ++first;
  const std::string key = index.substr(first * kEntry, 50);
  // The key carries the record's first five bytes from position 2, so this is the key the record
  // gives once those bytes are overwritten.
  std::string changedKey = key;
  changedKey.replace(2, 5, "ZZZZZ");

  struct Case {
    const char* what;
    std::function<void()> spoil;
    // An empty text stands for a message whose wording is not checked, though it still counts
    // toward the number found.
    std::vector<std::string> expected;  // each after the data folder
    std::int64_t memoryBytes = 8388608;
  };
  // Twenty records of 376 bytes are 7520, and 10 fewer are 7510; two sponsor entries of 66 bytes
  // plus one byte are 133. The memory case leaves 19979 bytes beyond 32767, one short of the 19980
  // needed.
  const Case cases[] = {
      {"a part record",
       [&] { Put("PLAYER.DAT", Bytes("PLAYER.DAT").substr(10)); },
       {"PLAYER.DAT: 7510 bytes, not a whole number of 376-byte records"}},
      {"an entry pointing past the data",
       [&] { PutWord("PLAYER.DBI", 2 * kEntry + 50, 99); },
       {"PLAYER.DBI: entry 3 points to record 99, outside PLAYER.DAT (20 records)"}},
      {"a record changed behind its index",
       [&] {
         std::string data = Bytes("PLAYER.DAT");
         data.replace(0, 5, "ZZZZZ");
         Put("PLAYER.DAT", data);
       },
       {"PLAYER.DBI: entry " + std::to_string(first + 1) + " (record 1) reads \"" + key +
        "\", but the record gives \"" + changedKey + "\""}},
      {"every entry pointing nowhere",
       [&] {
         std::string spoilt = index;
         // Sets the high byte of the record number, giving 0x4000 plus the old low byte. Five of
         // the 20 bad entries get a message each, and the other 15 share one.
         for (std::size_t e = 0; e < 20; ++e) spoilt[e * kEntry + 51] = 0x40;
         Put("PLAYER.DBI", spoilt);
       },
       {"PLAYER.DBI: entry 1 points to record " + std::to_string(0x4000 + index[50]) +
            ", outside PLAYER.DAT (20 records)",
        "", "", "", "", "PLAYER.DBI: 15 more entries outside PLAYER.DAT"}},
      {"a count that is not the file's",
       [&] { PutWord("MASTER.DAT", kCountAt, 19); },
       {"MASTER.DAT: PLAYER record count 19, but PLAYER.DAT holds 20 records",
        "PLAYER.DBI: 20 entries, but the master record counts 19"}},
      {"a next record that is not the one after the last",
       [&] { PutWord("MASTER.DAT", kNextAt, 5); },
       {"MASTER.DAT: PLAYER next record 5, but PLAYER.DAT holds 20 records (the next is 21)"}},
      {"a maximum below the count",
       [&] { PutWord("MASTER.DAT", kMaxAt, 10); },
       {"MASTER.DAT: PLAYER maximum 10 is below its record count 20 (a report would load only "
        "part of its index)"}},
      {"a maximum the memory does not hold",
       [] {},
       {"MASTER.DAT: SCHEDATA maximum 370 needs 19980 bytes of index, more than the context's "
        "memory_bytes leaves (19979)"},
       32767 + 19979},
      {"an index missing",
       [&] { std::filesystem::remove(Path("ADULTS.DBI")); },
       {"ADULTS.DBI: not found"}},
      {"an index of part entries",
       [&] { Put("SPONSORS.DBI", Bytes("SPONSORS.DBI") + "x"); },
       {"SPONSORS.DBI: 133 bytes, not a whole number of 66-byte entries"}},
      {"no stored order",
       [&] { PutWord("MASTER.DAT", 60, 0); },
       {"PLAYER.DBI: stored in order 0 by the master record, which is not one of PLAYER's "
        "orders"}},
  };
  const std::string pristine = home / "pristine";
  std::filesystem::copy(league.dataDir, pristine);
  Cp437Iconv iconv;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied first because a plain copy fails on files that already exist; the copy then also
    // brings back a file that a case removed.
    std::filesystem::remove_all(league.dataDir);
    std::filesystem::copy(pristine, league.dataDir);
    c.spoil();
    league.memoryBytes = c.memoryBytes;
    const std::vector<std::string> found = CheckLeague(league, iconv);
    ASSERT_EQ(found.size(), c.expected.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (!c.expected[i].empty()) {
        EXPECT_EQ(found[i], league.dataDir + c.expected[i]);
      }
    }
  }
}

}  // namespace
}  // namespace vevuz1
