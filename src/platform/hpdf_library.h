#pragma once
// libharu, loaded at run time the first time a PDF printer opens a report, and only then.
// Linked in, it would bring zlib and libpng into every start of the program, though most
// runs never make a PDF; and a machine without it could not start the program at all. The
// headers give the types and the signatures, so every call is checked as if linked.

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_encoder.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>

#include <optional>
#include <string>

namespace vevuz1 {

// The entry points write_pdf uses.
#define VEVUZ1_HPDF_ENTRY_POINTS(X) \
  X(HPDF_AddPage)                   \
  X(HPDF_BasicEncoder_New)          \
  X(HPDF_Doc_RegisterEncoder)       \
  X(HPDF_Font_GetUnicodeWidth)      \
  X(HPDF_Font_TextWidth)            \
  X(HPDF_Free)                      \
  X(HPDF_GetFont)                   \
  X(HPDF_LoadTTFontFromFile)        \
  X(HPDF_New)                       \
  X(HPDF_Page_GetLocalFontName)     \
  X(HPDF_Page_SetHeight)            \
  X(HPDF_Page_SetWidth)             \
  X(HPDF_ReadFromStream)            \
  X(HPDF_SaveToStream)              \
  X(HPDF_SetCompressionMode)        \
  X(HPDF_SetInfoAttr)               \
  X(HPDF_Stream_Write)              \
  X(HPDF_Stream_WriteStr)

struct HpdfLibrary {
#define VEVUZ1_HPDF_POINTER(name) decltype(&::name) name = nullptr;
  VEVUZ1_HPDF_ENTRY_POINTS(VEVUZ1_HPDF_POINTER)
#undef VEVUZ1_HPDF_POINTER
};

// The library under its ABI name (libharu's soname carries its version), and the Debian
// package that has it.
inline constexpr const char* kHpdfLibraryName = "libhpdf-2.3.0.so";
inline constexpr const char* kHpdfPackage = "libhpdf-2.3.0";

// Loads the library `file` and resolves every entry point: the table, or nothing with `why`
// (the loader's own words, or the entry point that is missing) when it cannot be had.
std::optional<HpdfLibrary> LoadHpdfLibrary(const char* file, std::string& why);

// kHpdfLibraryName, loaded and resolved once for the life of the program: the table, or
// null (and `why`, when asked for) as the first attempt found it, every time after it.
const HpdfLibrary* Hpdf(std::string* why = nullptr);

}  // namespace vevuz1
