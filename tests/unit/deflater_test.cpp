#include "platform/deflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "platform/zlib_library.h"

namespace vevuz1 {
namespace {

// The stream inflated, or a note of what was wrong with it.
std::string Inflated(const std::string& compressed, std::size_t expected) {
  // One byte more than expected, so that a stream that holds more shows it.
  std::string out(expected + 1, '\0');
  uLongf size = out.size();
  const int status = ::uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.data()),
                                  static_cast<uLong>(compressed.size()));
  if (status != Z_OK) return "<zlib status " + std::to_string(status) + ">";
  out.resize(size);
  return out;
}

// Pages one after another through one compressor: each is a whole stream of its own that
// inflates back to the page, whatever went before it, incompressible bytes and an empty
// page included.
TEST(DeflaterTest, EachStreamInflatesBackToItsInputAlone) {
  const ZlibLibrary* zlib = Zlib();
  ASSERT_NE(zlib, nullptr);
  std::string page;
  for (int line = 0; line < 66; ++line) {
    page += "(SMITH, JOHN " + std::to_string(line * 37) + "       TIGERS     555-" +
            std::to_string(1000 + line) + ") '\n";
  }
  std::mt19937 random(7);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string inputs[] = {page, "", noise, page.substr(0, 9), page};

  Deflater deflater(*zlib, 3);
  std::string out;
  std::string first;
  for (const std::string& in : inputs) {
    out = deflater.Compress(in);
    EXPECT_EQ(Inflated(out, in.size()), in) << in.size() << " bytes";
    if (first.empty()) first = out;
  }
  EXPECT_EQ(out, first) << "the same page gives the same stream at the end as at the start";
  EXPECT_LT(first.size(), page.size() / 3);
}

}  // namespace
}  // namespace vevuz1
