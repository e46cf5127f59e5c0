#pragma once
// fontconfig, loaded at run time the first time the PDF printer looks for its font, and only
// then. Linked in, it would bring FreeType, expat and brotli into every start of the
// program, though most runs never make a PDF, and a font named in the [pdf] table needs no
// search at all. The headers give the types and the signatures, so every call is checked as
// if linked.

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace vevuz1 {

// The entry points find_mono_font uses.
#define VEVUZ1_FONTCONFIG_ENTRY_POINTS(X) \
  X(FcCharSetHasChar)                     \
  X(FcConfigDestroy)                      \
  X(FcConfigSubstitute)                   \
  X(FcDefaultSubstitute)                  \
  X(FcFontSetDestroy)                     \
  X(FcFontSort)                           \
  X(FcInitLoadConfigAndFonts)             \
  X(FcNameParse)                          \
  X(FcPatternAddString)                   \
  X(FcPatternDestroy)                     \
  X(FcPatternGetCharSet)                  \
  X(FcPatternGetInteger)                  \
  X(FcPatternGetString)

struct FontconfigLibrary {
#define VEVUZ1_FONTCONFIG_POINTER(name) decltype(&::name) name = nullptr;
  VEVUZ1_FONTCONFIG_ENTRY_POINTS(VEVUZ1_FONTCONFIG_POINTER)
#undef VEVUZ1_FONTCONFIG_POINTER
};

// The library under its ABI name, and the Debian package that has it.
inline constexpr const char* kFontconfigLibraryName = "libfontconfig.so.1";
inline constexpr const char* kFontconfigPackage = "libfontconfig1";

// Loads the library `file` and resolves every entry point: the table, or nothing with `why`
// (the loader's own words, or the entry point that is missing) when it cannot be had.
std::optional<FontconfigLibrary> LoadFontconfigLibrary(const char* file, std::string& why);

// kFontconfigLibraryName, loaded and resolved once for the life of the program: the table,
// or null (and `why`, when asked for) as the first attempt found it, every time after it.
const FontconfigLibrary* Fontconfig(std::string* why = nullptr);

}  // namespace vevuz1
