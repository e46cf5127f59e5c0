#pragma once
// What the player reports read from the PLAYER record just read: its fields by number, as
// the full-width texts they are stored in, the money fields in their number pictures, the
// dot-filled columns and the birthday.

#include <string>
#include <string_view>

namespace vevuz1 {

struct Program;

// PLAYER field numbers.
enum PlayerField : int {
  kPlayerName = 0,  // "LAST, FIRST"
  kPlayerStreet = 1,
  kPlayerCity = 2,  // city and state
  kPlayerZip = 3,
  kPlayerPhone = 4,
  kPlayerBirthDate = 5,
  kPlayerAge = 6,
  kPlayerShirtSize = 7,
  kPlayerPantSize = 8,
  kPlayerShirtNumber = 9,
  kPlayerParent = 10,
  kPlayerInsurance = 11,
  kPlayerBirthCert = 12,
  kPlayerDuesPaid = 13,
  kPlayerYears = 14,
  kPlayerAllStar = 15,
  kPlayerThrows = 16,
  kPlayerBats = 17,
  kPlayerStatus = 18,
  kPlayerNote = 19,
  kPlayerSchool = 20,
  kPlayerLeague = 21,
  kPlayerTeam = 22,
  kPlayerPaidBy = 66,
  kPlayerFundRaiser = 67,
  kPlayerDuesOwed = 69,
};

// The field's stored text, trailing blanks kept, so that what follows it on the line starts
// where it always does. A league dictionary that leaves the field out gives "".
std::string_view PlayerText(const Program& p, int field);

// The text with its trailing blanks turned into dots, as wide as the field.
std::string PlayerDotted(const Program& p, int field);

// A money field's value as stored, 0 when the dictionary has no such field.
double PlayerAmount(const Program& p, int field);

// A money field in its own number picture.
std::string PlayerMoney(const Program& p, int field);

// The birth date as MM/DD/YY, or "MO/DY/YR" when there is none.
std::string PlayerBirthday(const Program& p);

// Whether the player has a birth date at all.
bool HasBirthDate(const Program& p);

}  // namespace vevuz1
