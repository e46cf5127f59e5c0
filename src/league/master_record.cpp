#include "league/league_plan.h"

namespace vevuz1 {

// Ten maxRecords, ten recordCount, ten nextRecord, then the two stored index orders: 64
// bytes of little-endian 16-bit words.
std::string MasterRecord(const std::array<std::int16_t, kFileCount>& maxRecords,
                         const std::array<std::int16_t, kFileCount>& recordCount,
                         const std::array<std::int16_t, kFileCount>& nextRecord,
                         int playerIndexOrder, int adultIndexOrder) {
  std::string bytes;
  bytes.reserve(64);
  auto put = [&bytes](int value) {
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  };
  for (auto value : maxRecords) put(value);
  for (auto value : recordCount) put(value);
  for (auto value : nextRecord) put(value);
  put(playerIndexOrder);
  put(adultIndexOrder);
  return bytes;
}

}  // namespace vevuz1
