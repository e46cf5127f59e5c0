#include "league/cp437_iconv.h"

#include <gtest/gtest.h>

#include <string>

#include "data/utf8_to_cp437.h"
#include "platform/cp437.h"

namespace vevuz1 {
namespace {

std::string Utf8(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

// The C library's table and the program's own agree on every byte out of the code page.
TEST(Cp437IconvTest, EveryByteBecomesTheCharacterTheProgramsTableGives) {
  Cp437Iconv iconv;
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(iconv.ToUtf8(byte), Cp437BytesToUtf8(byte)) << "byte " << b;
    all += byte;
  }
  EXPECT_EQ(iconv.ToUtf8(all), Cp437BytesToUtf8(all));
  EXPECT_EQ(iconv.FromUtf8(iconv.ToUtf8(all)), all);
}

// Into the code page they agree too, but for the glyphs the screen draws for the control
// codes: in data bound for a printer those bytes are control codes, so the C library's
// table refuses the glyphs.
TEST(Cp437IconvTest, EveryCharacterComesBackAsTheProgramsTableHasItButTheControlGlyphs) {
  Cp437Iconv iconv;
  int controlGlyphs = 0;
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = Utf8(cp);
    char32_t missing = 0;
    const std::optional<std::string> ours = iconv.FromUtf8(text, &missing);
    const std::optional<std::string> table = Utf8ToCp437(text);
    if (table &&
        (static_cast<unsigned char>((*table)[0]) < 0x20 ||
         static_cast<unsigned char>((*table)[0]) == 0x7F) &&
        cp >= 0x80) {
      ++controlGlyphs;
      EXPECT_FALSE(ours.has_value()) << "U+" << std::hex << static_cast<unsigned>(cp);
      EXPECT_EQ(missing, cp);
      continue;
    }
    EXPECT_EQ(ours, table) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(controlGlyphs, 32);  // ☺ to ▼ for 0x01 to 0x1F, and ⌂ for 0x7F
}

TEST(Cp437IconvTest, TheFirstCharacterWithoutACodeIsNamed) {
  Cp437Iconv iconv;
  struct Case {
    std::string text;
    char32_t missing;
  };
  const Case cases[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC 5", 0x20AC},  // é is there, € is not
      {"\xE2\x80\xA2", 0x2022},                // the bullet of 0x07
      {"JOSE\xCC\x81", 0x301},                 // a combining accent
      {"\xF0\x9F\x98\x80", 0x1F600},           // beyond the first plane
      {"A\xC3", 0xFFFD},                       // a character cut off
      {"\xED\xA0\x80", 0xFFFD},                // a surrogate
      {"\xC0\xAF", 0xFFFD},                    // an overlong slash
  };
  for (const Case& c : cases) {
    char32_t missing = 0;
    EXPECT_EQ(iconv.FromUtf8(c.text, &missing), std::nullopt) << c.text;
    EXPECT_EQ(missing, c.missing) << c.text;
  }
}

TEST(Cp437IconvTest, BadUtf8IsFoundWhereItStarts) {
  struct Case {
    std::string text;
    std::size_t at;
  };
  const Case cases[] = {
      {"", std::string::npos},
      {"plain", std::string::npos},
      {"N\xC3\xBA\xC3\xB1"
       "ez \xF0\x9F\x98\x80",
       std::string::npos},
      {"REN\xC9", 3},            // Latin-1
      {"ok\xC3\xA9\xC3", 4},     // cut off at the end
      {"\xE2\x82", 0},           // too short
      {"a\xF4\x90\x80\x80", 1},  // past U+10FFFF
      {"ab\xE0\x80\x80", 2},     // overlong
      {"\xBF", 0},               // a continuation byte alone
  };
  for (const Case& c : cases) EXPECT_EQ(FindBadUtf8(c.text), c.at) << c.text;
}

}  // namespace
}  // namespace vevuz1
