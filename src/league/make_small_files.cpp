/*
 * Makes the records of the smaller files from a plan that the sponsor and adult builders have
 * already filled in. The files refer to each other by value: games name teams by IDNO, and fields
 * and umpires by codes that are numbered here in plan order. Both the umpire file and the games
 * take their number of umpires from UmpireCount, which keeps the codes in step. Only the field and
 * umpire records draw random numbers; the rest follow from the plan alone.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "league/league_plan.h"
#include "league/names.h"
#include "league/record_builder.h"

namespace vevuz1 {

namespace {

// The charter is the league's own record; its president is the adult holding the office.
Records MakeCharter(const FileDictionary& dictionary, const LeaguePlan& plan) {
  RecordBuilder record(dictionary, kCharter);
  record.Text(0, "SPRINGFIELD YOUTH BASEBALL");
  record.Text(1, "P.O. BOX 2114");
  record.Text(2, "SPRINGFIELD, IL");
  record.Text(3, "62704");
  record.Text(4, "555-2600");
  // Set by MakeAdults; the charter carries whatever the plan holds at this point.
  record.Text(5, plan.president);
  record.Text(6, "555-2601");
  record.Text(7, "4130512");
  return {record.bytes()};
}

Records MakeLeagues(const FileDictionary& dictionary, const LeaguePlan& plan) {
  Records records;
  for (const Division& division : plan.divisions) {
    int teams = 0;
    // Teams are matched by the division's name, not its key, because TeamPlan::league holds the
    // name.
    for (const TeamPlan& team : plan.teams) teams += team.league == division.name ? 1 : 0;
    RecordBuilder record(dictionary, kLeague);
    // The group number is the first two characters of the key: "01T-BALL" gives "01".
    record.TextNamed("GP", division.key.substr(0, 2));
    record.TextNamed("NAME", division.name);
    record.TextNamed("AGES",
                     std::to_string(division.minAge) + "-" + std::to_string(division.maxAge));
    record.TextNamed("#TEAMS", std::to_string(teams));
    records.push_back(record.bytes());
  }
  return records;
}

Records MakeTeams(const FileDictionary& dictionary, const LeaguePlan& plan) {
  Records records;
  for (const TeamPlan& team : plan.teams) {
    RecordBuilder record(dictionary, kTeams);
    record.TextNamed("IDNO", std::to_string(team.idno));
    record.TextNamed("LEAGUE", team.league);
    record.TextNamed("TEAM NAME", team.name);
    record.TextNamed("SPONSOR NAME", team.sponsor);
    record.TextNamed("COLOR", team.color);
    records.push_back(record.bytes());
  }
  return records;
}

std::string Code(char letter, int number) {
  char text[16];
  // Code('F', 3) gives F03. Records and the games that refer to them both use this function, so a
  // change of format reaches both sides.
  std::snprintf(text, sizeof text, "%c%02d", letter, number);
  return text;
}

Records MakeFields(const FileDictionary& dictionary, const LeaguePlan& plan, LeagueRandom& random) {
  Records records;
  int number = 1;
  for (const BallField& field : plan.fields) {
    RecordBuilder record(dictionary, kFields);
    // Games pick fields by number, F01 to F05 for divisions that pitch and F06 for the others, so
    // the order of plan.fields matters.
    record.TextNamed("CODE", Code('F', number++));
    record.TextNamed("NAME", field.name);
    record.TextNamed("PHONE", random.Percent(60) ? LocalPhone(random) : "");
    records.push_back(record.bytes());
  }
  return records;
}

// The umpires among the adults, and high-school umpires hired for the season so that the
// league always has a crew.
constexpr int kMinUmpires = 8;
constexpr int kMaxUmpires = 20;

int UmpireCount(const LeaguePlan& plan) {
  // Three umpires among the adults give a count of 8, five of them made up in MakeUmpires; thirty
  // give 20, and the last ten are left out.
  const int adults = std::min(static_cast<int>(plan.umpireNames.size()), kMaxUmpires);
  return std::max(adults, kMinUmpires);
}

Records MakeUmpires(const FileDictionary& dictionary, const LeaguePlan& plan,
                    LeagueRandom& random) {
  Records records;
  const int count = UmpireCount(plan);
  for (int n = 0; n < count; ++n) {
    RecordBuilder record(dictionary, kUmpires);
    record.TextNamed("CODE", Code('U', n + 1));
    // The adults come first, so the made-up umpires take the codes after theirs.
    if (n < static_cast<int>(plan.umpireNames.size())) {
      record.TextNamed("NAME", plan.umpireNames[static_cast<std::size_t>(n)]);
      record.TextNamed("HPHONE", plan.umpirePhones[static_cast<std::size_t>(n)]);
    } else {
      record.TextNamed("NAME", StoredName(ChildName(random), random));
      record.TextNamed("HPHONE", LocalPhone(random));
    }
    records.push_back(record.bytes());
  }
  return records;
}

Records MakeScheduls(const FileDictionary& dictionary, const LeaguePlan& plan) {
  Records records;
  int number = 1;
  for (const Division& division : plan.divisions) {
    RecordBuilder record(dictionary, kScheduls);
    record.TextNamed("YEAR", std::to_string(kSeason));
    record.TextNamed("LEAGUE", division.name);
    record.TextNamed("CODE", Code('S', number++));
    record.TextNamed("TITLE", std::to_string(kSeason) + " " + division.name + " REGULAR SEASON");
    records.push_back(record.bytes());
  }
  return records;
}

struct GameDay {
  CalendarDate date;
  const char* weekday;
};

// Games are played on Saturdays and Tuesday evenings from the first Saturday of May, the
// 4th in the season kSeason.
GameDay RoundDay(int round) {
  const CalendarDate firstSaturday{kSeason, 5, 4};
  // Even rounds fall on a Saturday, odd ones three days later: round 0 is May 4, round 1 May 7,
  // round 2 May 11. With six teams the last round is 14, on June 22.
  return {AddDays(firstSaturday, 7 * (round / 2) + (round % 2 == 0 ? 0 : 3)),
          round % 2 == 0 ? "SAT" : "TUE"};
}

// Three rounds of a round robin in every division, from the circle method: team 0 stays,
// the others turn one place each round.
Records MakeSchedata(const FileDictionary& dictionary, const LeaguePlan& plan) {
  Records records;
  const int umpires = UmpireCount(plan);
  // Runs on across rounds and divisions, so the games are shared out evenly instead of starting
  // again at U01.
  int umpireTurn = 0;
  for (std::size_t d = 0; d < plan.divisions.size(); ++d) {
    const Division& division = plan.divisions[d];
    std::vector<const TeamPlan*> teams;
    for (const TeamPlan& team : plan.teams) {
      if (team.league == division.name) teams.push_back(&team);
    }
    const int size = static_cast<int>(teams.size());
    // The pairing below needs an even number of teams, as each must have an opponent in every
    // round. A division that does not fit gets no games.
    if (size < 2 || size % 2 != 0) continue;
    int game = 1;
    for (int round = 0; round < 3 * (size - 1); ++round) {
      const GameDay when = RoundDay(round);
      // A full round robin takes size - 1 rounds, after which the same pairings come round again.
      const int turn = round % (size - 1);
      for (int slot = 0; slot < size / 2; ++slot) {
        // The circle is paired from its two ends inwards. With six teams, turn 0 gives 0-5, 1-4
        // and 2-3; turn 1 gives 0-1, 2-5 and 3-4. The modulo runs over size - 1 places and the
        // added 1 skips team 0, which stays put.
        const int a = slot == 0 ? 0 : 1 + (turn + slot - 1) % (size - 1);
        const int b = 1 + (turn + size - 2 - slot) % (size - 1);
        // Home and visitor change places in the second round robin only, rounds 5 to 9 with six
        // teams, so of three meetings one side is home twice.
        const bool swap = (round / (size - 1)) % 2 == 1;
        const TeamPlan& home = *teams[static_cast<std::size_t>(swap ? b : a)];
        const TeamPlan& visitor = *teams[static_cast<std::size_t>(swap ? a : b)];

        RecordBuilder record(dictionary, kSchedata);
        char text[16];
        record.TextNamed("T", "R");
        record.TextNamed("LEAGUE", division.name);
        // Padding with blanks makes the text sort in number order: "  9" comes before " 10".
        std::snprintf(text, sizeof text, "%3d", game++);
        record.TextNamed("GM#", text);
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", when.date.month, when.date.day,
                      when.date.year % 100);
        record.TextNamed("DATE", text);
        record.TextNamed("DAY", when.weekday);
        static const char* const saturday[] = {" 9:00A", "11:00A", " 1:00P"};
        static const char* const evening[] = {" 5:00P", " 6:30P", " 8:00P"};
        // Chosen as a pointer first: GCC 12 with -fsanitize=undefined miscompiles a
        // subscript of the conditional of two arrays into the last element of the second.
        const char* const* times = round % 2 == 0 ? saturday : evening;
        // Six teams fill three slots, one at each time; a larger division would use the times
        // again.
        record.TextNamed("TIME", times[slot % 3]);
        record.TextNamed("HTM", std::to_string(home.idno));
        record.TextNamed("VTM", std::to_string(visitor.idno));
        // T-ball plays on its own diamond without umpires; the others spread over the parks.
        const int field = division.pitches ? 1 + (static_cast<int>(d) - 1 + slot * 3) % 5 : 6;
        // The step of 3 keeps divisions apart when they play at the same time: in slot 0,
        // divisions 1, 2 and 3 get fields 1, 2 and 3, in slot 1 fields 4, 5 and 1. This counts on
        // division 0 being the one that does not pitch, as d - 1 would be negative for it.
        record.TextNamed("FLD", Code('F', field));
        // The modulo binds before the addition: with 8 umpires the codes run U01 to U08 and then
        // start over.
        if (division.pitches) record.TextNamed("UMP1", Code('U', 1 + umpireTurn++ % umpires));
        records.push_back(record.bytes());
      }
    }
  }
  return records;
}

}  // namespace

void MakeSmallFiles(const Dictionary& dictionary, const LeaguePlan& plan, LeagueRandom& random,
                    std::array<Records, kFileCount>& records) {
  const auto& files = dictionary.files;
  records[kCharter] = MakeCharter(files[kCharter], plan);
  records[kLeague] = MakeLeagues(files[kLeague], plan);
  records[kTeams] = MakeTeams(files[kTeams], plan);
  // The fields and umpires share one stream, so their order here is part of what a seed produces.
  records[kFields] = MakeFields(files[kFields], plan, random);
  records[kUmpires] = MakeUmpires(files[kUmpires], plan, random);
  records[kScheduls] = MakeScheduls(files[kScheduls], plan);
  records[kSchedata] = MakeSchedata(files[kSchedata], plan);
}

}  // namespace vevuz1
