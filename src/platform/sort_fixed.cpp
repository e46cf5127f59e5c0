#include "platform/sort_fixed.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/run_time_error.h"

namespace vevuz1 {

namespace {

class FixedTable {
 public:
  FixedTable(std::uint8_t* base, std::size_t length, std::size_t keyStart, std::size_t keyLength)
      : base_(base), length_(length), keyStart_(keyStart), keyLength_(keyLength) {}

  std::uint8_t* At(std::size_t i) const { return base_ + i * length_; }
  // memcmp compares as unsigned char, which is the order the callers' keys rely on.
  int Compare(const std::uint8_t* a, const std::uint8_t* b) const {
    return std::memcmp(a + keyStart_, b + keyStart_, keyLength_);
  }
  int Compare(std::size_t i, std::size_t j) const { return Compare(At(i), At(j)); }
  void Swap(std::size_t i, std::size_t j) const {
    if (i != j) std::swap_ranges(At(i), At(i) + length_, At(j));
  }
  std::size_t length() const { return length_; }

 private:
  std::uint8_t* base_;
  std::size_t length_;
  std::size_t keyStart_;
  std::size_t keyLength_;
};

struct Range {
  std::size_t start;
  std::size_t count;
};

void QuickSort(const FixedTable& table, std::size_t count) {
  std::vector<std::uint8_t> pivot(table.length());
  // Pushing the larger part and going on with the smaller keeps the stack below
  // log2(count) entries whatever the input.
  std::vector<Range> pending;
  pending.push_back({0, count});
  while (!pending.empty()) {
    Range range = pending.back();
    pending.pop_back();
    while (range.count >= 2) {
      const std::size_t lo = range.start;
      const std::size_t hi = range.start + range.count - 1;
      const std::size_t mid = lo + (range.count - 1) / 2;
      if (table.Compare(mid, lo) < 0) table.Swap(mid, lo);
      if (table.Compare(hi, lo) < 0) table.Swap(hi, lo);
      if (table.Compare(hi, mid) < 0) table.Swap(hi, mid);
      if (range.count <= 3) break;
      std::memcpy(pivot.data(), table.At(mid), table.length());

      // The first and last elements already sit on the right sides of the pivot, so the
      // scans start inside them; the bounds in the scans only make the limits explicit.
      std::size_t i = lo + 1;
      std::size_t j = hi - 1;
      while (i <= j) {
        while (i < hi && table.Compare(table.At(i), pivot.data()) < 0) ++i;
        while (j > lo && table.Compare(pivot.data(), table.At(j)) < 0) --j;
        if (i <= j) {
          table.Swap(i, j);
          ++i;
          --j;
        }
      }
      // Now lo..j holds keys <= pivot and i..hi keys >= pivot, with j < i.
      const Range left{lo, j + 1 - lo};
      const Range right{i, hi + 1 - i};
      if (left.count < right.count) {
        if (right.count >= 2) pending.push_back(right);
        range = left;
      } else {
        if (left.count >= 2) pending.push_back(left);
        range = right;
      }
    }
  }
}

}  // namespace

void SortFixed(std::span<std::uint8_t> block, long length, long first, long last, long count) {
  if (count < 2) return;
  if (length < 1 || first < 1 || last > length || first > last) {
    throw RunTimeError(kSubscriptOutOfRange);
  }
  const auto len = static_cast<std::size_t>(length);
  const auto n = static_cast<std::size_t>(count);
  if (n > block.size() / len) throw RunTimeError(kSubscriptOutOfRange);
  const FixedTable table(block.data(), len, static_cast<std::size_t>(first - 1),
                         static_cast<std::size_t>(last - first + 1));
  QuickSort(table, n);
}

void SortFixed(FarArray& array, long length, long first, long last, long count) {
  SortFixed(array.bytes(), length, first, last, count);
}

}  // namespace vevuz1
