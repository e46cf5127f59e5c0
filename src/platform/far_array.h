#pragma once
// Large tables of fixed-length elements (index images, sort work blocks, report lines)
// kept in one heap block. Elements count from 1; element n of length L starts at byte
// (n - 1) x L. An element that does not lie wholly inside the block is a subscript error,
// never a read or write past the block.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vevuz1 {

class FarArray {
 public:
  FarArray() = default;
  explicit FarArray(std::size_t bytes) { Allocate(bytes); }

  // Replaces the block by `bytes` zero bytes. Throws RunTimeError 7 when memory runs out.
  void Allocate(std::size_t bytes);
  // Gives the memory back; the block is empty afterwards.
  void Release();

  std::size_t size() const { return block_.size(); }
  bool empty() const { return block_.empty(); }
  std::uint8_t* data() { return block_.data(); }
  const std::uint8_t* data() const { return block_.data(); }
  std::span<std::uint8_t> bytes() { return block_; }
  std::span<const std::uint8_t> bytes() const { return block_; }

 private:
  std::vector<std::uint8_t> block_;
};

// Copies element n out of / into the block; the element length is the buffer's length.
// Throws RunTimeError 9 for an n below 1 or an element reaching past the block.
void GetFarElement(const FarArray& array, long n, std::span<std::uint8_t> buffer);
void GetFarElement(const FarArray& array, long n, std::span<char> buffer);
void PutFarElement(FarArray& array, long n, std::span<const std::uint8_t> buffer);
void PutFarElement(FarArray& array, long n, std::span<const char> buffer);

// For a table of `count` elements of `length` bytes (elements 1 to count, all inside
// the block): DeleteFarElement moves elements n + 1 to count down one place, so n is
// gone and element count keeps its old bytes; InsertFarElement moves elements n to
// count - 1 up one place, so element n is free to be overwritten and the old element
// count falls off the end. Throws RunTimeError 9 for n outside 1 to count or a table
// that does not fit the block.
void DeleteFarElement(FarArray& array, long n, long length, long count);
void InsertFarElement(FarArray& array, long n, long length, long count);

}  // namespace vevuz1
