#include "platform/cups_library.h"

#include <dlfcn.h>

namespace vevuz1 {
namespace {

struct Loaded {
  std::optional<CupsLibrary> library;
  std::string why;
};

}  // namespace

std::optional<CupsLibrary> LoadCupsLibrary(const char* file, std::string& why) {
  // RTLD_LOCAL: nothing of the library's own dependencies leaks into the program's names.
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    why = error != nullptr ? error : std::string(file) + ": cannot be loaded";
    return std::nullopt;
  }
  CupsLibrary library;
  std::string missing;
#define VEVUZ1_CUPS_RESOLVE(name)                                                  \
  library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name)); \
  if (library.name == nullptr && missing.empty()) missing = #name;
  VEVUZ1_CUPS_ENTRY_POINTS(VEVUZ1_CUPS_RESOLVE)
#undef VEVUZ1_CUPS_RESOLVE
  if (!missing.empty()) {
    ::dlclose(handle);
    why = std::string(file) + " has no " + missing;
    return std::nullopt;
  }
  return library;
}

const CupsLibrary* Cups(std::string* why) {
  static const Loaded loaded = [] {
    Loaded first;
    first.library = LoadCupsLibrary(kCupsLibraryName, first.why);
    return first;
  }();
  if (why != nullptr) *why = loaded.why;
  return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace vevuz1
