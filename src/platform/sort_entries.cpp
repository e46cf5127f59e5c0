#include "platform/sort_entries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace vevuz1 {
namespace {

constexpr std::size_t kWord = sizeof(std::uint64_t);
// A run this short is ordered by comparing the rest of its entries.
constexpr std::size_t kShortRun = 16;
// A run this short is ordered on its words by comparison: the radix passes' 2048 counters
// would cost more than the run.
constexpr std::size_t kRadixRun = 256;

struct Slot {
  std::uint64_t word;
  std::uint32_t at;  // the entry's place in the table
};

// Finds the order of the entries a run at a time, then the runs within it that are alike
// so far; the entries themselves stay where they are until the order is known.
class EntrySorter {
 public:
  EntrySorter(const std::uint8_t* base, std::size_t length, std::size_t count)
      : base_(base),
        length_(length),
        words_((length + kWord - 1) / kWord),
        order_(count),
        slots_(count),
        scratch_(count) {
    std::iota(order_.begin(), order_.end(), 0u);
  }

  // The places of the entries in ascending order.
  const std::vector<std::uint32_t>& Sorted() {
    Order(0, order_.size(), 0);
    return order_;
  }

 private:
  const std::uint8_t* Entry(std::uint32_t at) const {
    return base_ + static_cast<std::size_t>(at) * length_;
  }

  // Bytes word * 8 to word * 8 + 7 of the entry at `at`, the first the most significant;
  // bytes past the entry's end count as 0.
  std::uint64_t WordOf(std::uint32_t at, std::size_t word) const {
    const std::uint8_t* from = Entry(at) + word * kWord;
    const std::size_t bytes = std::min(kWord, length_ - word * kWord);
    std::uint64_t value = 0;
    if (bytes == kWord) {
      std::memcpy(&value, from, kWord);
    } else {
      std::uint8_t padded[kWord] = {};
      std::memcpy(padded, from, bytes);
      std::memcpy(&value, padded, kWord);
    }
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
  }

  // Orders order_[begin, end), whose entries are alike in their first `word` words.
  void Order(std::size_t begin, std::size_t end, std::size_t word) {
    if (end - begin < 2 || word >= words_) return;
    if (end - begin <= kShortRun) {
      // What is left of the entries decides at once.
      const std::size_t from = word * kWord;
      std::sort(order_.begin() + static_cast<std::ptrdiff_t>(begin),
                order_.begin() + static_cast<std::ptrdiff_t>(end),
                [&](std::uint32_t a, std::uint32_t b) {
                  return std::memcmp(Entry(a) + from, Entry(b) + from, length_ - from) < 0;
                });
      return;
    }
    for (std::size_t i = begin; i < end; ++i) slots_[i] = {WordOf(order_[i], word), order_[i]};
    if (end - begin < kRadixRun) {
      std::sort(slots_.begin() + static_cast<std::ptrdiff_t>(begin),
                slots_.begin() + static_cast<std::ptrdiff_t>(end),
                [](const Slot& a, const Slot& b) { return a.word < b.word; });
    } else {
      RadixByWord(begin, end);
    }
    for (std::size_t i = begin; i < end; ++i) order_[i] = slots_[i].at;
    // Each run of a word alike goes on with the next word; the deeper orderings touch
    // only their own run, so the slots after it still hold their words.
    for (std::size_t start = begin; start < end;) {
      std::size_t stop = start + 1;
      while (stop < end && slots_[stop].word == slots_[start].word) ++stop;
      Order(start, stop, word + 1);
      start = stop;
    }
  }

  // Sorts slots_[begin, end) by their words, a byte at a time from the least significant
  // (each pass stable), leaving out every byte that is the same in all of them.
  void RadixByWord(std::size_t begin, std::size_t end) {
    std::array<std::array<std::uint32_t, 256>, kWord> counts{};
    for (std::size_t i = begin; i < end; ++i) {
      const std::uint64_t w = slots_[i].word;
      for (std::size_t b = 0; b < kWord; ++b) ++counts[b][(w >> (8 * b)) & 0xFF];
    }
    Slot* from = slots_.data() + begin;
    Slot* to = scratch_.data() + begin;
    const std::size_t n = end - begin;
    for (std::size_t b = 0; b < kWord; ++b) {
      std::array<std::uint32_t, 256>& count = counts[b];
      if (count[(from[0].word >> (8 * b)) & 0xFF] == n) continue;
      std::uint32_t place = 0;
      for (std::uint32_t& c : count) place += std::exchange(c, place);
      for (std::size_t i = 0; i < n; ++i) to[count[(from[i].word >> (8 * b)) & 0xFF]++] = from[i];
      std::swap(from, to);
    }
    if (from != slots_.data() + begin) std::copy(from, from + n, slots_.data() + begin);
  }

  const std::uint8_t* base_;
  std::size_t length_;
  std::size_t words_;
  std::vector<std::uint32_t> order_;
  std::vector<Slot> slots_;
  std::vector<Slot> scratch_;
};

}  // namespace

void SortEntries(std::uint8_t* base, std::size_t length, std::size_t count) {
  if (count < 2 || length == 0) return;
  EntrySorter sorter(base, length, count);
  const std::vector<std::uint32_t>& order = sorter.Sorted();

  // Place i takes the entry that was at order[i]: each entry moves once, along the cycles
  // of the order, with one entry's room beside them.
  std::vector<std::uint8_t> held(length);
  std::vector<bool> placed(count, false);
  for (std::size_t start = 0; start < count; ++start) {
    if (placed[start] || order[start] == start) continue;
    std::memcpy(held.data(), base + start * length, length);
    std::size_t to = start;
    for (;;) {
      placed[to] = true;
      const std::size_t from = order[to];
      if (from == start) {
        std::memcpy(base + to * length, held.data(), length);
        break;
      }
      std::memcpy(base + to * length, base + from * length, length);
      to = from;
    }
  }
}

}  // namespace vevuz1
