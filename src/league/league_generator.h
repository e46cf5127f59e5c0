#pragma once
// The league generator: a complete, plausible town league written into a folder, the same
// bytes for the same seed, for the demo and for load tests.

#include <cstdint>
#include <string>

namespace vevuz1 {

struct LeagueOptions {
  int players = 300;
  int adults = 80;
  int sponsors = 40;
  std::uint32_t seed = 1;
};

// Record numbers in the index entries are signed 16-bit, so no file may outgrow this.
inline constexpr int kMaxGeneratedRecords = 32000;

// Writes SUITE.TOML, the ten data files, the master record, the index files, the help topic
// file and the form templates into dir, creating dir and its bin/ folder when missing.
// Throws std::runtime_error naming what is wrong (a count out of range, a folder or file
// that cannot be written).
void GenerateLeague(const std::string& dir, const LeagueOptions& options);

}  // namespace vevuz1
