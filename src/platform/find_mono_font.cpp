#include "platform/find_mono_font.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/cp437.h"
#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kMissing =
    "no monospaced TrueType font with the code page 437 characters was found: install "
    "fonts-dejavu-core, or name a font file with font in the [pdf] table";

struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

std::string StringOf(const FcPattern* font, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

int IntegerOf(const FcPattern* font, const char* object) {
  int value = -1;
  if (FcPatternGetInteger(font, object, 0, &value) != FcResultMatch) return -1;
  return value;
}

// Monospaced, TrueType outlines, and a glyph for every byte the printer prints.
bool Suits(const FcPattern* font) {
  if (IntegerOf(font, FC_SPACING) != FC_MONO) return false;
  if (StringOf(font, FC_FONTFORMAT) != "TrueType") return false;
  const std::string file = StringOf(font, FC_FILE);
  if (file.empty() || !file.ends_with(".ttf")) return false;
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (int code = 0x21; code <= 0xFE; ++code) {
    if (code == 0x7F) continue;
    if (!FcCharSetHasChar(chars, Cp437ToUnicode(static_cast<std::uint8_t>(code)))) return false;
  }
  return true;
}

Pattern Query(const char* description) {
  return Pattern(FcNameParse(reinterpret_cast<const FcChar8*>(description)));
}

// The best font for the pattern that suits, or nullptr.
const FcPattern* BestSuiting(FcConfig* config, FcPattern* pattern, FontSet& keep) {
  if (!pattern) return nullptr;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  keep.reset(FcFontSort(config, pattern, FcFalse, nullptr, &result));
  if (!keep) return nullptr;
  for (int i = 0; i < keep->nfont; ++i) {
    if (Suits(keep->fonts[i])) return keep->fonts[i];
  }
  return nullptr;
}

}  // namespace

FontSearch FindMonospacedFont() {
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return {{}, std::string(kMissing)};
  Pattern regularQuery = Query("DejaVu Sans Mono:spacing=mono:fontformat=TrueType:weight=regular");
  FontSet regularSet;
  const FcPattern* regular = BestSuiting(config.get(), regularQuery.get(), regularSet);
  if (!regular) return {{}, std::string(kMissing)};

  FontSearch found;
  found.font.regular = StringOf(regular, FC_FILE);
  // The bold face of the same family, if it has one that suits.
  const std::string family = StringOf(regular, FC_FAMILY);
  Pattern boldQuery = Query("spacing=mono:fontformat=TrueType:weight=bold");
  if (boldQuery && !family.empty()) {
    FcPatternAddString(boldQuery.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.c_str()));
    FontSet boldSet;
    const FcPattern* bold = BestSuiting(config.get(), boldQuery.get(), boldSet);
    if (bold && StringOf(bold, FC_FAMILY) == family &&
        IntegerOf(bold, FC_WEIGHT) >= FC_WEIGHT_BOLD) {
      found.font.bold = StringOf(bold, FC_FILE);
    }
  }
  return found;
}

FontSearch CheckFontFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return {{}, "cannot read the font file " + path + ": " + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return {{}, "the font file " + path + " is not a regular file"};
  }
  unsigned char tag[4] = {};
  if (::read(fd.get(), tag, sizeof tag) != static_cast<ssize_t>(sizeof tag)) {
    return {{}, "the font file " + path + " is not a TrueType font"};
  }
  const bool trueType = (tag[0] == 0 && tag[1] == 1 && tag[2] == 0 && tag[3] == 0) ||
                        std::memcmp(tag, "true", 4) == 0;
  if (!trueType) {
    return {{},
            "the font file " + path +
                " is not a TrueType font (OpenType with PostScript outlines and font "
                "collections cannot be embedded)"};
  }
  return {{path, ""}, ""};
}

}  // namespace vevuz1
