/*
 * Fills in a stored record by overwriting fields in a full-length blank one. The typed setters
 * pass their field number through Field, which checks the range and the storage kind, then encode
 * the value and hand the bytes to Put. They can run in any order, and a later call for a field
 * replaces the earlier value.
 */
#include "league/record_builder.h"

#include <cstdint>
#include <stdexcept>

#include "data/field_numbers.h"
#include "data/record_codec.h"

namespace vevuz1 {

// Only a reference to the dictionary is kept, so it must outlive the builder.
RecordBuilder::RecordBuilder(const FileDictionary& dictionary, int file)
    : dictionary_(dictionary), file_(file), bytes_(EncodeRecord(dictionary, {})) {}

// A value of the wrong kind is a mistake in the generator, not in any input.
const FieldDef& RecordBuilder::Field(int field, Storage storage) const {
  if (field < 0 || field > dictionary_.lastField) {
    throw std::logic_error("no field " + std::to_string(field) + " in this record");
  }
  const FieldDef& def = dictionary_.fields[static_cast<std::size_t>(field)];
  if (StorageOf(def.type) != storage) {
    throw std::logic_error("field " + std::to_string(field) + " (" + def.name +
                           ") is not stored that way");
  }
  return def;
}

// The encoded bytes must be exactly as long as the field: replace then swaps equal lengths, and
// the offsets of later fields still hold.
void RecordBuilder::Put(int field, const std::string& stored) {
  bytes_.replace(static_cast<std::size_t>(dictionary_.offsets[static_cast<std::size_t>(field)]),
                 stored.size(), stored);
}

void RecordBuilder::Text(int field, std::string_view text) {
  const FieldDef& def = Field(field, Storage::kText);
  const auto width = static_cast<std::size_t>(def.width);
  std::string stored(text.substr(0, width));
  // In a field 5 wide, "42" becomes "   42" here, or "42   " through the resize below.
  if (IsRightAligned(file_, field)) stored.insert(0, width - stored.size(), ' ');
  stored.resize(width, ' ');
  Put(field, stored);
}

void RecordBuilder::TextNamed(std::string_view name, std::string_view text) {
  const int field = FieldNumber(dictionary_, name);
  if (field < 0) return;
  // A field that is found but not stored as text is left out as well, where Text would throw.
  if (StorageOf(dictionary_.fields[static_cast<std::size_t>(field)].type) == Storage::kText) {
    Text(field, text);
  }
}

void RecordBuilder::Date(int field, int year, int month, int day) {
  Field(field, Storage::kDate);
  Put(field, EncodeDate(RecordDate{year, month, day}));
}

void RecordBuilder::Double(int field, double value) {
  Field(field, Storage::kDouble);
  Put(field, EncodeDouble(value));
}

void RecordBuilder::Int(int field, int value) {
  Field(field, Storage::kInteger);
  // Checked before the cast, which would turn 40000 into -25536.
  if (value < INT16_MIN || value > INT16_MAX) {
    throw std::logic_error("field " + std::to_string(field) + " holds 16 bits only");
  }
  Put(field, EncodeInt16(static_cast<std::int16_t>(value)));
}

int FieldNumber(const FileDictionary& dictionary, std::string_view name) {
  for (int f = 0; f <= dictionary.lastField; ++f) {
    if (dictionary.fields[static_cast<std::size_t>(f)].name == name) return f;
  }
  return -1;
}

}  // namespace vevuz1
