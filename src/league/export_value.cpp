#include <charconv>
#include <cstdio>

#include "league/csv_value.h"

namespace vevuz1 {

std::string ExportValue(const FieldDef& field, std::string_view stored) {
  switch (StorageOf(field.type)) {
    case Storage::kText: {
      const std::size_t end = stored.find_last_not_of(' ');
      return std::string(stored.substr(0, end == std::string_view::npos ? 0 : end + 1));
    }
    case Storage::kDate: {
      const RecordDate date = DecodeDate(stored);
      if (date == RecordDate{}) return "";
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
      return text;
    }
    case Storage::kDouble: {
      char text[32];
      // Without a precision to_chars gives the shortest form that reads back exactly.
      const auto result = std::to_chars(text, text + sizeof text, DecodeDouble(stored));
      return std::string(text, result.ptr);
    }
    case Storage::kInteger:
      return std::to_string(DecodeInt16(stored));
  }
  return "";
}

}  // namespace vevuz1
