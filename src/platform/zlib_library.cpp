/*
 * Fills a table of zlib function pointers from the shared library and keeps one such table for the
 * process.
 */
#include "platform/zlib_library.h"

#include "platform/library_loader.h"

namespace vevuz1 {

std::optional<ZlibLibrary> LoadZlibLibrary(const char* file, std::string& why) {
  LibraryLoader loader(file);
  ZlibLibrary library;
#define VEVUZ1_ZLIB_RESOLVE(name) loader.Resolve(library.name, #name);
  VEVUZ1_ZLIB_ENTRY_POINTS(VEVUZ1_ZLIB_RESOLVE)
#undef VEVUZ1_ZLIB_RESOLVE
  if (!loader.Keep(why)) return std::nullopt;
  return library;
}

const ZlibLibrary* Zlib(std::string* why) {
  // A static local is built on the first call only, even with several threads.
  static const LoadedOnce<ZlibLibrary> loaded(LoadZlibLibrary, kZlibLibraryName);
  return loaded.Get(why);
}

}  // namespace vevuz1
