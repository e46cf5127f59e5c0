/*
 * Pins the text helpers to exact results, edge cases included. TrimText, TrimSpaces and UpperCase
 * edit the string they are given, so those tests check the variable afterwards, while FormatDate
 * and SignedText return their result.
 */
#include "platform/text_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vevuz1 {
namespace {

TEST(TextServicesTest, TrimText) {
  struct Case {
    std::string text;
    int flags;
    std::string expected;
  };
  // The explicit length 4 keeps the leading NUL; built from the bare literal, the string would end
  // there and be empty.
  const std::vector<Case> cases = {
      {"  AB C \t", kTrimLeading, "AB C \t"},
      {"  AB C \t", kTrimTrailing, "  AB C"},
      {"  AB C \t", kTrimLeading | kTrimTrailing, "AB C"},
      {"  AB C \t", 0, "  AB C \t"},
      {std::string("\0\x1F!\x20", 4), 3, "!"},
      {"\xB0 X \xFF", 3, "\xB0 X \xFF"},  // codes above 127 are text
      {" \r\n ", 3, ""},
      {"", 3, ""},
  };
  // Taken by value because TrimText changes its argument and the table is const.
  for (Case c : cases) {
    TrimText(c.text, c.flags);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(TextServicesTest, TrimSpacesLeavesOtherControlCharacters) {
  std::string text = "\t AB \r";
  // A tab and a carriage return stand at the ends, so the spaces inside them are out of reach.
  TrimSpaces(text, kTrimLeading | kTrimTrailing);
  EXPECT_EQ(text, "\t AB \r");
  text = "   AB  ";
  TrimSpaces(text, kTrimTrailing);
  EXPECT_EQ(text, "   AB");
  TrimSpaces(text, kTrimLeading);
  EXPECT_EQ(text, "AB");
}

TEST(TextServicesTest, FormatDate) {
  EXPECT_EQ(FormatDate(7, 4, 98), "07/04/98");
  EXPECT_EQ(FormatDate(12, 31, 1999), "12/31/99");
  EXPECT_EQ(FormatDate(1, 1, 2000), "01/01/00");
  EXPECT_EQ(FormatDate(0, 0, 0), "00/00/00");
  // Out-of-range parts fix only the width of eight, not the characters.
  EXPECT_EQ(FormatDate(123, -5, 105).size(), 8u);
}

TEST(TextServicesTest, UpperCaseChangesOnlyAToZ) {
  std::string text = "abc xyz ABC 123 {}`@ \x81\xA4";
  UpperCase(text);
  EXPECT_EQ(text, "ABC XYZ ABC 123 {}`@ \x81\xA4");
}

TEST(TextServicesTest, SignedTextAsBasicPrintsNumbers) {
  EXPECT_EQ(SignedText(0), " 0");
  EXPECT_EQ(SignedText(42), " 42");
  EXPECT_EQ(SignedText(-1), "-1");
  EXPECT_EQ(SignedText(-32768), "-32768");
}

}  // namespace
}  // namespace vevuz1
