#pragma once
// Code page 437 and UTF-8 through the C library's iconv: the league's texts are code page
// 437 bytes, the CSV files that carry them out and in are UTF-8.
//
// Both directions use the C library's CP437 table, in which bytes below 0x80 are ASCII and
// control codes stay control codes. The screen's table (platform/cp437.h) draws the
// control range as glyphs (0x07 as a bullet); in data that goes to a printer those bytes
// are control codes, so a bullet in a CSV file has no code page 437 form here.

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace vevuz1 {

class Cp437Iconv {
 public:
  // Throws std::runtime_error when the C library has no CP437 conversion.
  Cp437Iconv();
  Cp437Iconv(const Cp437Iconv&) = delete;
  Cp437Iconv& operator=(const Cp437Iconv&) = delete;
  ~Cp437Iconv();

  // Every byte has a character, so this always succeeds.
  std::string ToUtf8(std::string_view cp437);
  // The same, giving back the text itself when it is ASCII.
  std::string ToUtf8(std::string&& cp437);
  // Nullopt when a character has no code page 437 byte or the text is not UTF-8; *missing
  // then holds that character (U+FFFD for bytes that are not UTF-8).
  std::optional<std::string> FromUtf8(std::string_view utf8, char32_t* missing = nullptr);

 private:
  iconv_t toUtf8_;
  iconv_t fromUtf8_;
};

// The first byte that does not belong to well-formed UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included), or npos.
std::size_t FindBadUtf8(std::string_view text);

}  // namespace vevuz1
