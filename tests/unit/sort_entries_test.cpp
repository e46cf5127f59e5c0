// The whole-entry sort against the standard library's sort of the same entries as byte
// strings, on the shapes that take its different ways: short runs, runs sorted by their
// words, radix passes, shared starts of every length, entries alike, bytes above 127 and
// lengths that are no multiple of eight.

#include "platform/sort_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vevuz1 {
namespace {

struct Case {
  const char* what;
  std::size_t length;
  std::size_t count;
  // Bytes at the start of every entry that are the same in all of them.
  std::size_t sharedStart;
  // How many different values each other byte takes (2: much alike; 256: anything).
  int values;
};

// Entries as byte strings: std::string orders its characters as unsigned bytes.
std::vector<std::string> MakeEntries(const Case& c, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::string> entries;
  for (std::size_t n = 0; n < c.count; ++n) {
    std::string entry;
    for (std::size_t i = 0; i < c.length; ++i) {
      if (i < c.sharedStart) {
        entry += static_cast<char>(0xC0 + i % 7);
      } else {
        entry += static_cast<char>(0x7E + static_cast<int>(random() % c.values));
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> Sorted(const std::vector<std::string>& entries, std::size_t length) {
  std::vector<std::uint8_t> table;
  for (const std::string& e : entries) table.insert(table.end(), e.begin(), e.end());
  SortEntries(table.data(), length, entries.size());
  std::vector<std::string> out;
  for (std::size_t n = 0; n < entries.size(); ++n) {
    out.emplace_back(reinterpret_cast<const char*>(table.data()) + n * length, length);
  }
  return out;
}

TEST(SortEntriesTest, GivesTheByteOrderOfTheWholeEntries) {
  const Case cases[] = {
      {"nothing to sort", 8, 0, 0, 256},
      {"one entry", 5, 1, 0, 256},
      {"a short run", 13, 9, 0, 256},
      {"a run sorted on its words", 52, 200, 0, 256},
      {"radix passes", 52, 5000, 0, 256},
      {"much alike: runs within runs", 52, 5000, 0, 2},
      {"a shared start of one word", 52, 3000, 8, 3},
      {"a shared start past two words", 52, 3000, 21, 4},
      {"all alike but the last bytes", 40, 4000, 38, 256},
      {"entries all alike", 24, 1000, 24, 256},
      {"shorter than a word", 3, 3000, 0, 5},
      {"one byte", 1, 2000, 0, 256},
      {"no multiple of eight", 19, 4000, 4, 3},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed : {1u, 2u}) {
      std::vector<std::string> entries = MakeEntries(c, seed);
      std::vector<std::string> expected = entries;
      std::sort(expected.begin(), expected.end());
      EXPECT_TRUE(Sorted(entries, c.length) == expected) << c.what << ", seed " << seed;
      // Already in order, and in the reverse order.
      EXPECT_TRUE(Sorted(expected, c.length) == expected) << c.what << ", sorted";
      std::reverse(entries.begin(), entries.end());
      std::sort(entries.rbegin(), entries.rend());
      EXPECT_TRUE(Sorted(entries, c.length) == expected) << c.what << ", reversed";
    }
  }
}

}  // namespace
}  // namespace vevuz1
