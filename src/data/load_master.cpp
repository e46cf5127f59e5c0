#include "data/load_master.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/league_state.h"
#include "platform/dos_files.h"

namespace vevuz1 {
namespace {

std::int16_t WordAt(const std::array<std::uint8_t, 64>& image, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(image[offset]) |
                                   static_cast<std::uint16_t>(image[offset + 1] << 8));
}

}  // namespace

MasterLoad LoadMaster(LeagueState& p, const std::string& path) {
  // The context names the file the program is at, as the suite's programs keep it.
  p.ctx.currentPath = path;
  FileHandle handle;
  int code = FileOpen(path, 0, 0, handle);
  if (code != 0) return {code, true};
  // Straight into the kept image: a record shorter than 64 bytes leaves the bytes of
  // the previous read (zeros the first time) behind it, and those decode as well.
  long count = 0;
  code = FileRead(handle, p.masterImage, count);
  FileClose(handle);
  if (code != 0) return {code, false};

  const auto& image = p.masterImage;
  constexpr std::size_t kFiles = kFileCount;
  for (std::size_t f = 0; f < kFiles; ++f) {
    p.ctx.maxRecords[f] = WordAt(image, 2 * f);
    p.ctx.recordCount[f] = WordAt(image, 2 * (kFiles + f));
    const std::int16_t next = WordAt(image, 2 * (2 * kFiles + f));
    p.ctx.nextRecord[f] = next == 0 ? 2 : next;
  }
  p.ctx.playerIndexOrder = WordAt(image, 60);
  p.ctx.adultIndexOrder = WordAt(image, 62);
  return {};
}

}  // namespace vevuz1
