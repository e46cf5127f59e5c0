#pragma once
// What the player reports read from the PLAYER record just read: its fields by number, as
// the full-width texts they are stored in, the money fields in their number pictures, the
// dot-filled columns and the birthday.

#include <string>
#include <string_view>

#include "data/field_numbers.h"

namespace vevuz1 {

struct ReportState;

// The field's stored text, trailing blanks kept, so that what follows it on the line starts
// where it always does. A league dictionary that leaves the field out gives "".
std::string_view PlayerText(const ReportState& p, int field);

// The text with its trailing blanks turned into dots, as wide as the field.
std::string PlayerDotted(const ReportState& p, int field);

// A money field's value as stored, 0 when the dictionary has no such field.
double PlayerAmount(const ReportState& p, int field);

// A money field in its own number picture.
std::string PlayerMoney(const ReportState& p, int field);

// The birth date as MM/DD/YY, or "MO/DY/YR" when there is none.
std::string PlayerBirthday(const ReportState& p);

// Whether the player has a birth date at all.
bool HasBirthDate(const ReportState& p);

}  // namespace vevuz1
