/*
 * Checks a raw byte block that is used as a table of fixed-size elements numbered from 1. Table
 * fills a block with recognisable texts, the tests read, write, delete or insert elements, and the
 * bytes are then compared as one string. SubscriptError turns a thrown RunTimeError into its
 * number, so that bad subscripts can be compared with 9.
 */
#include "platform/far_array.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

// A block of `count` elements of 4 bytes: "E1__", "E2__", ... after the first n.
FarArray Table(int count, std::size_t extra = 0) {
  // The extra bytes lie after the last whole element and stay zero. The element texts use a single
  // digit, so count must not go above 9.
  FarArray array(static_cast<std::size_t>(count) * 4 + extra);
  for (int n = 1; n <= count; ++n) {
    PutFarElement(array, n, std::string("E") + static_cast<char>('0' + n) + "__");
  }
  return array;
}

std::string Element(const FarArray& array, long n) {
  // The length of the buffer is the element size, so it must be 4 before the call.
  std::string text(4, '\0');
  GetFarElement(array, n, text);
  return text;
}

int SubscriptError(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.number();
  }
  // 0 means that nothing was thrown. Exceptions of other types pass through and fail the test.
  return 0;
}

TEST(FarArrayTest, AllocateGivesZeroedBlockAndReleaseEmptiesIt) {
  FarArray array;
  array.Allocate(32);
  ASSERT_EQ(array.size(), 32u);
  for (std::uint8_t b : array.bytes()) EXPECT_EQ(b, 0);
  array.data()[3] = 7;
  array.Allocate(16);
  // The 7 written above must not survive a second Allocate, even into a smaller block.
  EXPECT_EQ(array.data()[3], 0);
  array.Release();
  EXPECT_EQ(array.size(), 0u);
}

TEST(FarArrayTest, ElementsLieAtTheirOffsets) {
  FarArray array = Table(3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(array.data()), 12), "E1__E2__E3__");
  EXPECT_EQ(Element(array, 2), "E2__");
  std::vector<std::uint8_t> bytes(4);
  GetFarElement(array, 3, bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'E', '3', '_', '_'}));
}

TEST(FarArrayTest, ElementsOutsideTheBlockAreSubscriptErrors) {
  FarArray array = Table(3, 2);  // 14 bytes: element 4 would be cut off
  std::string buffer(4, ' ');
  EXPECT_EQ(SubscriptError([&] { GetFarElement(array, 0, buffer); }), 9);
  EXPECT_EQ(SubscriptError([&] { GetFarElement(array, 4, buffer); }), 9);
  EXPECT_EQ(SubscriptError([&] { PutFarElement(array, 4, buffer); }), 9);
  EXPECT_EQ(SubscriptError([&] { PutFarElement(array, -1, buffer); }), 9);
  // With 4-byte elements the end of element 2^62 is 2^64, which wraps to 0 in 64 bits. A bounds
  // check made on the wrapped product would accept it.
  EXPECT_EQ(SubscriptError([&] { GetFarElement(array, 1L << 62, buffer); }), 9);
  // One byte more than the 14-byte block, so even element 1 does not fit.
  std::string wide(15, ' ');
  EXPECT_EQ(SubscriptError([&] { GetFarElement(array, 1, wide); }), 9);
  // The failed reads must leave the caller's buffer as it was.
  EXPECT_EQ(buffer, "    ");
}

TEST(FarArrayTest, DeleteMovesTheLaterElementsDown) {
  FarArray array = Table(4);
  // The arguments after the array are the element, its size and the count. Elements 3 and 4 move
  // to 2 and 3, and the last slot keeps its old bytes, so E4 stands twice.
  DeleteFarElement(array, 2, 4, 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(array.data()), 16), "E1__E3__E4__E4__");
  DeleteFarElement(array, 3, 4, 3);  // the last element: nothing moves
  EXPECT_EQ(Element(array, 3), "E4__");
}

TEST(FarArrayTest, InsertOpensAGap) {
  FarArray array = Table(4);
  // Elements 2 and 3 move up and E4 drops off the end. Slot 2 still holds E2 until the caller
  // writes the new element there.
  InsertFarElement(array, 2, 4, 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(array.data()), 16), "E1__E2__E2__E3__");
}

TEST(FarArrayTest, DeleteAndInsertCheckTheTable) {
  FarArray array = Table(4);
  EXPECT_EQ(SubscriptError([&] { DeleteFarElement(array, 5, 4, 4); }), 9);
  EXPECT_EQ(SubscriptError([&] { InsertFarElement(array, 0, 4, 4); }), 9);
  // Five elements of 4 bytes need 20 bytes, but the block has 16.
  EXPECT_EQ(SubscriptError([&] { InsertFarElement(array, 1, 4, 5); }), 9);
  EXPECT_EQ(SubscriptError([&] { DeleteFarElement(array, 1, -4, 2); }), 9);
}

}  // namespace
}  // namespace vevuz1
