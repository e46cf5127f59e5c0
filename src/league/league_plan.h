#pragma once
// What the parts of the generated league share: its divisions and teams, the people other
// files name (sponsors of teams, the president, umpires), and the builders of every file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "league/league_random.h"

namespace vevuz1 {

using Records = std::vector<std::string>;

// The season the demo league plays; fixed so that a seed always gives the same bytes.
inline constexpr int kSeason = 1996;

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
int DaysInMonth(int year, int month);
// days >= 0.
CalendarDate AddDays(CalendarDate date, int days);

struct Division {
  std::string name;  // "T-BALL", "MINOR", "MAJOR", "SENIOR"
  int minAge = 0;
  int maxAge = 0;
  int duesCents = 0;  // the season's fee
  bool pitches = true;
  // The league's key in LEAGUE.DAT, its group number and its name ("01T-BALL"); players
  // and adults name their league by it.
  std::string key;
};

struct TeamPlan {
  int idno = 0;
  std::string league;     // the division's name, as TEAMS.DAT holds it
  std::string leagueKey;  // the division's key
  std::string name;
  std::string color;
  std::string sponsor;  // blank when fewer sponsors than teams
  std::string manager;
  std::string managerPhone;
};

struct BallField {
  std::string name;
  std::string address;
  std::string lights;  // "Y" or "N"
};

struct LeaguePlan {
  std::vector<Division> divisions;
  std::vector<TeamPlan> teams;  // six per division, in division order
  std::vector<BallField> fields;
  std::string president;
  std::vector<std::string> umpireNames;
  std::vector<std::string> umpirePhones;
};

// The fixed frame of the league: divisions, teams and fields.
LeaguePlan PlanLeague();
const Division& DivisionForAge(const LeaguePlan& plan, int age);

// Sponsors come first (the teams carry their sponsors' names), then the adults (the charter
// names the president, the umpire file the umpires), then the players.
Records MakeSponsors(const FileDictionary& dictionary, int count, LeaguePlan& plan,
                     LeagueRandom& random);
Records MakeAdults(const FileDictionary& dictionary, int count, LeaguePlan& plan,
                   LeagueRandom& random);
Records MakePlayers(const FileDictionary& dictionary, int count, const LeaguePlan& plan,
                    LeagueRandom& random);
// CHARTER, LEAGUE, TEAMS, FIELDS, UMPIRES, SCHEDULS and SCHEDATA.
void MakeSmallFiles(const Dictionary& dictionary, const LeaguePlan& plan, LeagueRandom& random,
                    std::array<Records, kFileCount>& records);

// The key fields of a file's index in its stored order: for PLAYER and ADULTS order 1 of
// their record orders (data/sort_orders.h), for the others the fields of their own.
std::vector<int> IndexKeyFields(const Dictionary& dictionary, int file);
// One entry per record, sorted ascending by the whole entry's bytes. Throws when the key
// fields do not fill the file's entry length.
std::string BuildIndex(const FileDictionary& dictionary, const std::vector<int>& keyFields,
                       const Records& records, const std::string& fileName);
// The same for a data file's bytes, its records one after the other.
std::string BuildIndex(const FileDictionary& dictionary, const std::vector<int>& keyFields,
                       std::string_view data, const std::string& fileName);

std::string MasterRecord(const std::array<std::int16_t, kFileCount>& maxRecords,
                         const std::array<std::int16_t, kFileCount>& recordCount,
                         const std::array<std::int16_t, kFileCount>& nextRecord,
                         int playerIndexOrder, int adultIndexOrder);

// The help topic file VEVHELP.DAT.
std::string HelpTopicFile();

struct NamedFile {
  std::string name;
  std::string bytes;
};
// PL*.FRM, AD*.FRM and SP*.FRM.
std::vector<NamedFile> FormTemplates();

// SUITE.TOML: the context of the generated league, everything inside its folder.
std::string SuiteToml();

// Writes the file whole, replacing what was there; throws std::runtime_error naming it.
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace vevuz1
