#include <cmath>
#include <string>

#include "data/field_numbers.h"
#include "league/league_plan.h"
#include "league/names.h"
#include "league/record_builder.h"

namespace vevuz1 {

namespace {

// Status letters: A active on a team, I inactive (injured or sitting out, still on the
// roster), W on the waiting list for a team, D dropped out during the season.
char PlayerStatus(LeagueRandom& random) {
  const int roll = random.Between(0, 99);
  if (roll < 82) return 'A';
  if (roll < 88) return 'I';
  if (roll < 94) return 'W';
  return 'D';
}

std::string SizeFor(int age, LeagueRandom& random) {
  static const std::vector<std::string> youth = {"YS", "YM", "YL"};
  static const std::vector<std::string> grown = {"YL", "AS", "AM", "AL", "AXL"};
  return age < 11 ? random.Pick(youth) : random.Pick(grown);
}

std::string PlayerNote(LeagueRandom& random) {
  static const std::vector<std::string> notes = {
      "ALLERGIC TO BEE STINGS", "ASTHMA - HAS INHALER",   "NEEDS RIDE TO PRACTICE",
      "BROTHER ON SAME TEAM",   "WANTS TO PITCH",         "WEARS GLASSES",
      "MOVED UP FROM T-BALL",   "PAYING DUES IN 2 PARTS", "NO GAMES ON SUNDAY",
      "CATCHER - OWN GEAR",     "NEW TO THE LEAGUE",      "DIABETIC - SEE PARENT",
  };
  return random.Percent(18) ? random.Pick(notes) : "";
}

// A season's line at the plate: every hit is one of 1B, 2B, 3B or HR.
void Batting(RecordBuilder& record, const Division& division, LeagueRandom& random) {
  const int atBats = random.Between(1, 48);
  const int skill = division.pitches ? random.Between(120, 480) : random.Between(300, 750);
  int hits = static_cast<int>(std::lround(atBats * skill / 1000.0));
  if (hits > atBats) hits = atBats;
  const int homeRuns = division.pitches && hits > 3 ? random.Between(0, hits / 4) : 0;
  const int triples = hits - homeRuns > 2 ? random.Between(0, (hits - homeRuns) / 6) : 0;
  const int doubles =
      hits - homeRuns - triples > 1 ? random.Between(0, (hits - homeRuns - triples) / 3) : 0;
  const int singles = hits - homeRuns - triples - doubles;
  record.Int(kPlayerSingles, singles);
  record.Int(kPlayerDoubles, doubles);
  record.Int(kPlayerTriples, triples);
  record.Int(kPlayerHomeRuns, homeRuns);
  record.Int(kPlayerRbi, random.Between(0, hits + homeRuns * 2 + 3));
  record.Int(kPlayerStolenBases, random.Between(0, 12));
  record.Int(kPlayerErrors, random.Between(0, 8));
  record.Int(kPlayerAtBats, atBats);
  record.Int(kPlayerHits, hits);
  record.Double(kPlayerBattingAverage, static_cast<double>(hits) / atBats);
}

// Innings are written the scorebook way, 12.2 for twelve and two thirds; the ERA is over
// the seven innings of a youth game, from the true number of innings.
void Pitching(RecordBuilder& record, LeagueRandom& random) {
  const int outs = random.Between(2, 96);
  const double innings = outs / 3 + (outs % 3) / 10.0;
  const int earnedRuns = random.Between(0, outs / 2 + 1);
  record.Double(kPlayerInnings, innings);
  record.Int(kPlayerWalks, random.Between(0, outs / 2 + 2));
  record.Int(kPlayerStrikeOuts, random.Between(0, outs * 2 / 3 + 1));
  record.Int(kPlayerEarnedRuns, earnedRuns);
  record.Double(kPlayerEra, earnedRuns * 7.0 / (outs / 3.0));
  const int decisions = random.Between(0, outs / 15 + 1);
  const int wins = random.Between(0, decisions);
  record.Int(kPlayerWins, wins);
  record.Int(kPlayerLosses, decisions - wins);
}

void Money(RecordBuilder& record, const Division& division, char status, LeagueRandom& random) {
  const int dues = division.duesCents;
  int paid = 0;
  const int roll = random.Between(0, 99);
  if (status == 'W') {
    paid = roll < 40 ? dues : 0;
  } else if (roll < 72) {
    paid = dues;
  } else if (roll < 84) {
    paid = random.Between(1, dues / 500) * 500;  // a first instalment in whole five dollars
    if (paid >= dues) paid = dues / 2;
  }
  record.Double(kPlayerDuesPaid, paid / 100.0);
  record.Double(kPlayerDuesOwed, (dues - paid) / 100.0);
  if (paid > 0) {
    static const std::vector<std::string> ways = {"CASH", "MONEY ORDER", "SCHOLARSHIP"};
    if (random.Percent(70)) {
      record.Text(kPlayerPaidBy, "CHECK " + std::to_string(random.Between(100, 9999)));
    } else {
      record.Text(kPlayerPaidBy, random.Pick(ways));
    }
  }
  // Candy bar sales in dollars and quarters; many families sell nothing.
  if (random.Percent(55)) record.Double(kPlayerFundRaiser, random.Between(1, 240) * 25 / 100.0);
}

}  // namespace

Records MakePlayers(const FileDictionary& dictionary, int count, const LeaguePlan& plan,
                    LeagueRandom& random) {
  Records records;
  records.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    RecordBuilder record(dictionary, kPlayer);
    const PersonName child = ChildName(random);
    record.Text(kPlayerName, StoredName(child, random));
    record.Text(kPlayerStreet, StreetAddress(random));
    const CityZip home = HomeCity(random);
    record.Text(kPlayerCity, home.city);
    record.Text(kPlayerZip, home.zip);
    const std::string phone = random.Percent(8) ? "" : LocalPhone(random);
    record.Text(kPlayerPhone, phone);

    // Ages count on the league's cut-off of July 31, so a birthday from August on belongs
    // to the year before.
    const int age = random.Between(6, 15);
    if (!random.Percent(6)) {
      const int month = random.Between(1, 12);
      const int year = kSeason - age - (month >= 8 ? 1 : 0);
      record.Date(kPlayerBirthDate, year, month, random.Between(1, DaysInMonth(year, month)));
    }
    record.Text(kPlayerAge, std::to_string(age));
    record.Text(kPlayerShirtSize, SizeFor(age, random));
    record.Text(kPlayerPantSize, SizeFor(age, random));

    const Division& division = DivisionForAge(plan, age);
    const char status = PlayerStatus(random);
    std::vector<const TeamPlan*> teams;
    for (const TeamPlan& team : plan.teams) {
      if (team.league == division.name) teams.push_back(&team);
    }
    record.Text(kPlayerStatus, std::string(1, status));
    record.Text(kPlayerLeague, division.key);
    if (status != 'W') {
      record.Text(kPlayerTeam, random.Pick(teams)->name);
      record.Text(kPlayerShirtNumber, std::to_string(random.Between(1, 99)));
    }

    PersonName parent{child.last, AdultFirstName(random)};
    if (random.Percent(15)) parent.last = ChildName(random).last;
    record.Text(kPlayerParent, StoredName(parent, random));
    record.Text(kPlayerInsurance, InsuranceCarrier(random));
    record.Text(kPlayerBirthCert, random.Percent(88) ? "Y" : "N");
    record.Text(kPlayerYears, std::to_string(random.Between(1, age - 5)));
    if (status == 'A' && division.pitches && age >= 10 && random.Percent(12)) {
      record.Text(kPlayerAllStar, "Y");
    }
    record.Text(kPlayerThrows, random.Percent(86) ? "R" : "L");
    const int bats = random.Between(0, 99);
    record.Text(kPlayerBats, bats < 74 ? "R" : bats < 95 ? "L" : "S");
    record.Text(kPlayerNote, PlayerNote(random));
    record.Text(kPlayerSchool, SchoolName(random));
    const PersonName contact = AdultName(random);
    record.Text(kPlayerEmergencyContact, StoredName(contact, random));
    record.Text(kPlayerEmergencyPhone, LocalPhone(random));
    // Sign-ups run from January 10 to the end of March.
    const CalendarDate registered = AddDays({kSeason, 1, 10}, random.Between(0, 80));
    record.Date(kPlayerRegisteredOn, registered.year, registered.month, registered.day);

    // Waiting players have not played; a few on the roster have not come to bat yet.
    const bool played = (status == 'A' || status == 'I' || status == 'D') && !random.Percent(8);
    if (played) Batting(record, division, random);
    if (played && division.pitches && random.Percent(28)) Pitching(record, random);
    Money(record, division, status, random);
    records.push_back(record.bytes());
  }
  return records;
}

}  // namespace vevuz1
