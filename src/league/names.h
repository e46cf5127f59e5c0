#pragma once
// The town the demo league lives in: its people, streets, cities and businesses.

#include <string>

#include "league/league_random.h"

namespace vevuz1 {

struct CityZip {
  std::string city;  // "SPRINGFIELD, IL"
  std::string zip;
};

struct PersonName {
  std::string last;
  std::string first;
};

PersonName ChildName(LeagueRandom& random);
PersonName AdultName(LeagueRandom& random);
std::string AdultFirstName(LeagueRandom& random);

// "LAST, FIRST" as the office types it: mostly with a blank after the comma, now and then
// without, and a few without a comma at all. Cut to 25 characters.
std::string StoredName(const PersonName& name, LeagueRandom& random);
// "FIRST LAST", for attention lines.
std::string PlainName(const PersonName& name);

// "123 ELM ST"; a few rural addresses carry no house number.
std::string StreetAddress(LeagueRandom& random);
CityZip HomeCity(LeagueRandom& random);
// A local number "555-1234".
std::string LocalPhone(LeagueRandom& random);

std::string SchoolName(LeagueRandom& random);
std::string InsuranceCarrier(LeagueRandom& random);
std::string JobTitle(LeagueRandom& random);
// Business number `index`: the first ones from the list of the town's shops, then made-up
// trades of the town's families, so any number of sponsors gets a plausible name.
std::string BusinessName(int index, LeagueRandom& random);

}  // namespace vevuz1
