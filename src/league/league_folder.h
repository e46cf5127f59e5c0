#pragma once
// The league as vevuz1-league works on it: where its files are and how they are laid out,
// as the suite context gives them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"

namespace vevuz1 {

struct LeagueFolder {
  std::string dataDir;                    // ends in '/'
  std::string masterFile = "MASTER.DAT";  // a name inside dataDir
  Dictionary dictionary;
  // The stored index orders as the context gives them; the reports program reads them
  // from the master record unless both are 1.
  int playerIndexOrder = 0;
  int adultIndexOrder = 0;
  std::int64_t memoryBytes = 8388608;
};

// Record numbers are signed 16-bit words, so no data file may hold more.
inline constexpr long kMaxFileRecords = 32767;
// Bytes of the master record: maximum, count and next record of the ten files, then the
// stored index orders of PLAYER and ADULTS.
inline constexpr std::size_t kMasterBytes = 64;

// The most records `file` may hold: the charter is one record, every other file 32767.
long RecordLimit(int file);

// "PLAYER.DAT", "PLAYER.DBI".
std::string DataFileOf(int file);
std::string IndexFileOf(int file);

// The whole of a regular file; throws std::runtime_error "cannot read 'PATH': why".
std::string ReadLeagueFile(const std::string& path);

// The master record's words.
struct MasterValues {
  std::array<std::int16_t, kFileCount> maxRecords{};
  std::array<std::int16_t, kFileCount> recordCount{};
  std::array<std::int16_t, kFileCount> nextRecord{};
  int playerIndexOrder = 0;
  int adultIndexOrder = 0;
};
// A short master record reads as if zeros followed it.
MasterValues DecodeMaster(std::string_view bytes);

// The order the index of `file` is stored in, as the reports program takes it: order 1 when
// the context gives 1 for both files, else the master record's; 0 for a file without
// orders.
int StoredIndexOrder(const LeagueFolder& league, const MasterValues& master, int file);

// The key fields of the index of `file` stored in `order` (IndexKeyFields for a file
// without orders); empty for an order the file does not have.
std::vector<int> StoredKeyFields(const LeagueFolder& league, int file, int order);

}  // namespace vevuz1
