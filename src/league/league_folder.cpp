/*
 * Turns the context and the master record into record limits, file names, file bytes and index key
 * fields. The calls build on each other: bytes from ReadLeagueFile go to DecodeMaster,
 * StoredIndexOrder picks an order from its words or the context, and StoredKeyFields maps that
 * order to fields.
 */
#include "league/league_folder.h"

#include <stdexcept>

#include "data/sort_orders.h"
#include "league/league_plan.h"
#include "platform/read_whole_file.h"

namespace vevuz1 {

long RecordLimit(int file) {
  // The reports head every page with the charter's one record.
  return file == kCharter ? 1 : kMaxFileRecords;
}

std::string DataFileOf(int file) {
  return std::string(DataFileName(file)) + ".DAT";
}

std::string IndexFileOf(int file) {
  return std::string(DataFileName(file)) + ".DBI";
}

std::string ReadLeagueFile(const std::string& path) {
  std::string bytes;
  if (const int error = ReadWholeFile(path, bytes); error != 0) {
    throw std::runtime_error("cannot read '" + path + "': " + FileErrorText(error));
  }
  return bytes;
}

MasterValues DecodeMaster(std::string_view bytes) {
  const auto word = [&](std::size_t at) -> std::int16_t {
    const auto byte = [&](std::size_t i) {
      // A byte past the end counts as zero, so a word cut in half keeps its low byte.
      return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : std::uint8_t{0};
    };
    // Low byte first: 2C 01 gives 300, FF FF gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(byte(at) | (byte(at + 1) << 8)));
  };
  MasterValues m;
  for (std::size_t f = 0; f < kFileCount; ++f) {
    m.maxRecords[f] = word(2 * f);
    m.recordCount[f] = word(2 * (kFileCount + f));
    m.nextRecord[f] = word(2 * (2 * kFileCount + f));
  }
  m.playerIndexOrder = word(60);
  m.adultIndexOrder = word(62);
  return m;
}

int StoredIndexOrder(const LeagueFolder& league, const MasterValues& master, int file) {
  if (file != kPlayer && file != kAdults) return 0;
  // With 1 and 2 in the context, both orders come from the master record, even the one given as 1.
  if (league.playerIndexOrder == 1 && league.adultIndexOrder == 1) return 1;
  return file == kPlayer ? master.playerIndexOrder : master.adultIndexOrder;
}

std::vector<int> StoredKeyFields(const LeagueFolder& league, int file, int order) {
  if (file != kPlayer && file != kAdults) return IndexKeyFields(league.dictionary, file);
  const std::vector<SortOrder> orders = SortOrdersOf(file);
  // Orders count from 1, so a 0 from a short master record yields no fields.
  if (order < 1 || order > static_cast<int>(orders.size())) return {};
  return orders[static_cast<std::size_t>(order - 1)].keyFields;
}

}  // namespace vevuz1
