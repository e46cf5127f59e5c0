#include "output/format_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vevuz1 {
namespace {

// Bytes as they lie in a record field, NULs included.
std::string Bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

TEST(FormatTextTest, StripRemovesControlCharactersAtBothEnds) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"  SMITH  ", "SMITH"},
      {"     ", ""},
      {"", ""},
      {Bytes({'\t', '\r', 0, 'A', ' ', 'B', 0, '\r', '\n', '\t'}), "A B"},
      {"\xB0 X \xFF", "\xB0 X \xFF"},  // code page 437 letters are text, not blanks
  };
  for (Case c : cases) {
    Strip(c.text);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(FormatTextTest, SwapNameKeepsTheFieldLength) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"SMITH,JOHN", "JOHN SMITH"},
      {"SMITH, JOHN   ", "JOHN SMITH    "},
      {"SMITH JOHN", "SMITH JOHN"},  // no comma
      {"", ""},
      {"SMITH,", " SMITH"},                      // no first name
      {"SMITH ,  JOHN", "JOHN SMITH   "},        // the last name keeps its own blank
      {"O'NEIL, MARY, JR", "MARY, JR O'NEIL "},  // only the first comma splits
  };
  for (Case c : cases) {
    SwapName(c.name);
    EXPECT_EQ(c.name, c.expected);
  }
}

TEST(FormatTextTest, FillNameDotsTheTrailingBlanks) {
  struct Case {
    std::string text;
    std::string fill;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", ".", ""},
      {"SMITH, JOHN" + std::string(14, ' '), ".", "SMITH, JOHN" + std::string(14, '.')},
      {"     ", ".", "....."},
      {"AB  ", "", "AB.."},    // no fill character given
      {"AB  ", "-=", "AB--"},  // only the first character of the fill
      {"  A B  ", ".", "  A B.."},
      {"ABC", ".", "ABC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillName(c.text, c.fill), c.expected) << '"' << c.text << '"';
  }
}

TEST(FormatTextTest, FormatDateFieldReadsYearMonthDay) {
  struct Case {
    std::string date3;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Bytes({95, 7, 4}), "07/04/95"},
      {Bytes({0, 0, 0}), "MO/DY/YR"},
      {Bytes({101, 1, 15}), "01/15/01"},   // 2001 is stored as 101
      {Bytes({0, 12, 31}), "12/31/00"},    // 1900: only all three 0 mean no date
      {Bytes({200, 12, 31}), "12/31/00"},  // bytes above 127 are codes, not negatives
      {"", "MO/DY/YR"},
      {Bytes({95}), "00/00/95"},
      {Bytes({95, 12}), "12/00/95"},
      {Bytes({95, 7, 4, 9}), "07/04/95"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateField(c.date3), c.expected) << c.date3.size() << " bytes";
  }
}

TEST(FormatTextTest, FormatNumberPictures) {
  struct Case {
    const char* picture;
    double value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // Money: digit positions right-aligned, a "0" before the point below 1.
      {"$###.##", 12.5, "$ 12.50"},
      {"$###.##", 0.5, "$  0.50"},
      {"$###.##", 0, "$  0.00"},
      {"$###.##", 999.994, "$999.99"},
      // Rounding half away from zero, as the decimal was typed, not as binary stores it.
      {"$###.##", 2.675, "$  2.68"},
      {"$###.##", 1.005, "$  1.01"},
      {"$###.##", 0.125, "$  0.13"},
      {"$###.##", 0.005, "$  0.01"},
      {"$###.##", 0.004999, "$  0.00"},
      {"$###.##", 0.1 + 0.2, "$  0.30"},
      {"$###.##", -2.675, "$ -2.68"},
      {"$###.##", -0.005, "$ -0.01"},
      {"$###.##", 1.115, "$  1.12"},
      {"$###.##", -1.005, "$ -1.01"},
      {"$###.##", 0.015, "$  0.02"},
      {"$###.##", 99.995, "$100.00"},  // the carry runs through every digit
      {"$#####,.##", 12345.675, "$12,345.68"},
      {"##.###", 0.0005, " 0.001"},
      {"###", 0.5, "  1"},
      {"###", -0.5, " -1"},
      // The sign takes a digit position just before the first digit.
      {"$###.##", -0.5, "$ -0.50"},
      {"$###.##", -12.5, "$-12.50"},
      {"$###.##", -0.001, "$ -0.00"},  // still a negative value, as the rule says
      {"$###.##", -0.0, "$  0.00"},
      {"###", -0.4, " -0"},
      // Overflow: the whole number after "%", longer than the picture; rounding can cause it.
      {"$###.##", -123.4, "$%-123.40"},
      {"$###.##", 999.995, "$%1000.00"},
      {"$###.##", 1234.5, "$%1234.50"},
      {"$###.##", -999.995, "$%-1000.00"},
      {"$####,###.##", 1234567.125, "$%1,234,567.13"},
      // Thousands commas; the comma before the point is a digit position.
      {"$#####,.##", 12.5, "$    12.50"},
      {"$#####,.##", 1234.5, "$ 1,234.50"},
      {"$#####,.##", -1234.5, "$-1,234.50"},
      {"$#####,.##", 123456, "$%123,456.00"},
      {"$#####,.##", -12345.5, "$%-12,345.50"},
      {"$####,###.##", 0, "$       0.00"},
      {"$####,###.##", 123456.78, "$ 123,456.78"},
      {"$####,###.##", 1234567.891, "$%1,234,567.89"},  // 9 characters in 8 positions
      {"$####,###.##", -12345678, "$%-12,345,678.00"},
      {"$#,###.##", 1234.5, "$1,234.50"},
      {"$#,###.##", 999.999, "$1,000.00"},
      {"$#,###.##", 12345.678, "$%12,345.68"},
      {"$#,###.##", -1234, "$%-1,234.00"},
      {"$##,###.##", 0.5, "$     0.50"},
      {"$##,###.##", 12345.678, "$12,345.68"},
      {"$##,###.##", -1234, "$-1,234.00"},
      {"$##,###.##", -12345.678, "$%-12,345.68"},
      // Whole numbers: no point, rounded to no decimals.
      {"###", 12, " 12"},
      {"###", 0, "  0"},
      {"###", 0.4, "  0"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###", -99, "-99"},
      {"###", 1234, "%1234"},
      {"###", 999.5, "%1000"},
      {"###", -100, "%-100"},
      // Statistics.
      {"###.#", 12.25, " 12.3"},
      {"###.#", 7, "  7.0"},
      {"###.#", 0.05, "  0.1"},
      {"###.#", 123.45, "123.5"},
      {"##.###", 0.25, " 0.250"},
      {"##.###", 12.3456, "12.346"},
      {"##.###", -0.25, "-0.250"},
      {"##.###", 99.9996, "%100.000"},
      {"##.###", 1e-300, " 0.000"},
      // No digit position before the point: no "0", and 1 or more overflows.
      {" .###", 0.25, " .250"},
      {" .###", 0.333, " .333"},
      {" .###", 1.0 / 3.0, " .333"},
      {" .###", 0, " .000"},
      {" .###", 0.9995, " %1.000"},
      {" .###", 1, " %1.000"},
      {" .###", -0.25, " %-.250"},
      // Other characters stay at their place.
      {"$###.## CR", 5, "$  5.00 CR"},
      {"##%", 5, " 5%"},
      {"#-##", 123, "1-23"},
      {"#-##", 12345, "%123-45"},
      {"##.", 3.7, " 4."},
      {"", 0, ""},
      {"", 5, "%5"},
      // Just below 1e15 only 15 significant digits count: what lies past them is gone
      // before the rounding, and a carry out of them reaches 1e15.
      {"###.##", 999999999999999.4, "%999999999999999.00"},
      {"###.##", 999999999999999.9, "%1000000000000000.00"},
      // Beyond 1e15 the double's own digits are printed, even past a long long.
      {"###.#", 1e15, "%1000000000000000.0"},
      {"###", 1234567890123456.0, "%1234567890123456"},
      {"###", 1e15 + 0.5, "%1000000000000001"},
      {"###.#", 1e15 + 0.25, "%1000000000000000.3"},
      {"###", 1e20, "%100000000000000000000"},
      {"##,###", 1e20, "%100,000,000,000,000,000,000"},
      // No digits to print: the overflow mark and what C's printf calls the value.
      {"$###.##", std::numeric_limits<double>::infinity(), "$%inf"},
      {"$###.## CR", -std::numeric_limits<double>::infinity(), "$%-inf CR"},
      {"###", std::nan(""), "%nan"},
      {" .###", -std::nan(""), " %nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.picture, c.value), c.expected)
        << "picture \"" << c.picture << "\" value " << c.value;
  }
}

TEST(FormatTextTest, FormatNumberPrintsHugeValuesInFull) {
  const std::string max = FormatNumber("$#,###.##", DBL_MAX);
  EXPECT_EQ(max.substr(0, 10), "$%179,769,");
  EXPECT_EQ(max.substr(max.size() - 3), ".00");
  // 309 digits with 102 commas between them.
  EXPECT_EQ(max.size(), 2 + 309 + 102 + 3);

  const std::string tiny = FormatNumber("###.##", -std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny, " -0.00");
}

}  // namespace
}  // namespace vevuz1
