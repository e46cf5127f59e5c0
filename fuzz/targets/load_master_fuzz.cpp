// The master record reader on files of 0 to 200 bytes, read twice in a row.
//
// Invariants: a readable file is always read (code 0); the record image holds the file's
// first 64 bytes at most, and past a short file the bytes of the read before it; every
// value comes from its place in the image, and a next record of 0 is taken as 2.

#include <algorithm>
#include <array>
#include <string>

#include "data/load_master.h"
#include "fuzz_support.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxFile = 200;
constexpr std::size_t kImage = 64;

std::int16_t WordAt(const std::array<std::uint8_t, kImage>& image, std::size_t at) {
  return static_cast<std::int16_t>(image[at] | (image[at + 1] << 8));
}

void CheckDecoded(const Program& p) {
  const auto& image = p.masterImage;
  for (std::size_t f = 0; f < kFileCount; ++f) {
    Require(p.ctx.maxRecords[f] == WordAt(image, 2 * f), "maxRecords is not its word");
    Require(p.ctx.recordCount[f] == WordAt(image, 20 + 2 * f), "recordCount is not its word");
    const std::int16_t next = WordAt(image, 40 + 2 * f);
    Require(p.ctx.nextRecord[f] == (next == 0 ? 2 : next), "nextRecord is not its word");
  }
  Require(p.ctx.playerIndexOrder == WordAt(image, 60), "the player order is not its word");
  Require(p.ctx.adultIndexOrder == WordAt(image, 62), "the adult order is not its word");
}

void ReadAndCheck(Program& p, const std::string& path, std::string_view bytes) {
  WriteFile(path, bytes);
  const std::array<std::uint8_t, kImage> before = p.masterImage;
  Require(LoadMaster(p, path).code == 0, "a readable master record was not read");
  Require(p.ctx.currentPath == path, "currentPath does not name the master record");
  const std::size_t read = std::min(bytes.size(), kImage);
  for (std::size_t i = 0; i < kImage; ++i) {
    const std::uint8_t want = i < read ? static_cast<std::uint8_t>(bytes[i]) : before[i];
    Require(p.masterImage[i] == want, "image byte " + std::to_string(i) + " is wrong");
  }
  CheckDecoded(p);
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static ScratchDir scratch;
  if (size > kMaxFile + 1) return -1;  // not worth keeping: the record is 64 bytes
  Bytes in(data, size);
  const std::size_t first = in.Byte();
  const std::string one = in.Take(first);
  const std::string two = in.Rest();

  HeadlessBackend backend({});
  Platform platform(backend);
  SuiteContext ctx;
  DataFiles files;
  Program p(platform, ctx, files);
  const std::string path = scratch / "MASTER.DAT";
  RunStep([&] {
    ReadAndCheck(p, path, one);
    ReadAndCheck(p, path, two);
  });
  return 0;
}
