#include <cstdio>

#include "league/csv_problem.h"
#include "league/csv_value.h"

namespace vevuz1 {
namespace {

std::string CharacterName(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

ImportedValue Text(const FieldDef& field, std::string_view cell, bool truncate, Cp437Iconv& iconv) {
  // Trailing blanks are what the stored form pads with anyway.
  const std::size_t end = cell.find_last_not_of(' ');
  const std::string_view text = cell.substr(0, end == std::string_view::npos ? 0 : end + 1);
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    return {"", QuoteValue(cell) + " holds a line break, and a field is one line of text", ""};
  }
  char32_t missing = 0;
  std::optional<std::string> bytes = iconv.FromUtf8(text, &missing);
  if (!bytes) {
    std::string why = QuoteValue(cell) + " holds " + CharacterName(missing) +
                      ", which code page 437 does not have";
    // Decomposed accents (e and a combining acute) come from some systems' copy and paste.
    if (missing >= 0x300 && missing <= 0x36F) {
      why += " (a combining accent: write the accented letter as one character)";
    }
    return {"", why, ""};
  }
  const auto width = static_cast<std::size_t>(field.width);
  std::string warning;
  if (bytes->size() > width) {
    if (!truncate) {
      return {"",
              QuoteValue(cell) + " is " + std::to_string(bytes->size()) +
                  " characters, wider than the field's " + std::to_string(width) +
                  " (shorten it, or import with --truncate)",
              ""};
    }
    bytes->resize(width);
    warning = QuoteValue(cell) + " cut to the field's " + std::to_string(width) +
              " characters: " + QuoteValue(iconv.ToUtf8(*bytes));
  }
  bytes->resize(width, ' ');
  return {std::move(*bytes), "", warning};
}

ImportedValue Date(std::string_view cell) {
  const ParsedDate parsed = ParseCsvDate(cell);
  if (!parsed.error.empty()) return {"", parsed.error, ""};
  // Not EncodeDate: a month or day of 0 is kept as the number it is.
  const RecordDate& d = parsed.date;
  if (d == RecordDate{}) return {std::string(3, '\0'), "", ""};
  return {std::string{static_cast<char>(d.year - 1900), static_cast<char>(d.month),
                      static_cast<char>(d.day)},
          "", ""};
}

}  // namespace

ImportedValue ImportValue(const FieldDef& field, std::string_view cell, bool truncate,
                          Cp437Iconv& iconv) {
  switch (StorageOf(field.type)) {
    case Storage::kText:
      return Text(field, cell, truncate, iconv);
    case Storage::kDate:
      return Date(cell);
    case Storage::kDouble: {
      const bool money = field.picture.find('$') != std::string::npos;
      const ParsedNumber parsed = ParseCsvNumber(cell, false, money);
      if (!parsed.error.empty()) return {"", parsed.error, ""};
      return {EncodeDouble(parsed.value), "", ""};
    }
    case Storage::kInteger: {
      const ParsedNumber parsed = ParseCsvNumber(cell, true, false);
      if (!parsed.error.empty()) return {"", parsed.error, ""};
      return {EncodeInt16(static_cast<std::int16_t>(parsed.value)), "", ""};
    }
  }
  return {"", "has a field type this program does not know", ""};
}

}  // namespace vevuz1
