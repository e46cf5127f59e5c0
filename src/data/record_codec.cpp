/*
 * Converts between field values and the fixed-length byte records of the data files. EncodeRecord
 * lays out a blank record, then writes each given value at its field's offset, using the small
 * encoders for integers, doubles and dates; the decoders reverse those for single fields. The
 * dictionary must be laid out first, since the offsets and record length come from it. A value
 * that does not suit its field throws std::invalid_argument, and no partial record is returned.
 */
#include "data/record_codec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vevuz1 {
namespace {

// Built byte by byte so that the files are the same on any host.
std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string out(static_cast<std::size_t>(bytes), '\0');
  for (int i = 0; i < bytes; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  return out;
}

// Every record read decodes its numbers: on a little-endian host the bytes are the value.
template <int kCount>
std::uint64_t FromLittleEndian(std::string_view bytes) {
  // Starting from zero keeps the bytes above kCount clear. The caller must supply at least kCount
  // bytes, as no length is checked.
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes.data(), kCount);
  } else {
    for (int i = kCount - 1; i >= 0; --i) {
      value = (value << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    }
  }
  return value;
}

[[noreturn]] void Reject(const FieldDef& def, int field, const std::string& why) {
  throw std::invalid_argument("field " + std::to_string(field) + " (" + def.name + ") " + why);
}

}  // namespace

std::string EncodeInt16(std::int16_t value) {
  return LittleEndian(static_cast<std::uint16_t>(value), 2);
}

std::string EncodeDouble(double value) {
  return LittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

std::string EncodeDate(const RecordDate& date) {
  // An empty date is three zero bytes. No stored date can collide with it, because the month is at
  // least 1.
  if (date == RecordDate{}) return std::string(3, '\0');
  if (date.year < 1900 || date.year > 1900 + 255 || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > 31) {
    throw std::invalid_argument("date " + std::to_string(date.year) + "-" +
                                std::to_string(date.month) + "-" + std::to_string(date.day) +
                                " cannot be stored");
  }
  // The year is kept as an offset from 1900 in one byte, hence the limit of 2155: 1995-7-4 becomes
  // 95, 7, 4.
  return {static_cast<char>(date.year - 1900), static_cast<char>(date.month),
          static_cast<char>(date.day)};
}

std::int16_t DecodeInt16(std::string_view bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(FromLittleEndian<2>(bytes)));
}

double DecodeDouble(std::string_view bytes) {
  return std::bit_cast<double>(FromLittleEndian<8>(bytes));
}

RecordDate DecodeDate(std::string_view bytes) {
  const auto byte = [&](std::size_t i) {
    // Going through uint8_t avoids sign extension where char is signed: byte 200 must give 2100,
    // not 1844.
    return static_cast<int>(static_cast<std::uint8_t>(bytes[i]));
  };
  if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0) return {};
  return {1900 + byte(0), byte(1), byte(2)};
}

std::string EncodeRecord(const FileDictionary& dictionary, const std::vector<FieldValue>& values) {
  std::string record(static_cast<std::size_t>(dictionary.recordLength), '\0');
  for (int f = 0; f <= dictionary.lastField; ++f) {
    const FieldDef& def = dictionary.fields[static_cast<std::size_t>(f)];
    // Text fields start as spaces; the others keep their zero bytes, which decode as 0 or as an
    // empty date.
    if (StorageOf(def.type) == Storage::kText) {
      record.replace(static_cast<std::size_t>(dictionary.offsets[static_cast<std::size_t>(f)]),
                     static_cast<std::size_t>(def.width), static_cast<std::size_t>(def.width), ' ');
    }
  }

  // Values may come in any order, and a later one for the same field overwrites the earlier.
  for (const FieldValue& v : values) {
    if (v.field < 0 || v.field > dictionary.lastField) {
      throw std::invalid_argument("no field " + std::to_string(v.field) + " in a record of " +
                                  std::to_string(dictionary.lastField + 1) + " fields");
    }
    const FieldDef& def = dictionary.fields[static_cast<std::size_t>(v.field)];
    const Storage storage = StorageOf(def.type);
    const auto width = static_cast<std::size_t>(StoredWidth(def));
    std::string bytes;
    if (const auto* text = std::get_if<std::string>(&v.value)) {
      // Text is accepted for every field type and its characters are stored as raw bytes, cut or
      // padded to the stored width: "AB" in a text field of width 4 becomes "AB" and two spaces.
      bytes = text->substr(0, width);
      bytes.resize(width, storage == Storage::kText ? ' ' : '\0');
    } else if (const auto* whole = std::get_if<long long>(&v.value)) {
      if (storage == Storage::kDouble) {
        bytes = EncodeDouble(static_cast<double>(*whole));
      } else if (storage == Storage::kInteger) {
        if (*whole < INT16_MIN || *whole > INT16_MAX) Reject(def, v.field, "holds 16 bits only");
        bytes = EncodeInt16(static_cast<std::int16_t>(*whole));
      } else {
        Reject(def, v.field, "is not a number field");
      }
    } else if (const auto* real = std::get_if<double>(&v.value)) {
      if (storage == Storage::kDouble) {
        bytes = EncodeDouble(*real);
      } else if (storage == Storage::kInteger) {
        // This must precede the cast, which is undefined outside the range. NaN is refused too, as
        // it never equals its own truncation.
        if (*real != std::trunc(*real) || *real < INT16_MIN || *real > INT16_MAX) {
          Reject(def, v.field, "holds 16-bit whole numbers only");
        }
        bytes = EncodeInt16(static_cast<std::int16_t>(*real));
      } else {
        Reject(def, v.field, "is not a number field");
      }
    } else {
      if (storage != Storage::kDate) Reject(def, v.field, "is not a date field");
      bytes = EncodeDate(std::get<RecordDate>(v.value));
    }
    // By now bytes is exactly width long, so the replacement neither shifts later fields nor
    // changes the record length.
    record.replace(static_cast<std::size_t>(dictionary.offsets[static_cast<std::size_t>(v.field)]),
                   width, bytes);
  }
  return record;
}

}  // namespace vevuz1
