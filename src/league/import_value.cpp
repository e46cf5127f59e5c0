/*
 * Converts one CSV cell into the fixed-width bytes its field has in a record. SlotOf works out
 * once per field what the conversion depends on, and PutValue uses that slot to choose the text,
 * date or number form and writes straight into the caller's record. A problem comes back as text:
 * with an error nothing has been written, with a warning the value has. ImportValue does the same
 * for a single cell with a buffer of its own.
 */
#include <cstdio>
#include <cstring>

#include "league/csv_problem.h"
#include "league/csv_value.h"

namespace vevuz1 {
namespace {

std::string CharacterName(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// Writes no terminator and checks no bounds; the caller provides the room.
void Put(char* stored, std::string_view bytes) {
  std::memcpy(stored, bytes.data(), bytes.size());
}

// A text of no more than `width` bytes, padded with blanks on the right, or on the left
// when right-aligned.
void PutText(char* stored, std::string_view text, std::size_t width, bool rightAligned) {
  // Unsigned, so a text longer than the width would wrap to a huge pad; Text checks or cuts the
  // length before it calls.
  const std::size_t pad = width - text.size();
  if (rightAligned) {
    std::memset(stored, ' ', pad);
    Put(stored + pad, text);
  } else {
    Put(stored, text);
    std::memset(stored + text.size(), ' ', pad);
  }
}

ValueProblem Text(const FieldSlot& slot, std::string_view cell, bool truncate, Cp437Iconv& iconv,
                  char* stored) {
  const FieldDef& field = *slot.def;
  const auto width = static_cast<std::size_t>(field.width);
  // Trailing blanks are what the stored form pads with anyway; leading ones are what a
  // right-aligned text is aligned with.
  std::size_t begin = 0;
  // Only the blank is stripped, not tabs. "  12 " becomes "12" in a right-aligned field but "  12"
  // in another, and a cell of blanks becomes an all-blank field.
  std::size_t end = cell.size();
  while (end > 0 && cell[end - 1] == ' ') --end;
  if (slot.rightAligned) {
    while (begin < end && cell[begin] == ' ') ++begin;
  }
  const std::string_view text = cell.substr(begin, end - begin);
  // Most texts are printable ASCII, the same bytes in code page 437.
  bool plain = text.size() <= width;
  for (std::size_t i = 0; plain && i < text.size(); ++i) {
    // One comparison tests for 0x20 to 0x7E: '~' gives 0x5E and passes, 0x7F gives 0x5F and fails,
    // and a tab or a UTF-8 lead byte wraps or lands above the bound.
    plain = static_cast<unsigned char>(text[i] - 0x20) < 0x5F;
  }
  if (plain) {
    PutText(stored, text, width, slot.rightAligned);
    return {};
  }

  // Tested before the conversion so that a line break gets a message of its own.
  if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos) {
    return {QuoteValue(cell) + " holds a line break, and a field is one line of text", ""};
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
    return {why, ""};
  }
  std::string warning;
  // Measured after conversion, because an accented letter is two bytes in UTF-8 and one in code
  // page 437: ten letters with one accent are 11 bytes in the cell, yet fit a width of 10.
  if (bytes->size() > width) {
    if (!truncate) {
      return {QuoteValue(cell) + " is " + std::to_string(bytes->size()) +
                  " characters, wider than the field's " + std::to_string(width) +
                  " (shorten it, or import with --truncate)",
              ""};
    }
    // One byte is one character here, so the cut cannot split a character as it could in UTF-8.
    bytes->resize(width);
    warning = QuoteValue(cell) + " cut to the field's " + std::to_string(width) +
              " characters: " + QuoteValue(iconv.ToUtf8(*bytes));
  }
  PutText(stored, *bytes, width, slot.rightAligned);
  return {"", warning};
}

ValueProblem Date(std::string_view cell, char* stored) {
  const ParsedDate parsed = ParseCsvDate(cell);
  if (!parsed.error.empty()) return {parsed.error, ""};
  // Not EncodeDate: a month or day of 0 is kept as the number it is.
  const RecordDate& d = parsed.date;
  const bool none = d == RecordDate{};
  // The year is stored as an offset, 87 for 1987 and 105 for 2005; the empty date takes 0 instead
  // of the subtraction.
  stored[0] = static_cast<char>(none ? 0 : d.year - 1900);
  stored[1] = static_cast<char>(d.month);
  stored[2] = static_cast<char>(d.day);
  return {};
}

}  // namespace

// The slot keeps a pointer to the field, so the dictionary must outlive it. The money flag is set
// only for doubles whose picture has a '$', and right alignment only for texts.
FieldSlot SlotOf(const FieldDef& field, bool rightAligned) {
  const Storage storage = StorageOf(field.type);
  return {&field, storage,
          storage == Storage::kDouble && field.picture.find('$') != std::string::npos,
          storage == Storage::kText && rightAligned};
}

ValueProblem PutValue(const FieldSlot& slot, std::string_view cell, bool truncate,
                      Cp437Iconv& iconv, char* stored) {
  switch (slot.storage) {
    case Storage::kText:
      return Text(slot, cell, truncate, iconv, stored);
    case Storage::kDate:
      return Date(cell, stored);
    case Storage::kDouble: {
      const ParsedNumber parsed = ParseCsvNumber(cell, false, slot.money);
      if (!parsed.error.empty()) return {parsed.error, ""};
      Put(stored, EncodeDouble(parsed.value));
      return {};
    }
    case Storage::kInteger: {
      const ParsedNumber parsed = ParseCsvNumber(cell, true, false);
      if (!parsed.error.empty()) return {parsed.error, ""};
      Put(stored, EncodeInt16(static_cast<std::int16_t>(parsed.value)));
      return {};
    }
  }
  // Reached only by a storage value outside the four cases, as each of them returns.
  return {"has a field type this program does not know", ""};
}

ImportedValue ImportValue(const FieldDef& field, std::string_view cell, bool truncate,
                          Cp437Iconv& iconv) {
  std::string stored(static_cast<std::size_t>(StoredWidth(field)), '\0');
  ValueProblem problem = PutValue(SlotOf(field), cell, truncate, iconv, stored.data());
  // An error hands back no bytes, so the zeros of the buffer cannot be taken for a value.
  if (!problem.error.empty()) stored.clear();
  return {std::move(stored), std::move(problem.error), std::move(problem.warning)};
}

}  // namespace vevuz1
