/*
 * Draws the people, addresses, phone numbers and businesses that fill the demo records. Word lists
 * sit in static tables, built on first use and handed out by reference, and the public functions
 * pick from them with the caller's random source. A person is drawn once as a last and first name;
 * StoredName and PlainName then turn that pair into text, so one person can appear in both forms.
 * Nothing here remembers what was drawn, so names can repeat.
 */
#include "league/names.h"

#include <cstdio>
#include <vector>

namespace vevuz1 {

namespace {

using Words = std::vector<std::string>;

// Shared by children, adults and made-up businesses. Beside plain names it holds some with a
// blank, an apostrophe or a dot (VAN HORN, O'CONNOR, ST. JOHN) and very short ones (LI, NG); keep
// some of each when editing, or the demo records lose those shapes.
const Words& LastNames() {
  static const Words names = {
      "SMITH",    "JOHNSON",   "WILLIAMS", "BROWN",     "JONES",    "MILLER",     "DAVIS",
      "GARCIA",   "WILSON",    "MARTINEZ", "ANDERSON",  "TAYLOR",   "THOMAS",     "MOORE",
      "MARTIN",   "JACKSON",   "THOMPSON", "WHITE",     "LOPEZ",    "LEE",        "HARRIS",
      "CLARK",    "LEWIS",     "ROBINSON", "WALKER",    "HALL",     "YOUNG",      "ALLEN",
      "WRIGHT",   "KING",      "SCOTT",    "GREEN",     "BAKER",    "ADAMS",      "NELSON",
      "HILL",     "CAMPBELL",  "MITCHELL", "ROBERTS",   "CARTER",   "PHILLIPS",   "EVANS",
      "TURNER",   "PARKER",    "COLLINS",  "EDWARDS",   "STEWART",  "MORRIS",     "MURPHY",
      "COOK",     "ROGERS",    "MORGAN",   "PETERSON",  "COOPER",   "REED",       "BAILEY",
      "BELL",     "KELLY",     "HOWARD",   "WARD",      "COX",      "RICHARDSON", "WOOD",
      "WATSON",   "BROOKS",    "BENNETT",  "GRAY",      "HUGHES",   "PRICE",      "MYERS",
      "LONG",     "FOSTER",    "SANDERS",  "ROSS",      "POWELL",   "SULLIVAN",   "RUSSELL",
      "JENKINS",  "PERRY",     "BUTLER",   "BARNES",    "FISHER",   "HENDERSON",  "COLEMAN",
      "SIMMONS",  "PATTERSON", "JORDAN",   "REYNOLDS",  "HAMILTON", "GRAHAM",     "WALLACE",
      "O'BRIEN",  "MCDONALD",  "KOWALSKI", "SCHNEIDER", "VAN HORN", "DE LA CRUZ", "ST. JOHN",
      "O'CONNOR", "NGUYEN",    "RIVERA",   "HERNANDEZ", "GONZALEZ", "SCHMIDT",    "WAGNER",
      "BECKER",   "HOFFMAN",   "KRUEGER",  "LINDQUIST", "OLSEN",    "DUBOIS",     "ROMANO",
      "NOVAK",    "PETROVIC",  "LI",       "KIM",       "PATEL",    "NG",         "BUCHANAN",
  };
  return names;
}

// Hyphenated names long enough to fill, or overflow, the 25 characters of a name field.
const Words& LongLastNames() {
  // These have 17 to 21 characters, so the limit is reached only once StoredName adds a separator
  // and the first name: 17 and ", " leave room for six letters.
  static const Words names = {"ABERNATHY-WINTERS", "FITZGERALD-MONTGOMERY", "HARRINGTON-BLACKWELL",
                              "VANDERSCHAAF-OKONKWO"};
  return names;
}

const Words& ChildFirstNames() {
  static const Words names = {
      "MICHAEL", "CHRISTOPHER", "MATTHEW",  "JOSHUA",    "DAVID",   "DANIEL",  "JAMES",
      "ROBERT",  "JOHN",        "JOSEPH",   "ANDREW",    "RYAN",    "BRANDON", "JASON",
      "JUSTIN",  "WILLIAM",     "JONATHAN", "NICHOLAS",  "ANTHONY", "ERIC",    "ADAM",
      "KEVIN",   "STEVEN",      "THOMAS",   "TIMOTHY",   "KYLE",    "BRIAN",   "JACOB",
      "ZACHARY", "AARON",       "BENJAMIN", "PATRICK",   "SEAN",    "TYLER",   "TRAVIS",
      "CODY",    "DUSTIN",      "JEREMY",   "DEREK",     "COREY",   "JESSE",   "LUIS",
      "CARLOS",  "JOSE",        "MARCUS",   "ALEXANDER", "T.J.",    "BJ",      "JESSICA",
      "ASHLEY",  "AMANDA",      "SARAH",    "JENNIFER",  "EMILY",   "MEGAN",   "LAUREN",
      "RACHEL",  "NICOLE",      "KATIE",    "MARIA",     "BO",
  };
  return names;
}

const Words& AdultFirstNames() {
  static const Words names = {
      "MIKE",  "DAVE",  "JIM",   "BOB",    "JOHN",   "STEVE", "TOM",    "MARK",   "GARY",
      "RICK",  "LINDA", "SUSAN", "KAREN",  "DEBBIE", "PATTY", "CINDY",  "DONNA",  "BARB",
      "TERRY", "PAM",   "KATHY", "JOE",    "DAN",    "KEVIN", "BRIAN",  "JEFF",   "DOUG",
      "GREG",  "SCOTT", "LARRY", "DENISE", "LORI",   "JULIE", "BRENDA", "SHERRY", "AL",
      "ED",    "RON",   "TINA",  "CAROL",  "WAYNE",  "ROGER", "MARY",   "NANCY",  "FRANCISCO",
  };
  return names;
}

const Words& StreetNames() {
  static const Words names = {
      "ELM ST",          "OAK AVE",          "MAPLE DR",
      "MAIN ST",         "CHURCH ST",        "PARK AVE",
      "LINCOLN AVE",     "CEDAR LN",         "PINE ST",
      "WALNUT ST",       "CHESTNUT ST",      "HICKORY CT",
      "MILL RD",         "SCHOOL ST",        "RIVER RD",
      "LAKEVIEW DR",     "SUNSET BLVD",      "HIGHLAND AVE",
      "COUNTRY CLUB RD", "2ND ST",           "3RD ST",
      "5TH AVE",         "JEFFERSON ST",     "WASHINGTON BLVD",
      "MEADOWBROOK LN",  "PRAIRIE VIEW CIR", "OLD JACKSONVILLE RD",
  };
  return names;
}

const Words& RuralAddresses() {
  static const Words names = {"RR 2", "RURAL ROUTE 1", "OLD STATE RD", "FARM LANE 4", "MAPLE DR"};
  return names;
}

// City and zip are picked as a pair, so they agree. The order matters: HomeCity takes indexes 0 to
// 3 as the town itself, so a new village belongs after them.
const std::vector<CityZip>& Cities() {
  static const std::vector<CityZip> cities = {
      {"SPRINGFIELD, IL", "62704"}, {"SPRINGFIELD, IL", "62702"}, {"SPRINGFIELD, IL", "62703"},
      {"SPRINGFIELD, IL", "62711"}, {"CHATHAM, IL", "62629"},     {"ROCHESTER, IL", "62563"},
      {"SHERMAN, IL", "62684"},     {"RIVERTON, IL", "62561"},    {"PAWNEE, IL", "62558"},
  };
  return cities;
}

}  // namespace

PersonName ChildName(LeagueRandom& random) {
  PersonName name;
  // One name in about 33 comes from the long list. Either way one pick follows the percentage.
  name.last = random.Percent(3) ? random.Pick(LongLastNames()) : random.Pick(LastNames());
  name.first = random.Pick(ChildFirstNames());
  return name;
}

// AdultName draws through this too, so a first name drawn alone comes from the same list as a full
// name.
std::string AdultFirstName(LeagueRandom& random) {
  return random.Pick(AdultFirstNames());
}

PersonName AdultName(LeagueRandom& random) {
  PersonName name;
  name.last = random.Percent(2) ? random.Pick(LongLastNames()) : random.Pick(LastNames());
  name.first = AdultFirstName(random);
  return name;
}

// One roll chooses the separator: 0 to 85 gives "SMITH, MIKE", 86 to 95 gives "SMITH,MIKE" and 96
// to 99 gives "SMITH MIKE".
std::string StoredName(const PersonName& name, LeagueRandom& random) {
  const int style = random.Between(0, 99);
  std::string text;
  if (style < 86) {
    text = name.last + ", " + name.first;
  } else if (style < 96) {
    text = name.last + "," + name.first;
  } else {
    // Without a comma a last name of several words has no visible end, as in "VAN HORN MIKE".
    text = name.last + " " + name.first;
  }
  // The cut falls on the end of the first name: "FITZGERALD-MONTGOMERY, CHRISTOPHER" is stored as
  // "FITZGERALD-MONTGOMERY, CH". The PersonName itself stays whole.
  if (text.size() > 25) text.resize(25);
  return text;
}

// Not cut to any length, unlike StoredName.
std::string PlainName(const PersonName& name) {
  return name.first + " " + name.last;
}

std::string StreetAddress(LeagueRandom& random) {
  // Returned as it stands, so even "MAPLE DR", which is also in the street list, comes without a
  // number here.
  if (random.Percent(4)) return random.Pick(RuralAddresses());
  // The length is drawn first, so short house numbers are not crowded out by four-digit ones, as
  // they would be in a single draw from 1 to 9999. The first digit is never 0. With three digits,
  // draws of 4, 0 and 7 build 4, 40 and then 407.
  const int digits = random.Between(1, 4);
  int number = random.Between(1, 9);
  for (int i = 1; i < digits; ++i) number = number * 10 + random.Between(0, 9);
  return std::to_string(number) + " " + random.Pick(StreetNames());
}

CityZip HomeCity(LeagueRandom& random) {
  // Most of the league lives in town; the villages around it send the rest.
  const auto& cities = Cities();
  // The other 30 percent pick from the whole list, town included, so the town's real share is
  // above 70 percent.
  if (random.Percent(70)) return cities[static_cast<std::size_t>(random.Between(0, 3))];
  return random.Pick(cities);
}

std::string LocalPhone(LeagueRandom& random) {
  char text[16];
  // Padded to four digits: 42 becomes "555-0042". The text takes eight characters and its end
  // mark, well within the buffer.
  std::snprintf(text, sizeof text, "555-%04d", random.Between(0, 9999));
  return text;
}

std::string SchoolName(LeagueRandom& random) {
  // No entry is longer than eight characters; JEFFERSN and ROCHESTR drop a letter to stay within
  // that.
  static const Words schools = {"LINCOLN", "DOUGLAS",  "FRANKLIN", "WILSON",   "ST AGNES",
                                "GRANT",   "JEFFERSN", "CHATHAM",  "ROCHESTR", "HOME SCH"};
  return random.Pick(schools);
}

std::string InsuranceCarrier(LeagueRandom& random) {
  // NONE is an entry like the others: a caller gets it as text, not as a missing value.
  static const Words carriers = {"BLUE CROSS",      "STATE FARM", "COUNTRY COMPANIES",
                                 "HEALTH ALLIANCE", "AETNA",      "PERSONAL CARE",
                                 "MEDICAID",        "NONE",       ""};
  return random.Pick(carriers);
}

std::string JobTitle(LeagueRandom& random) {
  static const Words jobs = {
      "TEACHER",    "NURSE",    "ELECTRICIAN",  "ACCOUNTANT",        "STATE EMPLOYEE",
      "SALES",      "FARMER",   "ENGINEER",     "POLICE OFFICER",    "FIREFIGHTER",
      "HOMEMAKER",  "MECHANIC", "BANKER",       "ATTORNEY",          "CARPENTER",
      "PHARMACIST", "RETIRED",  "TRUCK DRIVER", "REAL ESTATE AGENT", "SELF EMPLOYED",
      "",
  };
  return random.Pick(jobs);
}

std::string BusinessName(int index, LeagueRandom& random) {
  static const Words shops = {
      "ACE HARDWARE",
      "FIRST NATIONAL BANK",
      "PIZZA PALACE",
      "BOB'S AUTO BODY",
      "COUNTRY KITCHEN",
      "MIDWEST INSURANCE AGENCY",
      "KNIGHTS OF COLUMBUS",
      "AMERICAN LEGION POST 32",
      "LINCOLN LAND REALTY",
      "SPRINGFIELD ELECTRIC",
      "DAIRY QUEEN",
      "HY-VEE FOOD STORE",
      "CAPITOL CITY PLUMBING",
      "DR. R. PATEL, D.D.S.",
      "ILLINI BANK",
      "CORNER TAP",
      "ROTARY CLUB",
      "SOUTHSIDE LUMBER CO.",
      "TRI-COUNTY FEED & SEED",
      "MAIN STREET DINER",
      "HOMETOWN PHARMACY",
      "PRAIRIE STATE TIRE",
      "LIONS CLUB",
      "VFW POST 755",
      "GOLDEN CORRAL",
      "BUNN-O-MATIC CORP.",
      "STATE FARM - J. HILL",
      "SUBWAY",
      "CHATHAM FAMILY DENTISTRY",
      "MIDTOWN MUSIC & VIDEO",
      "THE SPORTS SHOP",
      "MEMORIAL MEDICAL CENTER",
      "HOLIDAY INN EAST",
      "CARDINAL CLEANERS",
      "WALLACE FUNERAL HOME",
      "MCDONALD'S OF CHATHAM",
      "K & S CONSTRUCTION",
      "TOWN & COUNTRY BANK",
      "RIVERTON GRAIN ELEVATOR",
      "PAWNEE STATE BANK",
  };
  // The list has 40 shops, so indexes 0 to 39 return fixed names without a draw and 40 is the
  // first made-up one. index must not be negative. MakeSponsors passes its loop counter, so
  // reordering the list changes which team gets which shop.
  if (index < static_cast<int>(shops.size())) return shops[static_cast<std::size_t>(index)];
  static const Words trades = {
      "PLUMBING & HEATING", "AUTO REPAIR", "INSURANCE", "LAWN CARE", "ROOFING",    "CONSTRUCTION",
      "FAMILY DENTISTRY",   "ELECTRIC",    "REALTY",    "CATERING",  "LAW OFFICE", "BODY SHOP"};
  // Drawn in a statement of its own: inside one expression with the trade, the order of the two
  // draws would not be fixed.
  const std::string family = random.Pick(LastNames());
  return family + " " + random.Pick(trades);
}

}  // namespace vevuz1
