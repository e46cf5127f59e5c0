#pragma once
// The PDF's page contents compressed as zlib streams (the FlateDecode filter), one after
// another with one compressor that is set back between streams rather than made afresh:
// its tables are a quarter of a megabyte, and a report has a stream for every page.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zlib_library.h"

namespace vevuz1 {

// zlib refusing its settings or its input: never expected of the library as installed.
class DeflateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Deflater {
 public:
  // A compressor at `level` (1 fastest to 9 smallest) of the library `zlib`, which outlives
  // it. Throws std::bad_alloc, or DeflateError.
  Deflater(const ZlibLibrary& zlib, int level);
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  // `in` as one whole zlib stream, in storage of the compressor's own that the next call
  // uses again. Throws std::bad_alloc, or DeflateError.
  std::string_view Compress(std::string_view in);

 private:
  const ZlibLibrary& zlib_;
  z_stream stream_{};
  std::vector<char> out_;
};

}  // namespace vevuz1
