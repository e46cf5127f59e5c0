/*
 * Copies, deletes and inserts fixed-length elements in one heap block. The element functions turn
 * a number counted from 1 into a byte offset only after ElementOffset or CheckTable has proved
 * that the bytes lie inside the block. The char overloads pass their buffers on to the byte
 * versions, so both obey the same checks. Failures leave as RunTimeError.
 */
#include "platform/far_array.h"

#include <cstring>
#include <new>

#include "platform/run_time_error.h"

namespace vevuz1 {

namespace {

// The byte offset of element n, after checking that the whole element lies in a block of
// `size` bytes. Done in unsigned 64-bit arithmetic so that a huge n cannot wrap around.
std::size_t ElementOffset(std::size_t size, long n, std::size_t length) {
  if (n < 1) throw RunTimeError(kSubscriptOutOfRange);
  const auto index = static_cast<unsigned long long>(n - 1);
  // Comparing by division keeps the product below from overflowing. With 100 bytes and length 30,
  // index 4 is refused here; index 3 passes, starts at 90 and is refused below, as only 10 bytes
  // remain. Length 0 skips the division.
  if (length != 0 && index > size / length) throw RunTimeError(kSubscriptOutOfRange);
  const unsigned long long start = index * length;
  if (start > size || size - start < length) throw RunTimeError(kSubscriptOutOfRange);
  return static_cast<std::size_t>(start);
}

// Checks a table of count elements of length bytes against the block and n against the
// table.
void CheckTable(const FarArray& array, long n, long length, long count) {
  // A negative length must be refused before the cast to size_t makes it huge.
  if (length < 0 || count < 1 || n < 1 || n > count) throw RunTimeError(kSubscriptOutOfRange);
  // Called only for its throw: when the last element fits, all earlier ones do.
  ElementOffset(array.size(), count, static_cast<std::size_t>(length));
}

}  // namespace

void FarArray::Allocate(std::size_t bytes) {
  try {
    // The new block is made first and then swapped in, so a failed allocation leaves the old
    // contents untouched. Both blocks exist for a moment.
    std::vector<std::uint8_t> block(bytes, 0);
    block_.swap(block);
  } catch (const std::bad_alloc&) {
    throw RunTimeError(kOutOfMemory);
  } catch (const std::length_error&) {
    throw RunTimeError(kOutOfMemory);
  }
}

void FarArray::Release() {
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(block_);
}

void GetFarElement(const FarArray& array, long n, std::span<std::uint8_t> buffer) {
  const std::size_t start = ElementOffset(array.size(), n, buffer.size());
  // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
  if (!buffer.empty()) std::memcpy(buffer.data(), array.data() + start, buffer.size());
}

void GetFarElement(const FarArray& array, long n, std::span<char> buffer) {
  GetFarElement(
      array, n,
      std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(buffer.data()), buffer.size()));
}

void PutFarElement(FarArray& array, long n, std::span<const std::uint8_t> buffer) {
  const std::size_t start = ElementOffset(array.size(), n, buffer.size());
  if (!buffer.empty()) std::memcpy(array.data() + start, buffer.data(), buffer.size());
}

void PutFarElement(FarArray& array, long n, std::span<const char> buffer) {
  PutFarElement(array, n,
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(buffer.data()),
                                              buffer.size()));
}

void DeleteFarElement(FarArray& array, long n, long length, long count) {
  CheckTable(array, n, length, count);
  const auto len = static_cast<std::size_t>(length);
  std::uint8_t* at = array.data() + static_cast<std::size_t>(n - 1) * len;
  const std::size_t moved = static_cast<std::size_t>(count - n) * len;
  // The ranges overlap, hence memmove. For n 2, count 5 and length 10, bytes 20 to 49 move to 10
  // to 39.
  if (moved != 0) std::memmove(at, at + len, moved);
}

void InsertFarElement(FarArray& array, long n, long length, long count) {
  CheckTable(array, n, length, count);
  const auto len = static_cast<std::size_t>(length);
  std::uint8_t* at = array.data() + static_cast<std::size_t>(n - 1) * len;
  const std::size_t moved = static_cast<std::size_t>(count - n) * len;
  // With the same numbers, bytes 10 to 39 move to 20 to 49. Element 2 keeps its old bytes until
  // the caller writes it.
  if (moved != 0) std::memmove(at + len, at, moved);
}

}  // namespace vevuz1
