#pragma once
// What the adult reports read from the ADULTS record just read: its fields by number, as
// the full-width texts they are stored in, and the years in their number picture.

#include <string>
#include <string_view>

#include "data/field_numbers.h"

namespace vevuz1 {

struct ReportState;

// The field's stored text, trailing blanks kept, so that what follows it on the line starts
// where it always does. A league dictionary that leaves the field out gives "".
std::string_view AdultText(const ReportState& p, int field);

// The years as the field's number picture renders them; "" when the dictionary has no years.
std::string AdultYears(const ReportState& p);

}  // namespace vevuz1
