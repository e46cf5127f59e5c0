/*
 * Converts text between UTF-8 and code page 437, using one glyph table for both directions. Going
 * in, the text is decoded a character at a time; characters below U+0080 pass straight through and
 * the others are searched for in the table. The first character that cannot be converted ends the
 * work with no partial result. Going back, bytes from 0x80 up are replaced by their glyph's UTF-8.
 */
#include "data/utf8_to_cp437.h"

#include <cstdint>

#include "platform/cp437.h"

namespace vevuz1 {
namespace {

constexpr char32_t kBadUtf8 = 0xFFFD;

// Decodes one character at text[at]; advances at. kBadUtf8 for a malformed sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  int more = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    cp = lead & 0x07;
  } else {
    return kBadUtf8;
  }
  for (int i = 0; i < more; ++i) {
    if (at >= text.size()) return kBadUtf8;
    const auto next = static_cast<std::uint8_t>(text[at]);
    if ((next & 0xC0) != 0x80) return kBadUtf8;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xC0 | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
    ++at;
  }
  return cp;
}

// The upper half first: a character there is what a settings file most likely means; the
// glyphs of the control codes only come after.
std::optional<char> Cp437Byte(char32_t cp) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == cp) return static_cast<char>(code);
  }
  for (int code = 0x01; code < 0x80; ++code) {
    // The caller keeps characters below U+0080 as they are, so the printable ASCII codes need no
    // search.
    if (code >= 0x20 && code < 0x7F) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == cp) return static_cast<char>(code);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Utf8ToCp437(std::string_view utf8, char32_t* missing) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, at);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // A U+FFFD really written in the text is refused just like a malformed sequence.
    const std::optional<char> byte = cp == kBadUtf8 ? std::nullopt : Cp437Byte(cp);
    if (!byte) {
      if (missing) *missing = cp;
      return std::nullopt;
    }
    out.push_back(*byte);
  }
  return out;
}

std::string Cp437BytesToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

}  // namespace vevuz1
