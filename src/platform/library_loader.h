#pragma once
// The loop every library loaded at run time shares (cups_library.h, hpdf_library.h,
// fontconfig_library.h): the library opened under its ABI name, each entry point of its
// table looked up, and the library kept loaded only when it gives them all. Such a library
// is not linked, so a program start never maps it, nor the libraries it brings, and a
// machine without it still runs every part of the program that does not need it.

#include <optional>
#include <string>

namespace vevuz1 {

// A library being loaded: closed again when it does not give every entry point asked for.
class LibraryLoader {
 public:
  // Opens `file` with every symbol bound now and none of its names visible to the program.
  explicit LibraryLoader(const char* file);
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;
  // Closes the library unless Keep found it whole.
  ~LibraryLoader();

  // Points `slot` at the entry point `name`: null when the library did not open or has no
  // such name, the first name missing noted for Keep.
  template <typename Function>
  void Resolve(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(Symbol(name));
  }

  // True when the library opened and every Resolve found its name: it then stays loaded
  // for the life of the program. Otherwise false with `why`: the loader's own words (which
  // name the file) or "FILE has no NAME".
  bool Keep(std::string& why);

 private:
  void* Symbol(const char* name);

  const char* file_;
  void* handle_;
  std::string error_;  // why the library did not open
  const char* missing_ = nullptr;
  bool kept_ = false;
};

// A library's table as the first attempt to load it left it, for the life of the program.
template <typename Table>
class LoadedOnce {
 public:
  using Load = std::optional<Table> (*)(const char* file, std::string& why);
  LoadedOnce(Load load, const char* file) : table_(load(file, why_)) {}

  // The table, or null (and `why`, when asked for).
  const Table* Get(std::string* why) const {
    if (why != nullptr) *why = why_;
    return table_ ? &*table_ : nullptr;
  }

 private:
  std::string why_;  // before table_: the load writes it
  std::optional<Table> table_;
};

}  // namespace vevuz1
