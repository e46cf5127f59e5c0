#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "league/league_plan.h"

namespace vevuz1 {

std::vector<int> IndexKeyFields(const Dictionary& dictionary, int file) {
  switch (file) {
    case kCharter:
      return {0};
    case kAdults:
      return {4, 0, 10, 8, 9, 5};  // status, name, position, league, team name, phone
    case kPlayer:
      return {18, 0, 21, 22, 6};  // status, name, league, team name, age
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

  std::vector<std::string> entries;
  entries.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    const std::string_view record = recordAt(n);
    std::string entry;
    entry.reserve(entryLength);
    for (int f : keyFields) {
      if (!entry.empty()) entry += ':';
      const auto field = static_cast<std::size_t>(f);
      const auto width = static_cast<std::size_t>(dictionary.fields[field].width);
      std::string text(record.substr(static_cast<std::size_t>(dictionary.offsets[field]), width));
      text.resize(width, ' ');
      entry += text;
    }
    const auto number = static_cast<std::uint16_t>(n + 1);
    entry += static_cast<char>(number & 0xFF);
    entry += static_cast<char>(number >> 8);
    entries.push_back(std::move(entry));
  }
  // Byte order, unsigned, the record number included: as the program sorts its indexes.
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return std::memcmp(a.data(), b.data(), a.size()) < 0;
  });
  std::string bytes;
  bytes.reserve(entries.size() * entryLength);
  for (const std::string& entry : entries) bytes += entry;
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
