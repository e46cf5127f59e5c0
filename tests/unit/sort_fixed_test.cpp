/*
 * Checks SortFixed, which sorts a table of fixed-length elements in place by a key lying within
 * each element. The parameterized test builds random elements, sorts them with SortFixed in a
 * FarArray and with std::sort in a vector, then compares first the keys and then the whole
 * elements. Separate tests cover tables too small to sort, the unsigned order of bytes, and
 * arguments that must be refused with the block untouched.
 */
#include "platform/sort_fixed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

using Element = std::vector<std::uint8_t>;

// Copies out the first count elements and ignores what follows them. The block must hold at least
// count * length bytes, since nothing is checked here.
std::vector<Element> Split(std::span<const std::uint8_t> block, std::size_t length,
                           std::size_t count) {
  std::vector<Element> elements;
  for (std::size_t i = 0; i < count; ++i) {
    elements.emplace_back(block.begin() + i * length, block.begin() + (i + 1) * length);
  }
  return elements;
}

struct SortCase {
  const char* name;
  long count;
  long length;
  // The key's first and last byte, counted from 1 and both included: 5 to 9 is a key of five bytes
  // at offset 4.
  long first;
  long last;
  int alphabet;  // distinct values per key byte: small means many equal keys
  // The order in which the elements are handed to SortFixed, judged by their keys alone.
  enum Order { kRandom, kSorted, kReversed } order;
};

class SortFixedTest : public ::testing::TestWithParam<SortCase> {};

// The sorted table must hold the same elements, with the keys in the order std::sort
// gives them; equal keys may come in any order.
TEST_P(SortFixedTest, OrdersKeysAsStdSortDoes) {
  const SortCase& c = GetParam();
  const auto length = static_cast<std::size_t>(c.length);
  const auto count = static_cast<std::size_t>(c.count);
  const auto keyStart = static_cast<std::size_t>(c.first - 1);
  const auto keyLength = static_cast<std::size_t>(c.last - c.first + 1);
  auto keyLess = [&](const Element& a, const Element& b) {
    return std::memcmp(a.data() + keyStart, b.data() + keyStart, keyLength) < 0;
  };

  // Seeding from the case gives the same elements on every run, so a failure can be repeated.
  std::mt19937 random(static_cast<unsigned>(c.count * 31 + c.length));
  std::vector<Element> elements(count, Element(length));
  for (Element& e : elements) {
    for (std::size_t b = 0; b < length; ++b) {
      // Key bytes from the top of the byte range too, so a signed comparison would show.
      const bool key = b >= keyStart && b < keyStart + keyLength;
      // An alphabet of 2 gives the key bytes 250 and 249. With 256 the difference can pass below
      // zero and wraps in the cast, 250 - 255 becoming 251, so every byte value can occur.
      e[b] = key ? static_cast<std::uint8_t>(250 - random() % c.alphabet)
                 : static_cast<std::uint8_t>(random());
    }
  }
  if (c.order == SortCase::kSorted) std::stable_sort(elements.begin(), elements.end(), keyLess);
  if (c.order == SortCase::kReversed) {
    std::stable_sort(elements.begin(), elements.end(), keyLess);
    std::reverse(elements.begin(), elements.end());
  }

  FarArray array(count * length + 7);  // a block larger than the table
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(array.data() + i * length, elements[i].data(), length);
  }
  // Guard bytes behind the table, checked at the end, show a write past the last element.
  std::memset(array.data() + count * length, 0xEE, 7);

  SortFixed(array, c.length, c.first, c.last, c.count);

  std::vector<Element> sorted = Split(array.bytes(), length, count);
  std::vector<Element> expected = elements;
  std::sort(expected.begin(), expected.end(), keyLess);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(std::memcmp(sorted[i].data() + keyStart, expected[i].data() + keyStart, keyLength), 0)
        << "element " << i + 1;
  }
  // Sorting both lists by all their bytes removes the free order among equal keys. They then match
  // only if each element is there as often as before, with its bytes outside the key still
  // attached.
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected) << "the elements themselves must survive whole";
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(array.data()[count * length + i], 0xEE);
}

// After the name come count, length, first, last, alphabet and order. ReversedWithDuplicates has
// four key bytes of three values, at most 81 different keys among 4000 elements. The name becomes
// part of the test's name, so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tables, SortFixedTest,
    ::testing::Values(SortCase{"Two", 2, 8, 1, 8, 256, SortCase::kRandom},
                      SortCase{"Three", 3, 8, 1, 8, 3, SortCase::kRandom},
                      SortCase{"RandomWholeElement", 1000, 12, 1, 12, 256, SortCase::kRandom},
                      SortCase{"ManyDuplicates", 2000, 6, 1, 6, 2, SortCase::kRandom},
                      SortCase{"AllEqualKeys", 3000, 5, 2, 3, 1, SortCase::kRandom},
                      SortCase{"KeyNarrowerThanElement", 777, 32, 5, 9, 4, SortCase::kRandom},
                      SortCase{"KeyIsLastColumn", 500, 10, 10, 10, 7, SortCase::kRandom},
                      SortCase{"AlreadySorted", 5000, 8, 1, 4, 50, SortCase::kSorted},
                      SortCase{"Reversed", 5000, 8, 1, 4, 50, SortCase::kReversed},
                      SortCase{"ReversedWithDuplicates", 4000, 4, 1, 4, 3, SortCase::kReversed}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// With a count of 1 and a length of 1, the bytes behind the element are out of order too and must
// stay so.
TEST(SortFixedEdgeTest, FewerThanTwoElementsLeaveTheBlockAlone) {
  std::vector<std::uint8_t> block = {9, 8, 7, 6};
  SortFixed(block, 1, 1, 1, 0);
  SortFixed(block, 1, 1, 1, 1);
  SortFixed(block, 4, 1, 4, 1);
  EXPECT_EQ(block, (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

TEST(SortFixedEdgeTest, CompareBytesUnsigned) {
  // Read as signed, 0x80 and 0xFF would be negative and come before 0x00.
  std::vector<std::uint8_t> block = {0x80, 0x7F, 0xFF, 0x00};
  SortFixed(block, 1, 1, 1, 4);
  EXPECT_EQ(block, (std::vector<std::uint8_t>{0x00, 0x7F, 0x80, 0xFF}));
}

TEST(SortFixedEdgeTest, BadArgumentsThrowBeforeAnythingMoves) {
  struct Case {
    long length, first, last, count;
  };
  // The rest are a length of zero, a first column below 1, a last column past the element, a last
  // before the first, and a count that times 4 is 2^64, which wraps to 0 in 64 bits and would slip
  // through a check on the plain product.
  const std::vector<Case> cases = {
      {4, 1, 4, 3},  // three elements of 4 bytes in an 8-byte block
      {0, 1, 1, 2}, {4, 0, 4, 2}, {4, 1, 5, 2}, {4, 3, 2, 2}, {4, 1, 4, 1L << 62},
  };
  for (const Case& c : cases) {
    // Starts in descending order, so that a sort which moved elements before throwing would show.
    std::vector<std::uint8_t> block = {4, 3, 2, 1, 0, 0, 0, 0};
    const std::vector<std::uint8_t> before = block;
    try {
      SortFixed(block, c.length, c.first, c.last, c.count);
      ADD_FAILURE() << "no error for length " << c.length << " columns " << c.first << "-" << c.last
                    << " count " << c.count;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(block, before);
  }
}

}  // namespace
}  // namespace vevuz1
