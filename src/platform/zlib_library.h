#pragma once
// zlib, loaded at run time the first time a PDF is written, for the PDF's page contents.
// libharu brings the same library with it, so loading it costs nothing more; but libharu
// compresses at zlib's default level only, and a report's text compresses nearly as well at
// a faster one (docs/performance.md), so the pages are compressed here.

#include <zlib.h>

#include <optional>
#include <string>

namespace vevuz1 {

// The entry points deflater uses.
#define VEVUZ1_ZLIB_ENTRY_POINTS(X) \
  X(deflateBound)                   \
  X(deflateEnd)                     \
  X(deflateInit2_)                  \
  X(deflateReset)                   \
  X(deflate)                        \
  X(zlibVersion)

struct ZlibLibrary {
#define VEVUZ1_ZLIB_POINTER(name) decltype(&::name) name = nullptr;
  VEVUZ1_ZLIB_ENTRY_POINTS(VEVUZ1_ZLIB_POINTER)
#undef VEVUZ1_ZLIB_POINTER
};

// The library under its ABI name, and the Debian package that has it.
inline constexpr const char* kZlibLibraryName = "libz.so.1";
inline constexpr const char* kZlibPackage = "zlib1g";

// Loads the library `file` and resolves every entry point: the table, or nothing with `why`.
std::optional<ZlibLibrary> LoadZlibLibrary(const char* file, std::string& why);

// kZlibLibraryName, loaded and resolved once for the life of the program: the table, or
// null (and `why`, when asked for) as the first attempt found it, every time after it.
const ZlibLibrary* Zlib(std::string* why = nullptr);

}  // namespace vevuz1
