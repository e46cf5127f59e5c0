#pragma once
// Sorting a table of fixed-length entries in place by their whole bytes, as a big index is
// put in order after it is re-keyed.

#include <cstddef>
#include <cstdint>

namespace vevuz1 {

// Puts entries 0 to count - 1 (each `length` bytes, one after the other from `base`) in
// ascending order of their bytes, compared as unsigned bytes. Entries alike stay alike, so
// the result is the one sorted table whatever the method: a sort that compares whole
// entries (such as the diminishing-gap sort of old) leaves the same bytes.
//
// The order is found eight bytes at a time, the first byte the most significant: a radix
// pass for each byte that is not the same all through a run, then the next eight bytes
// within each run still alike, so that a shared start is never compared twice. Then each
// entry moves once, along the cycles of the order.
void SortEntries(std::uint8_t* base, std::size_t length, std::size_t count);

}  // namespace vevuz1
