/*
 * Makes the ADULTS records and fills in the plan with the people other files need. Each adult's
 * role follows from the position in the run: board first, then the team staff, then helpers drawn
 * at random. MakeAdults writes the record for that role and copies the president, managers and
 * umpires back into the plan, so it must run before anything that reads those names. All draws
 * come from one stream, so adding, removing or moving one changes the records after it.
 */
#include <cstdio>
#include <string>

#include "data/field_numbers.h"
#include "league/league_plan.h"
#include "league/names.h"
#include "league/record_builder.h"

namespace vevuz1 {

namespace {

// The board runs the league as a whole, so its members carry no league or team.
const std::vector<std::string>& BoardPositions() {
  static const std::vector<std::string> board = {
      "PRESIDENT", "VICE PRES", "TREASURER", "SECRETARY", "PLAYER AGT", "EQUIPMENT", "SAFETY"};
  return board;
}

struct Role {
  std::string position;
  // Points into the plan's teams, so it holds only while that vector keeps its size; null for a
  // role without a team.
  const TeamPlan* team = nullptr;
  std::string league;
};

// The first adults fill the board, then a manager and a coach for every team; the rest
// help wherever the league needs them.
Role RoleOf(int n, const LeaguePlan& plan, LeagueRandom& random) {
  const auto& board = BoardPositions();
  const int boardSize = static_cast<int>(board.size());
  const int teamSlots = static_cast<int>(plan.teams.size()) * 2;
  Role role;
  if (n < boardSize) {
    role.position = board[static_cast<std::size_t>(n)];
    return role;
  }
  if (n < boardSize + teamSlots) {
    // Two slots per team, manager first: with a board of seven, n = 7 is the manager of team 0,
    // and n = 10 is slot 3, the coach of team 1.
    const int slot = n - boardSize;
    role.team = &plan.teams[static_cast<std::size_t>(slot / 2)];
    role.position = slot % 2 == 0 ? "MANAGER" : "COACH";
    role.league = role.team->leagueKey;
    return role;
  }
  static const std::vector<std::string> helpers = {
      "UMPIRE", "COACH", "UMPIRE", "SCOREKEEP", "CONCESSION", "VOLUNTEER", "FIELD CREW"};
  role.position = random.Pick(helpers);
  if (role.position == "COACH" || role.position == "SCOREKEEP") {
    // teamSlots / 2 is the number of teams again, so the draw covers each of them.
    role.team = &plan.teams[static_cast<std::size_t>(random.Between(0, teamSlots / 2 - 1))];
    role.league = role.team->leagueKey;
  } else if (role.position == "UMPIRE") {
    // Division 0 is never drawn, since T-ball plays without umpires; the plan must hold at least
    // four divisions.
    role.league = plan.divisions[static_cast<std::size_t>(random.Between(1, 3))].key;
  }
  return role;
}

std::string AdultNote(LeagueRandom& random) {
  static const std::vector<std::string> notes = {
      "BACKGROUND CHECK ON FILE",      "HAS KEYS TO EQUIPMENT SHED",   "CAN UMPIRE WEEKENDS",
      "SON ALSO PLAYS IN THE LEAGUE",  "CALL AT WORK AFTER 3 PM",      "WILL RUN CONCESSION STAND",
      "COACHED SENIOR ALL STARS 1995", "NEEDS NEW UNIFORM SHIRT (XL)", "FIRST AID KIT ISSUED",
  };
  return random.Pick(notes);
}

std::string ShortDate(int month, int day, int year) {
  char text[16];
  // March 9, 1996 becomes 03/09/96.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, year % 100);
  return text;
}

}  // namespace

Records MakeAdults(const FileDictionary& dictionary, int count, LeaguePlan& plan,
                   LeagueRandom& random) {
  Records records;
  records.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    RecordBuilder record(dictionary, kAdults);
    const Role role = RoleOf(n, plan, random);
    const PersonName person = AdultName(random);
    // Made once and used for both the record and the plan. StoredName takes the random stream, so
    // a second call could give a different form of the name.
    const std::string name = StoredName(person, random);
    record.Text(kAdultName, name);
    record.Text(kAdultStreet, StreetAddress(random));
    const CityZip home = HomeCity(random);
    record.Text(kAdultCity, home.city);
    record.Text(kAdultZip, home.zip);
    // A for active this season, I for inactive: on file from an earlier season.
    const bool onTeamOrBoard =
        n < static_cast<int>(BoardPositions().size() + plan.teams.size() * 2);
    // The draw happens only for helpers, because && stops early for the board and team staff, who
    // are always active.
    record.Text(kAdultStatus, !onTeamOrBoard && random.Percent(20) ? "I" : "A");
    const std::string phone = random.Percent(4) ? "" : LocalPhone(random);
    record.Text(kAdultPhone, phone);
    if (random.Percent(60)) record.Text(kAdultPhone2, LocalPhone(random));
    record.Text(kAdultJob, JobTitle(random));
    record.Text(kAdultLeague, role.league);
    if (role.team != nullptr) record.Text(kAdultTeam, role.team->name);
    record.Text(kAdultPosition, role.position);
    static const std::vector<std::string> certificates = {"CPR",    "1STAID", "CPR/FA",
                                                          "LEVEL1", "",       ""};
    record.Text(kAdultCertify, random.Pick(certificates));
    record.Int(kAdultYears, random.Between(1, 22));
    // Six in ten get no note, the others one to three. Each note is drawn on its own, so the same
    // text can appear twice.
    const int notes = random.Between(0, 9) < 6 ? 0 : random.Between(1, 3);
    if (notes >= 1) record.Text(kAdultNote1, AdultNote(random));
    if (notes >= 2) record.Text(kAdultNote2, AdultNote(random));
    if (notes >= 3) record.Text(kAdultNote3, AdultNote(random));
    if (random.Percent(85)) {
      const int month = random.Between(1, 3);
      // Stopping at 28 keeps the day valid in February too.
      const int day = random.Between(1, 28);
      record.Text(kAdultClearance, ShortDate(month, day, kSeason));
    }
    char badge[16];
    // Four digits are a minimum width: adult 7 gets B-0007, adult 12345 gets B-12345.
    std::snprintf(badge, sizeof badge, "B-%04d", n + 1);
    record.Text(kAdultBadgeNo, badge);

    if (role.position == "PRESIDENT") plan.president = name;
    if (role.position == "MANAGER" && role.team != nullptr) {
      // role.team is a pointer to const, so its distance from the start of the vector gives the
      // index of the team to change. When count ends before a team's manager slot, that team keeps
      // the manager the plan came with.
      TeamPlan& team = plan.teams[static_cast<std::size_t>(role.team - plan.teams.data())];
      team.manager = name;
      team.managerPhone = phone;
    }
    if (role.position == "UMPIRE") {
      // Both lists grow together, even for a blank phone, because MakeUmpires reads them with one
      // index.
      plan.umpireNames.push_back(name);
      plan.umpirePhones.push_back(phone);
    }
    records.push_back(record.bytes());
  }
  return records;
}

}  // namespace vevuz1
