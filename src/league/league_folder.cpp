#include "league/league_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "data/sort_orders.h"
#include "league/league_plan.h"
#include "platform/unique_fd.h"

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
  const auto fail = [&](const char* why) {
    throw std::runtime_error("cannot read '" + path + "': " + why);
  };
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) fail("not a regular file");
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(std::strerror(errno));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

MasterValues DecodeMaster(std::string_view bytes) {
  const auto word = [&](std::size_t at) -> std::int16_t {
    const auto byte = [&](std::size_t i) {
      return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : std::uint8_t{0};
    };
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
  if (league.playerIndexOrder == 1 && league.adultIndexOrder == 1) return 1;
  return file == kPlayer ? master.playerIndexOrder : master.adultIndexOrder;
}

std::vector<int> StoredKeyFields(const LeagueFolder& league, int file, int order) {
  if (file != kPlayer && file != kAdults) return IndexKeyFields(league.dictionary, file);
  const std::vector<SortOrder> orders = SortOrdersOf(file);
  if (order < 1 || order > static_cast<int>(orders.size())) return {};
  return orders[static_cast<std::size_t>(order - 1)].keyFields;
}

}  // namespace vevuz1
