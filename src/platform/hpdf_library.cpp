/*
 * Fills a table of libharu function pointers from one macro list, so each member and the symbol
 * name looked up for it stay in step; Hpdf shares one such table program-wide.
 */
#include "platform/hpdf_library.h"

#include "platform/library_loader.h"

namespace vevuz1 {

std::optional<HpdfLibrary> LoadHpdfLibrary(const char* file, std::string& why) {
  LibraryLoader loader(file);
  HpdfLibrary library;
#define VEVUZ1_HPDF_RESOLVE(name) loader.Resolve(library.name, #name);
  VEVUZ1_HPDF_ENTRY_POINTS(VEVUZ1_HPDF_RESOLVE)
#undef VEVUZ1_HPDF_RESOLVE
  if (!loader.Keep(why)) return std::nullopt;
  return library;
}

const HpdfLibrary* Hpdf(std::string* why) {
  static const LoadedOnce<HpdfLibrary> loaded(LoadHpdfLibrary, kHpdfLibraryName);
  return loaded.Get(why);
}

}  // namespace vevuz1
