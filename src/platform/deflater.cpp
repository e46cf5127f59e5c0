#include "platform/deflater.h"

#include <limits>
#include <new>

namespace vevuz1 {

Deflater::Deflater(const ZlibLibrary& zlib, int level) : zlib_(zlib) {
  // The window and the memory of zlib's own defaults, as deflateInit gives them.
  constexpr int kWindowBits = 15;
  constexpr int kMemoryLevel = 8;
  const int status =
      zlib_.deflateInit2_(&stream_, level, Z_DEFLATED, kWindowBits, kMemoryLevel,
                          Z_DEFAULT_STRATEGY, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK) {
    throw DeflateError(std::string("zlib ") + zlib_.zlibVersion() + " refused the compressor (" +
                       std::to_string(status) + ")");
  }
}

Deflater::~Deflater() {
  zlib_.deflateEnd(&stream_);
}

std::string_view Deflater::Compress(std::string_view in) {
  if (in.size() > std::numeric_limits<uInt>::max() / 2) throw std::bad_alloc();
  if (zlib_.deflateReset(&stream_) != Z_OK) throw DeflateError("zlib could not start a stream");
  // One call with room for the worst case compresses the whole input and ends the stream.
  const uLong bound = zlib_.deflateBound(&stream_, static_cast<uLong>(in.size()));
  if (out_.size() < bound) out_.resize(bound);
  // zlib reads the input through a pointer it does not write through.
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream_.avail_in = static_cast<uInt>(in.size());
  stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
  stream_.avail_out = static_cast<uInt>(bound);
  const int status = zlib_.deflate(&stream_, Z_FINISH);
  if (status != Z_STREAM_END) {
    throw DeflateError("zlib could not end a stream (" + std::to_string(status) + ")");
  }
  return {out_.data(), bound - stream_.avail_out};
}

}  // namespace vevuz1
