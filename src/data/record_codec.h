#pragma once
// The byte conventions of a data-file record, shared by the record reader and by whatever
// writes league data (the league generator, the tests): text blank-padded to its width,
// dates as three bytes (year - 1900, month, day; all zero for no date), doubles as 8-byte
// little-endian IEEE, every other type as a 2-byte little-endian signed integer.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/dictionary.h"

namespace vevuz1 {

// A stored date; all three zero means no date.
struct RecordDate {
  int year = 0;  // in full: 1987
  int month = 0;
  int day = 0;
  bool operator==(const RecordDate&) const = default;
};

// One field's value for EncodeRecord, as the field's type takes it:
//   text for a text field; for any other field the raw stored bytes (zero-padded), so a
//   test can write bytes no encoder would;
//   a whole number for an integer field (it must fit 16 bits) or a floating one;
//   a double for a floating field (or an integer field when it is a whole number);
//   a RecordDate for a date field.
struct FieldValue {
  int field = 0;
  std::variant<std::string, long long, double, RecordDate> value;
};

// A whole record: every field not in `values` is blank text, zero or no date. Throws
// std::invalid_argument for a field number outside the dictionary or a value its field
// cannot hold.
std::string EncodeRecord(const FileDictionary& dictionary, const std::vector<FieldValue>& values);

// Encoders and decoders of the stored forms; `bytes` is at least the stored width.
std::string EncodeInt16(std::int16_t value);
std::string EncodeDouble(double value);
std::string EncodeDate(const RecordDate& date);
std::int16_t DecodeInt16(std::string_view bytes);
double DecodeDouble(std::string_view bytes);
RecordDate DecodeDate(std::string_view bytes);

}  // namespace vevuz1
