#include "output/format_text.h"
#include "platform/text_services.h"

namespace vevuz1 {

std::string FormatDateField(std::string_view date3) {
  auto byteAt = [date3](std::size_t i) {
    return i < date3.size() ? static_cast<int>(static_cast<unsigned char>(date3[i])) : 0;
  };
  const int year = byteAt(0);
  const int month = byteAt(1);
  const int day = byteAt(2);
  if (year == 0 && month == 0 && day == 0) return "MO/DY/YR";
  // Years from 2000 on are stored as 100 and up; FormatDate keeps the last two digits.
  return FormatDate(month, day, year);
}

}  // namespace vevuz1
