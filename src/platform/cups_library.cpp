/*
 * Fills the table of libcups functions from the same macro list that declares its fields, so the
 * two cannot drift apart.
 */
#include "platform/cups_library.h"

#include "platform/library_loader.h"

namespace vevuz1 {

std::optional<CupsLibrary> LoadCupsLibrary(const char* file, std::string& why) {
  LibraryLoader loader(file);
  CupsLibrary library;
#define VEVUZ1_CUPS_RESOLVE(name) loader.Resolve(library.name, #name);
  VEVUZ1_CUPS_ENTRY_POINTS(VEVUZ1_CUPS_RESOLVE)
#undef VEVUZ1_CUPS_RESOLVE
  if (!loader.Keep(why)) return std::nullopt;
  return library;
}

const CupsLibrary* Cups(std::string* why) {
  // One object shared by all callers, constructed on first use.
  static const LoadedOnce<CupsLibrary> loaded(LoadCupsLibrary, kCupsLibraryName);
  return loaded.Get(why);
}

}  // namespace vevuz1
