/*
 * Picks a TrueType file that a PDF can embed, or checks one that is named. FindMonospacedFont has
 * fontconfig sort the installed fonts by closeness to a query, takes the first that passes Suits,
 * and has CheckFontFile examine the file itself. It then repeats the search for a bold face of the
 * same family, whose absence is no error. CheckFontFile never calls fontconfig, so a named font
 * can be checked without that library.
 */
#include "platform/find_mono_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "platform/cp437.h"
#include "platform/fontconfig_library.h"
#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kMissing =
    "no monospaced TrueType font with the code page 437 characters was found: install "
    "fonts-dejavu-core, or name a font file with font in the [pdf] table";

// Every call into fontconfig comes after FindMonospacedFont found the library there.
const FontconfigLibrary& Lib() {
  // Dereferenced without a test, so a helper that uses it must not run before Fontconfig() has
  // returned non-null.
  return *Fontconfig();
}

// The deleters call through the loaded table, as the functions have no linked address to name.
struct ConfigFree {
  void operator()(FcConfig* c) const { Lib().FcConfigDestroy(c); }
};
struct PatternFree {
  void operator()(FcPattern* p) const { Lib().FcPatternDestroy(p); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { Lib().FcFontSetDestroy(s); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

// Takes the first value of the property and copies it, as the string belongs to the pattern. A
// missing property gives "".
std::string StringOf(const FcPattern* font, const char* object) {
  FcChar8* value = nullptr;
  if (Lib().FcPatternGetString(font, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// -1 stands for a missing value; it is not FC_MONO and lies below FC_WEIGHT_BOLD, so the callers'
// tests fail as they should.
int IntegerOf(const FcPattern* font, const char* object) {
  int value = -1;
  if (Lib().FcPatternGetInteger(font, object, 0, &value) != FcResultMatch) return -1;
  return value;
}

// Monospaced, TrueType outlines, and a glyph for every byte the printer prints.
bool Suits(const FcPattern* font) {
  if (IntegerOf(font, FC_SPACING) != FC_MONO) return false;
  if (StringOf(font, FC_FONTFORMAT) != "TrueType") return false;
  const std::string file = StringOf(font, FC_FILE);
  // The suffix keeps out font collections (.ttc). The comparison is case-sensitive, so a name
  // ending in ".TTF" is passed over.
  if (file.empty() || !file.ends_with(".ttf")) return false;
  FcCharSet* chars = nullptr;
  if (Lib().FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars)
    return false;
  // Starts after the blank 0x20 and stops before 0xFF, the no-break space of code page 437; 0x7F
  // is skipped. One missing glyph rules the font out.
  for (int code = 0x21; code <= 0xFE; ++code) {
    if (code == 0x7F) continue;
    if (!Lib().FcCharSetHasChar(chars, Cp437ToUnicode(static_cast<std::uint8_t>(code))))
      return false;
  }
  return true;
}

Pattern Query(const char* description) {
  return Pattern(Lib().FcNameParse(reinterpret_cast<const FcChar8*>(description)));
}

// The best font for the pattern that suits, or nullptr.
const FcPattern* BestSuiting(FcConfig* config, FcPattern* pattern, FontSet& keep) {
  if (!pattern) return nullptr;
  // Both substitutions must come before the sort: fontconfig expects the configuration's rules and
  // the defaults to be filled into the pattern first.
  Lib().FcConfigSubstitute(config, pattern, FcMatchPattern);
  Lib().FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The set goes to the caller because the returned pattern lives inside it: the pointer is good
  // only as long as `keep` is. FcFalse leaves the list untrimmed, so no candidate is dropped for
  // adding no new characters.
  keep.reset(Lib().FcFontSort(config, pattern, FcFalse, nullptr, &result));
  if (!keep) return nullptr;
  for (int i = 0; i < keep->nfont; ++i) {
    if (Suits(keep->fonts[i])) return keep->fonts[i];
  }
  return nullptr;
}

// Reads a big-endian number of at most 4 bytes, as font files store them: 00 0C gives 12.
std::uint32_t Big(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

// libharu trusts a font file's table directory and reads wherever it points, so a file is
// only handed over when the directory is sound: TrueType outlines, every table libharu
// reads present and inside the file. "" when it is.
std::string TrueTypeProblem(int fd, off_t size) {
  constexpr std::string_view kNotTrueType =
      "is not a TrueType font (OpenType with PostScript outlines and font collections cannot "
      "be embedded)";
  unsigned char header[12] = {};
  // A file shorter than the 12-byte header ends here as well.
  if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    return std::string(kNotTrueType);
  }
  // Fonts with PostScript outlines begin with "OTTO" and collections with "ttcf", so both fail
  // this test.
  if (Big(header, 4) != 0x00010000 && std::memcmp(header, "true", 4) != 0) {
    return std::string(kNotTrueType);
  }
  const std::uint32_t tables = Big(header + 4, 2);
  // The limit keeps the directory read below to at most 256 x 16 = 4096 bytes.
  if (tables == 0 || tables > 256) return "has a broken table directory";
  std::string directory(16 * tables, '\0');
  if (::pread(fd, directory.data(), directory.size(), sizeof header) !=
      static_cast<ssize_t>(directory.size())) {
    return "is cut short";
  }
  constexpr std::string_view kNeeded[] = {"cmap", "glyf", "head", "hhea", "hmtx",
                                          "loca", "maxp", "name", "post", "OS/2"};
  std::size_t found = 0;
  for (std::uint32_t t = 0; t < tables; ++t) {
    const auto* entry = reinterpret_cast<const unsigned char*>(directory.data()) + 16 * t;
    // An entry holds its tag at byte 0, its offset at 8 and its length at 12. The sum needs 64
    // bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and pass as inside
    // the file.
    const std::uint64_t end = std::uint64_t{Big(entry + 8, 4)} + Big(entry + 12, 4);
    if (end > static_cast<std::uint64_t>(size)) return "is cut short";
    const std::string_view tag(reinterpret_cast<const char*>(entry), 4);
    for (const std::string_view needed : kNeeded) found += tag == needed;
  }
  if (found < std::size(kNeeded)) return "lacks tables a TrueType font needs";
  return {};
}

}  // namespace

FontSearch FindMonospacedFont() {
  std::string why;
  // Must come first, since everything below goes through Lib().
  if (Fontconfig(&why) == nullptr) {
    return {{},
            why + ": install " + kFontconfigPackage +
                ", or name a font file with font in the [pdf] table"};
  }
  // Declared before the patterns and font sets, so it is destroyed after them.
  Config config(Lib().FcInitLoadConfigAndFonts());
  if (!config) return {{}, std::string(kMissing)};
  Pattern regularQuery = Query("DejaVu Sans Mono:spacing=mono:fontformat=TrueType:weight=regular");
  FontSet regularSet;
  const FcPattern* regular = BestSuiting(config.get(), regularQuery.get(), regularSet);
  if (!regular) return {{}, std::string(kMissing)};

  // Fontconfig's description says nothing about the table directory, so the file is opened and
  // checked before it is accepted.
  FontSearch found = CheckFontFile(StringOf(regular, FC_FILE));
  if (!found.problem.empty()) return found;
  // The bold face of the same family, if it has one that suits.
  const std::string family = StringOf(regular, FC_FAMILY);
  Pattern boldQuery = Query("spacing=mono:fontformat=TrueType:weight=bold");
  if (boldQuery && !family.empty()) {
    // The family is added as a value, not written into the query text, where a '-' or ':' in the
    // name would be read as syntax.
    Lib().FcPatternAddString(boldQuery.get(), FC_FAMILY,
                             reinterpret_cast<const FcChar8*>(family.c_str()));
    FontSet boldSet;
    const FcPattern* bold = BestSuiting(config.get(), boldQuery.get(), boldSet);
    // The sort also returns near misses, such as another family or a lighter weight, so both are
    // checked again.
    if (bold && StringOf(bold, FC_FAMILY) == family &&
        IntegerOf(bold, FC_WEIGHT) >= FC_WEIGHT_BOLD) {
      const std::string file = StringOf(bold, FC_FILE);
      // A bold file with a problem is left out without a message; the regular face still stands.
      if (CheckFontFile(file).problem.empty()) found.font.bold = file;
    }
  }
  return found;
}

FontSearch CheckFontFile(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO return at once, so that the test below can refuse it.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return {{}, "cannot read the font file " + path + ": " + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return {{}, "the font file " + path + " is not a regular file"};
  }
  const std::string problem = TrueTypeProblem(fd.get(), st.st_size);
  if (!problem.empty()) return {{}, "the font file " + path + " " + problem};
  return {{path, ""}, ""};
}

}  // namespace vevuz1
