#pragma once
// Sorting a table of fixed-length elements in place by a column range of their bytes.

#include <cstdint>
#include <span>

#include "platform/far_array.h"

namespace vevuz1 {

// Sorts elements 1 to count (each `length` bytes, from the start of the block) into
// ascending order of their bytes in columns first to last (1-based), compared as
// unsigned bytes. Equal keys end in no particular order. A count below 2 leaves the
// block alone; a table reaching past the block, a length below 1 or columns outside
// 1 to length throw RunTimeError 9 before anything moves.
void SortFixed(std::span<std::uint8_t> block, long length, long first, long last, long count);
void SortFixed(FarArray& array, long length, long first, long last, long count);

}  // namespace vevuz1
