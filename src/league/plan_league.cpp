/*
 * Builds the fixed plan of a demo league, with helpers for dates and ages. PlanLeague fills the
 * divisions first, since each team copies its division's name and key by position, so the rows of
 * teamNames must stay in step with plan.divisions. Nothing is read or drawn at random, so two
 * calls give equal plans.
 */
#include "league/league_plan.h"

namespace vevuz1 {

LeaguePlan PlanLeague() {
  LeaguePlan plan;
  // Each league's key is its group number and its name in six characters.
  plan.divisions = {
      {"T-BALL", 6, 7, 3500, false, "01T-BALL"},
      {"MINOR", 8, 9, 4550, true, "02MINOR "},
      {"MAJOR", 10, 12, 5500, true, "03MAJOR "},
      {"SENIOR", 13, 15, 6525, true, "04SENIOR"},
  };
  const std::array<std::array<const char*, 6>, 4> teamNames = {{
      {"ROCKETS", "COMETS", "LIGHTNING", "THUNDER", "STARS", "BOLTS"},
      {"A'S", "ASTROS", "BRAVES", "CARDINALS", "MARLINS", "ROCKIES"},
      {"CUBS", "DODGERS", "GIANTS", "METS", "PIRATES", "YANKEES"},
      {"ORIOLES", "PHILLIES", "RED SOX", "REDS", "TIGERS", "WHITE SOX"},
  }};
  const std::array<const char*, 12> colors = {"RED",  "BLUE",   "GREEN",  "BLACK",
                                              "GOLD", "ORANGE", "NAVY",   "PURPLE",
                                              "GRAY", "WHITE",  "MAROON", "TEAL"};
  int idno = 101;
  for (std::size_t d = 0; d < teamNames.size(); ++d) {
    for (std::size_t t = 0; t < teamNames[d].size(); ++t) {
      TeamPlan team;
      team.idno = idno++;
      team.league = plan.divisions[d].name;
      team.leagueKey = plan.divisions[d].key;
      team.name = teamNames[d][t];
      // Steps of 5 through 12 colors do not repeat within six teams, and d * 6 gives neighboring
      // leagues different sets: league 0 takes 0, 5, 10, 3, 8, 1 and league 1 takes 6, 11, 4, 9,
      // 2, 7.
      team.color = colors[(d * 6 + t * 5) % colors.size()];
      plan.teams.push_back(team);
    }
    idno += 94;  // 101.., 201.., 301.., 401..
  }
  plan.fields = {
      {"MEMORIAL PARK #1", "1800 W WASHINGTON ST", "Y"},
      {"MEMORIAL PARK #2", "1800 W WASHINGTON ST", "Y"},
      {"LINCOLN SCHOOL", "300 S 11TH ST", "N"},
      {"CHATHAM COMMUNITY PARK", "600 E SPAULDING", "Y"},
      {"KIWANIS FIELD", "2900 S MACARTHUR", "N"},
      {"T-BALL DIAMOND", "1800 W WASHINGTON ST", "N"},
  };
  return plan;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Carries forward only, so days must not be negative. January 30 of a leap year plus 31 is day 61:
// less 31 it is February 30, less 29 it is March 1.
CalendarDate AddDays(CalendarDate date, int days) {
  date.day += days;
  while (date.day > DaysInMonth(date.year, date.month)) {
    date.day -= DaysInMonth(date.year, date.month);
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return date;
}

// Takes the first division whose maxAge reaches the age, which relies on their order from youngest
// to oldest. Older ages get the last one, so plan.divisions must not be empty. The result points
// into plan.
const Division& DivisionForAge(const LeaguePlan& plan, int age) {
  for (const Division& division : plan.divisions) {
    if (age <= division.maxAge) return division;
  }
  return plan.divisions.back();
}

}  // namespace vevuz1
