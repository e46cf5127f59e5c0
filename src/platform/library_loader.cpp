/*
 * Loads a shared library while holding back failures, so a caller can resolve a whole table and
 * then ask Keep once whether it is usable.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>

namespace vevuz1 {

LibraryLoader::LibraryLoader(const char* file)
    // RTLD_LOCAL: nothing of the library's own dependencies leaks into the program's names.
    : file_(file), handle_(::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    // dlerror may return null, from which no std::string can be made.
    const char* error = ::dlerror();
    error_ = error != nullptr ? error : std::string(file) + ": cannot be loaded";
  }
}

LibraryLoader::~LibraryLoader() {
  // Closing a kept library would leave its resolved entry points dangling.
  if (handle_ != nullptr && !kept_) ::dlclose(handle_);
}

void* LibraryLoader::Symbol(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* symbol = ::dlsym(handle_, name);
  if (symbol == nullptr && missing_ == nullptr) missing_ = name;
  return symbol;
}

bool LibraryLoader::Keep(std::string& why) {
  if (handle_ == nullptr) {
    why = error_;
    return false;
  }
  if (missing_ != nullptr) {
    why = std::string(file_) + " has no " + missing_;
    return false;
  }
  kept_ = true;
  return true;
}

}  // namespace vevuz1
