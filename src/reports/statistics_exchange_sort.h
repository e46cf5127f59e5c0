#pragma once
// The ranking sort of the top players report: a plain exchange sort over keys and record
// numbers side by side. Its order of equal keys is part of the report's result, so it is
// kept exactly rather than replaced by a faster, differently stable sort.

#include <cstdint>
#include <span>

namespace vevuz1 {

// Sorts positions 1 to keys.size() - 1 (element 0 is not used) in place; records[i] moves
// with keys[i]. Every pair i < j is compared, and the two are exchanged when key[i] is
// below key[j] (descending) or above it (ascending).
void ExchangeSort(std::span<double> keys, std::span<std::int16_t> records, bool descending);

}  // namespace vevuz1
