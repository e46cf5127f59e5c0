#pragma once
// The TrueType font a PDF embeds when its text holds code page 437 characters that the
// standard Courier cannot show (box drawing, blocks, Greek letters and signs): a monospaced
// TrueType font with a glyph for every character the printer prints, DejaVu Sans Mono by
// preference, found through fontconfig; or the font file the operator names.

#include <string>

namespace vevuz1 {

struct MonospacedFont {
  std::string regular;  // a TrueType file
  std::string bold;     // "" when the family has no bold face: bold is then drawn thicker
};

// `problem` is "" when the font was found, else one line saying what is missing and what to
// do about it.
struct FontSearch {
  MonospacedFont font;
  std::string problem;
};

// Loads fontconfig the first time (fontconfig_library.h): without it, the problem is the
// loader's words and the package to install.
FontSearch FindMonospacedFont();

// A font file named by the operator: it must be a readable TrueType file with a sound table
// directory (OpenType fonts with PostScript outlines and font collections cannot be
// embedded). Its bold is drawn.
FontSearch CheckFontFile(const std::string& path);

}  // namespace vevuz1
