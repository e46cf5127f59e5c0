#include "league/cp437_iconv.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace vevuz1 {
namespace {

constexpr char32_t kBadUtf8 = 0xFFFD;

iconv_t Open(const char* to, const char* from) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("the C library cannot convert ") + from + " to " + to +
                             ": " + std::strerror(errno));
  }
  return cd;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The length of the well-formed UTF-8 character at text[at], or 0.
std::size_t CharacterLength(std::string_view text, std::size_t at, char32_t* cp) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    *cp = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *cp = value;
  return length;
}

}  // namespace

Cp437Iconv::Cp437Iconv() : toUtf8_(Open("UTF-8", "CP437")), fromUtf8_(Open("CP437", "UTF-8")) {}

Cp437Iconv::~Cp437Iconv() {
  ::iconv_close(toUtf8_);
  ::iconv_close(fromUtf8_);
}

std::string Cp437Iconv::ToUtf8(std::string_view cp437) {
  // ASCII is the same in both, and most of a league's text is ASCII.
  if (IsAscii(cp437)) return std::string(cp437);
  std::string out(cp437.size() * 3, '\0');
  char* in = const_cast<char*>(cp437.data());
  std::size_t inLeft = cp437.size();
  char* put = out.data();
  std::size_t outLeft = out.size();
  ::iconv(toUtf8_, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(toUtf8_, &in, &inLeft, &put, &outLeft) == static_cast<std::size_t>(-1)) {
    // Three bytes are room for any character of the code page, and each byte is one.
    throw std::logic_error(std::string("iconv CP437 to UTF-8: ") + std::strerror(errno));
  }
  out.resize(out.size() - outLeft);
  return out;
}

std::string Cp437Iconv::ToUtf8(std::string&& cp437) {
  if (IsAscii(cp437)) return std::move(cp437);
  return ToUtf8(std::string_view(cp437));
}

std::optional<std::string> Cp437Iconv::FromUtf8(std::string_view utf8, char32_t* missing) {
  if (IsAscii(utf8)) return std::string(utf8);
  if (const std::size_t bad = FindBadUtf8(utf8); bad != std::string_view::npos) {
    if (missing) *missing = kBadUtf8;
    return std::nullopt;
  }
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* put = out.data();
  std::size_t outLeft = out.size();
  ::iconv(fromUtf8_, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(fromUtf8_, &in, &inLeft, &put, &outLeft) == static_cast<std::size_t>(-1)) {
    // Every character is at least one byte of UTF-8 and exactly one of the code page, so
    // the only failure left is a character the code page does not have.
    if (missing) {
      char32_t cp = kBadUtf8;
      CharacterLength(utf8, static_cast<std::size_t>(in - utf8.data()), &cp);
      *missing = cp;
    }
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

std::size_t FindBadUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of ASCII, most of a file, eight bytes at a time.
    while (at + 8 <= text.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, 8);
      if (word & 0x8080808080808080ull) break;
      at += 8;
    }
    if (at >= text.size()) break;
    char32_t cp = 0;
    const std::size_t length = CharacterLength(text, at, &cp);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

}  // namespace vevuz1
