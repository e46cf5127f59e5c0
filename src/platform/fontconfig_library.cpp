/*
 * Fills a table of function pointers from a shared library, one member for each name in the
 * entry-point list, and shares that table with all callers.
 */
#include "platform/fontconfig_library.h"

#include "platform/library_loader.h"

namespace vevuz1 {

std::optional<FontconfigLibrary> LoadFontconfigLibrary(const char* file, std::string& why) {
  LibraryLoader loader(file);
  FontconfigLibrary library;
#define VEVUZ1_FONTCONFIG_RESOLVE(name) loader.Resolve(library.name, #name);
  VEVUZ1_FONTCONFIG_ENTRY_POINTS(VEVUZ1_FONTCONFIG_RESOLVE)
#undef VEVUZ1_FONTCONFIG_RESOLVE
  if (!loader.Keep(why)) return std::nullopt;
  return library;
}

const FontconfigLibrary* Fontconfig(std::string* why) {
  // A local static: nothing is set up before the first call.
  static const LoadedOnce<FontconfigLibrary> loaded(LoadFontconfigLibrary, kFontconfigLibraryName);
  return loaded.Get(why);
}

}  // namespace vevuz1
