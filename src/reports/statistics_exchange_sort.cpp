/*
 * Ranks keys in place by pairwise exchange, carrying the record numbers along.
 */
#include "reports/statistics_exchange_sort.h"

#include <algorithm>
#include <utility>

namespace vevuz1 {

void ExchangeSort(std::span<double> keys, std::span<std::int16_t> records, bool descending) {
  const std::size_t n = std::min(keys.size(), records.size());
  // Written as i + 1 < n because n - 1 would wrap around for empty spans.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Equal keys are not exchanged with each other.
      const bool exchange = descending ? keys[i] < keys[j] : keys[i] > keys[j];
      if (!exchange) continue;
      std::swap(keys[i], keys[j]);
      std::swap(records[i], records[j]);
    }
  }
}

}  // namespace vevuz1
