#pragma once
// What the adult reports read from the ADULTS record just read: its fields by number, as
// the full-width texts they are stored in, and the years in their number picture.

#include <string>
#include <string_view>

namespace vevuz1 {

struct Program;

// ADULTS field numbers.
enum AdultField : int {
  kAdultName = 0,  // "LAST, FIRST"
  kAdultStreet = 1,
  kAdultCity = 2,  // city and state
  kAdultZip = 3,
  kAdultStatus = 4,
  kAdultPhone = 5,
  kAdultPhone2 = 6,
  kAdultJob = 7,
  kAdultLeague = 8,
  kAdultTeam = 9,
  kAdultPosition = 10,
  kAdultCertify = 11,
  kAdultYears = 12,
  kAdultNote1 = 13,
  kAdultNote2 = 14,
  kAdultNote3 = 15,
  kAdultExtra1 = 16,
  kAdultExtra2 = 17,
};

// The field's stored text, trailing blanks kept, so that what follows it on the line starts
// where it always does. A league dictionary that leaves the field out gives "".
std::string_view AdultText(const Program& p, int field);

// The years as the field's number picture renders them; "" when the dictionary has no years.
std::string AdultYears(const Program& p);

}  // namespace vevuz1
