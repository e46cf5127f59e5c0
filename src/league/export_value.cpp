/*
 * Writes one stored field as the text of its CSV cell, choosing the form by the field's storage. A
 * text comes back as a view of the stored bytes, while dates and numbers are decoded and written
 * into the caller's scratch buffer. The result is therefore valid only as long as both of these
 * are left alone. The overload that returns a string copies the view and frees its caller from
 * that rule.
 */
#include <charconv>

#include "league/csv_value.h"

namespace vevuz1 {
namespace {

// Writes a number with at least two digits and returns the place after it, so calls can be
// chained: 7 gives 07, 12 gives 12 and 200 gives 200. There is room for three digits after the
// optional zero, enough for any byte.
char* TwoDigits(char* at, int value) {
  if (value < 10) *at++ = '0';
  return std::to_chars(at, at + 3, value).ptr;
}

}  // namespace

std::string_view ExportValue(const FieldDef& field, std::string_view stored,
                             ExportScratch& scratch) {
  char* const begin = scratch.data();
  char* const end = begin + scratch.size();
  switch (StorageOf(field.type)) {
    case Storage::kText: {
      // Only blanks at the end go; leading blanks are part of the value and stay. A field of
      // nothing but blanks becomes an empty cell.
      std::size_t size = stored.size();
      while (size > 0 && stored[size - 1] == ' ') --size;
      return stored.substr(0, size);
    }
    case Storage::kDate: {
      const RecordDate date = DecodeDate(stored);
      // Only a date with every part zero counts as no date. One with a year but no month or day
      // goes on and is written as its numbers, so it is not lost.
      if (date == RecordDate{}) return {};
      // Month and day are bytes: up to three digits, at least two.
      char* at = std::to_chars(begin, end, date.year).ptr;
      *at++ = '-';
      at = TwoDigits(at, date.month);
      *at++ = '-';
      at = TwoDigits(at, date.day);
      return {begin, static_cast<std::size_t>(at - begin)};
    }
    // The output does not depend on the locale: the decimal sign is a point and there are no
    // thousands separators, so 1234.5 is written 1234.5. An exponent is used where that is
    // shorter, as in 1e+05 for 100000. The longest double takes 24 characters, which fits the 32
    // of the scratch buffer.
    case Storage::kDouble: {
      // Without a precision to_chars gives the shortest form that reads back exactly.
      const char* at = std::to_chars(begin, end, DecodeDouble(stored)).ptr;
      return {begin, static_cast<std::size_t>(at - begin)};
    }
    case Storage::kInteger: {
      const char* at = std::to_chars(begin, end, DecodeInt16(stored)).ptr;
      return {begin, static_cast<std::size_t>(at - begin)};
    }
  }
  // Reached only for a storage value that none of the cases names; the cell is then empty.
  return {};
}

// The copy is needed because the view may point into the local scratch buffer, which is gone when
// this function returns.
std::string ExportValue(const FieldDef& field, std::string_view stored) {
  ExportScratch scratch;
  return std::string(ExportValue(field, stored, scratch));
}

}  // namespace vevuz1
