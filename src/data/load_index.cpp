#include "data/load_index.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/dictionary.h"
#include "data/league_state.h"
#include "platform/dos_files.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"

namespace vevuz1 {
namespace {

constexpr std::int64_t kBlockBytes = 16384;
// Kept free beside the index for everything else the program allocates.
constexpr std::int64_t kMemoryReserve = 32767;
constexpr int kMessageRow = 21;
constexpr int kMessageCol = 2;

}  // namespace

IndexLoad LoadIndex(LeagueState& p, int file, const std::string& directory, int sharing) {
  if (file < 0 || file >= kFileCount) throw RunTimeError(kSubscriptOutOfRange);
  ++p.indexLoads;
  p.indexImage.Release();
  p.indexCount = 0;
  p.indexBytes = 0;
  const std::string& dir = directory.empty() ? p.ctx.dataDir : directory;

  const auto f = static_cast<std::size_t>(file);
  const std::int64_t entryLength = p.ctx.dictionary.files[f].entryLength;
  // A damaged master record may hold a negative maximum: that sizes nothing.
  const std::int64_t maxRecords = std::max<std::int64_t>(p.ctx.maxRecords[f], 0);
  const auto required = static_cast<std::int32_t>(maxRecords * entryLength);
  // This system has no text space apart from the arrays, so only the reserve comes off.
  const std::int64_t available = p.ctx.memoryBytes - kMemoryReserve;
  if (entryLength <= 0 || required > available) {
    const std::int64_t allowed = entryLength > 0 ? available / entryLength : 0;
    p.loadedIndexFile = -1;
    return {IndexLoad::Outcome::kNoMemory, 0, static_cast<long>(allowed), ""};
  }

  std::int64_t blocks = 1;
  std::int64_t readBytes = required;
  if (required > kBlockBytes) {
    blocks = required / kBlockBytes + 1;
    readBytes = kBlockBytes;
  }
  p.indexImage.Allocate(static_cast<std::size_t>(blocks * kBlockBytes));

  // The count comes from the master record and the image from its maximum; a damaged
  // record may count more entries than the maximum allows. The safe reading is to keep
  // only the entries the image holds, so nothing ever walks past its end.
  std::int64_t count = file == kCharter ? 1 : p.ctx.recordCount[f];
  const auto fits = static_cast<std::int64_t>(p.indexImage.size()) / entryLength;
  p.indexCount = static_cast<long>(std::clamp<std::int64_t>(count, 0, fits));
  if (file == kAdults) p.indexOrder = p.ctx.adultIndexOrder;
  if (file == kPlayer) p.indexOrder = p.ctx.playerIndexOrder;

  const std::string path = dir + DataFileName(file) + ".DBI";
  // The context names the file the program is at, as the suite's programs keep it.
  p.ctx.currentPath = path;
  FileHandle handle;
  const int openCode = FileOpen(path, 0, sharing, handle);
  if (openCode != 0) {
    p.loadedIndexFile = -1;
    return {IndexLoad::Outcome::kOpenFailed, openCode, 0, path};
  }

  Screen& screen = p.screen();
  PutText(screen, " Loading Index ...", kMessageRow, kMessageCol, p.ctx.highlightAttr);
  // A big index takes a moment: the operator should see why.
  p.io.Present();

  int code = 0;
  for (std::int64_t block = 0; block < blocks; ++block) {
    long done = 0;
    code = FileReadFar(handle, p.indexImage, static_cast<std::size_t>(block * kBlockBytes),
                       static_cast<long>(readBytes), done);
    p.indexBytes += static_cast<std::int32_t>(done);
    // A short read is the end of the file: the blocks after it would find nothing.
    if (code != 0) break;
  }
  FileClose(handle);

  PutText(screen, std::string(19, ' '), kMessageRow, kMessageCol, p.ctx.normalAttr);
  p.loadedIndexFile = file;
  if (code > 0) return {IndexLoad::Outcome::kReadFailed, code, 0, path};
  return {IndexLoad::Outcome::kLoaded, 0, 0, path};
}

}  // namespace vevuz1
