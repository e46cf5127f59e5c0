#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "data/sort_orders.h"
#include "league/league_plan.h"
#include "platform/sort_fixed.h"

namespace vevuz1 {

std::vector<int> IndexKeyFields(const Dictionary& dictionary, int file) {
  // A file the operator may sort (PLAYER, ADULTS) is stored in its first order.
  std::vector<SortOrder> orders = SortOrdersOf(file);
  if (!orders.empty()) return std::move(orders.front().keyFields);
  switch (file) {
    case kCharter:
      return {0};
    case kSponsors:
      return {0, 10, 11, 12, 23, 4};  // name, league, team name, sign, category, zip
    default: {
      // The small files key on all their fields, in order.
      std::vector<int> fields;
      for (int f = 0; f <= dictionary.files[static_cast<std::size_t>(file)].lastField; ++f) {
        fields.push_back(f);
      }
      return fields;
    }
  }
}

namespace {

// The index of `count` records, recordAt(n) giving record n + 1.
template <typename RecordAt>
std::string BuildIndexOf(const FileDictionary& dictionary, const std::vector<int>& keyFields,
                         std::size_t count, const RecordAt& recordAt, const std::string& fileName) {
  const auto entryLength = static_cast<std::size_t>(dictionary.entryLength);
  std::size_t keyLength = 0;
  for (int f : keyFields) {
    keyLength += static_cast<std::size_t>(dictionary.fields[static_cast<std::size_t>(f)].width) + 1;
  }
  if (keyLength == 0 || keyLength - 1 + 2 != entryLength) {
    throw std::runtime_error("the index key of " + fileName + " is " +
                             std::to_string(keyLength == 0 ? 0 : keyLength - 1) +
                             " characters, but its entry length " + std::to_string(entryLength) +
                             " holds " + std::to_string(entryLength - 2));
  }

  // The entries one after the other, each its key fields, blank-padded, then its record
  // number; sorted in place.
  std::string bytes(count * entryLength, ' ');
  for (std::size_t n = 0; n < count; ++n) {
    const std::string_view record = recordAt(n);
    char* entry = bytes.data() + n * entryLength;
    bool first = true;
    for (int f : keyFields) {
      if (!first) *entry++ = ':';
      first = false;
      const auto field = static_cast<std::size_t>(f);
      const auto width = static_cast<std::size_t>(dictionary.fields[field].width);
      const std::string_view text = record.substr(
          std::min(record.size(), static_cast<std::size_t>(dictionary.offsets[field])), width);
      std::memcpy(entry, text.data(), text.size());
      entry += width;
    }
    const auto number = static_cast<std::uint16_t>(n + 1);
    *entry++ = static_cast<char>(number & 0xFF);
    *entry = static_cast<char>(number >> 8);
  }
  // Byte order, unsigned, the record number included: as the program sorts its indexes.
  SortFixed(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()),
            static_cast<long>(entryLength), 1, static_cast<long>(entryLength),
            static_cast<long>(count));
  return bytes;
}

}  // namespace

std::string BuildIndex(const FileDictionary& dictionary, const std::vector<int>& keyFields,
                       const Records& records, const std::string& fileName) {
  return BuildIndexOf(
      dictionary, keyFields, records.size(),
      [&](std::size_t n) { return std::string_view(records[n]); }, fileName);
}

std::string BuildIndex(const FileDictionary& dictionary, const std::vector<int>& keyFields,
                       std::string_view data, const std::string& fileName) {
  const auto length = static_cast<std::size_t>(dictionary.recordLength);
  return BuildIndexOf(
      dictionary, keyFields, length == 0 ? 0 : data.size() / length,
      [&](std::size_t n) { return data.substr(n * length, length); }, fileName);
}

}  // namespace vevuz1
