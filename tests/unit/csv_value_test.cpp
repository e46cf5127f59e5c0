/*
 * Checks the conversion between a field's fixed-width stored bytes and the text of a CSV cell, in
 * both directions. ExportValue turns stored bytes into a cell still in code page 437, and
 * Cp437Iconv makes that UTF-8; ImportValue takes a UTF-8 cell and gives back stored bytes, a
 * warning or an error. PutValue does the import into a caller's buffer through a slot, which can
 * also ask for right alignment. Expected numbers are built with the record codec, so comparisons
 * are made on bytes and not on rounded values.
 */
#include "league/csv_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/record_codec.h"

namespace vevuz1 {
namespace {

// In these definitions the second number selects the kind of value and the third is the count of
// stored bytes: 8 for the text, 3 for the date, 8 for a double, 2 for a 16-bit integer.
const FieldDef kText{"NOTE", 1, 8, 8, ""};
const FieldDef kDate{"BIRTH DATE", 3, 3, 8, ""};
const FieldDef kMoney{"DUES PAID", 4, 8, 7, "$###.##"};
const FieldDef kAverage{"BAVG", 5, 8, 4, " .###"};
const FieldDef kCount{"HR", 7, 2, 3, "###"};

// The year byte counts from 1900, so 114 is 2014 and 255 is 2155. The braced list keeps zero
// bytes, so Date(0, 0, 0) is still three bytes long.
std::string Date(int yearByte, int month, int day) {
  return {static_cast<char>(yearByte), static_cast<char>(month), static_cast<char>(day)};
}

TEST(CsvValueTest, StoredValuesAreWrittenInTheirShortestExactForm) {
  struct Case {
    const FieldDef& field;
    std::string stored;
    std::string cell;
  };
  // Only trailing blanks are dropped from text: leading blanks and NULs stay, and the NUL cases
  // need an explicit length because a plain literal would end at the first one. A date of three
  // zero bytes is an empty cell, but month 200 and day 99 are written as they stand, since export
  // does not check the calendar.
  const Case cases[] = {
      {kText, "SMITH   ", "SMITH"},
      {kText, "  8     ", "  8"},
      {kText, "        ", ""},
      {kText, std::string("A\0\0     ", 8), std::string("A\0\0", 3)},
      {kDate, Date(0, 0, 0), ""},
      {kDate, Date(114, 5, 9), "2014-05-09"},
      {kDate, Date(100, 0, 0), "2000-00-00"},
      {kDate, Date(0, 1, 1), "1900-01-01"},
      {kDate, Date(255, 200, 99), "2155-200-99"},
      {kMoney, EncodeDouble(12.5), "12.5"},
      {kMoney, EncodeDouble(35.0), "35"},
      {kMoney, EncodeDouble(0.1 + 0.2), "0.30000000000000004"},
      {kMoney, EncodeDouble(-0.0), "-0"},
      {kAverage, EncodeDouble(1.0 / 3), "0.3333333333333333"},
      {kAverage, EncodeDouble(1e21), "1e+21"},
      {kAverage, EncodeDouble(std::numeric_limits<double>::denorm_min()), "5e-324"},
      {kCount, EncodeInt16(-32768), "-32768"},
      {kCount, EncodeInt16(7), "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportValue(c.field, c.stored), c.cell) << c.cell;
}

TEST(CsvValueTest, EveryExportedValueImportsBackToItsBytes) {
  Cp437Iconv iconv;
  // Values at the edges of each kind: partial dates with a zero month or day, negative zero, the
  // largest double, the smallest normal and the smallest subnormal one, and both ends of the
  // 16-bit range.
  const std::pair<const FieldDef*, std::string> stored[] = {
      {&kText, "SMITH   "},
      {&kText,
       "\x82"
       "T\x90     "},
      {&kText, " \t x    "},
      {&kDate, Date(100, 0, 0)},
      {&kDate, Date(114, 5, 0)},
      {&kDate, Date(96, 0, 17)},
      {&kDate, Date(116, 2, 29)},
      {&kDate, Date(0, 0, 0)},
      {&kMoney, EncodeDouble(1234.005)},
      {&kMoney, EncodeDouble(-0.0)},
      {&kAverage, EncodeDouble(std::numeric_limits<double>::max())},
      {&kAverage, EncodeDouble(std::numeric_limits<double>::denorm_min())},
      {&kAverage, EncodeDouble(2.2250738585072014e-308)},
      {&kCount, EncodeInt16(32767)},
      {&kCount, EncodeInt16(-32768)},
  };
  for (const auto& [field, bytes] : stored) {
    // Export leaves text in code page 437 and import expects UTF-8, so the cell is converted
    // between the two: the stored byte 0x82 passes through as é and must come back as 0x82.
    const std::string cell = iconv.ToUtf8(ExportValue(*field, bytes));
    const ImportedValue back = ImportValue(*field, cell, false, iconv);
    EXPECT_EQ(back.error, "") << cell;
    // Comparing bytes catches what a numeric comparison would miss, such as -0.0 coming back as
    // 0.0.
    EXPECT_EQ(back.stored, bytes) << cell;
  }
}

TEST(CsvValueTest, TheFormsPeopleWriteAreTaken) {
  Cp437Iconv iconv;
  struct Case {
    const FieldDef& field;
    std::string cell;
    std::string stored;
  };
  // An empty cell is a valid value for each kind: blanks for text, zero bytes for a date, zero for
  // a number. The sign may stand on either side of the dollar sign, and a whole number may carry
  // decimals if they are zero, so 12.00 is stored as 12.
  const Case cases[] = {
      {kText, "Zo\xC3\xAB  ", "Zo\x89     "},
      {kText, "", "        "},
      {kDate, "05/09/2014", Date(114, 5, 9)},
      {kDate, "5/9/2014", Date(114, 5, 9)},
      {kDate, " 2014-5-9 ", Date(114, 5, 9)},
      {kDate, "02/29/2016", Date(116, 2, 29)},
      {kDate, "0000-00-00", Date(0, 0, 0)},
      {kDate, "", Date(0, 0, 0)},
      {kMoney, "$1,234.50", EncodeDouble(1234.5)},
      {kMoney, "-$5", EncodeDouble(-5)},
      {kMoney, "$-5.25", EncodeDouble(-5.25)},
      {kMoney, "+12", EncodeDouble(12)},
      {kMoney, " 1,000,000 ", EncodeDouble(1e6)},
      {kMoney, "", EncodeDouble(0)},
      {kAverage, ".333", EncodeDouble(0.333)},
      {kAverage, "1e-3", EncodeDouble(0.001)},
      {kAverage, "7.", EncodeDouble(7)},
      {kCount, "12", EncodeInt16(12)},
      {kCount, "12.00", EncodeInt16(12)},
      {kCount, "1,200", EncodeInt16(1200)},
      {kCount, "", EncodeInt16(0)},
  };
  for (const Case& c : cases) {
    const ImportedValue value = ImportValue(c.field, c.cell, false, iconv);
    EXPECT_EQ(value.error, "") << c.cell;
    EXPECT_EQ(value.stored, c.stored) << c.cell;
  }
}

// A number kept as text right-aligned (AGE), so that 8 sorts before 10 however the cell
// is written; the blanks around it are not part of it.
TEST(CsvValueTest, ARightAlignedTextIsStoredAgainstTheRightOfItsField) {
  Cp437Iconv iconv;
  const FieldDef age{"AGE", 1, 2, 2, ""};
  const FieldSlot slot = SlotOf(age, true);
  struct Case {
    std::string cell;
    std::string stored;
  };
  const Case cases[] = {
      {"8", " 8"},  {" 8", " 8"}, {"8 ", " 8"},          {"   8  ", " 8"},
      {"10", "10"}, {"", "  "},   {"\xC3\xA9", " \x82"},  // é
  };
  for (const Case& c : cases) {
    // The buffer starts as xx so that a byte PutValue failed to write would show.
    std::string stored = "xx";
    const ValueProblem problem = PutValue(slot, c.cell, false, iconv, stored.data());
    EXPECT_EQ(problem.error, "") << c.cell;
    EXPECT_EQ(stored, c.stored) << c.cell;
  }
  std::string stored = "xx";
  EXPECT_NE(PutValue(slot, "123", false, iconv, stored.data()).error, "");
  // A refused value leaves the buffer as it was.
  EXPECT_EQ(stored, "xx");
  // Width is counted in characters, not UTF-8 bytes: this cell is three characters in five bytes,
  // and the cut keeps the first two, stored as 1 and 0x82.
  EXPECT_NE(PutValue(slot, "1\xC3\xA9\xC3\xA9", true, iconv, stored.data()).warning, "");
  EXPECT_EQ(stored, "1\x82");
  // Any other text keeps its leading blanks and goes to the left.
  EXPECT_EQ(ImportValue(age, " 8", false, iconv).stored, " 8");
  EXPECT_EQ(ImportValue(age, "8", false, iconv).stored, "8 ");
}

TEST(CsvValueTest, AWrongValueSaysWhatIsWrongWithIt) {
  Cp437Iconv iconv;
  struct Case {
    const FieldDef& field;
    std::string cell;
    std::string error;
  };
  // February 1900 has 28 days because a century year is a leap year only when divisible by 400.
  // The year 2156 would need 256 in the year byte, one more than it holds. The hint on how to
  // write an amount comes with the money field's errors and not with the average's.
  const Case cases[] = {
      {kDate, "2015-02-29", "\"2015-02-29\" is not a date (February 2015 has 28 days)"},
      {kDate, "1900-02-29", "\"1900-02-29\" is not a date (February 1900 has 28 days)"},
      {kDate, "2014-00-32", "\"2014-00-32\" is not a date (use YYYY-MM-DD or MM/DD/YYYY)"},
      {kDate, "00/09/2014", "\"00/09/2014\" is not a date (use YYYY-MM-DD or MM/DD/YYYY)"},
      {kDate, "2014-05-09T10:00",
       "\"2014-05-09T10:00\" is not a date (use YYYY-MM-DD or "
       "MM/DD/YYYY)"},
      {kDate, "May 9, 2014", "\"May 9, 2014\" is not a date (use YYYY-MM-DD or MM/DD/YYYY)"},
      {kDate, "2156-01-01", "\"2156-01-01\" is outside the years a date can hold (1900 to 2155)"},
      {kMoney, "1.234,50",
       "\"1.234,50\" is not a number (an amount is written 1234.50, or "
       "$1,234.50)"},
      {kMoney, "$1e3", "\"$1e3\" is not a number (an amount is written 1234.50, or $1,234.50)"},
      {kMoney, "nan", "\"nan\" is not a number (an amount is written 1234.50, or $1,234.50)"},
      {kAverage, "inf", "\"inf\" is not a number"},
      {kAverage, "$", "\"$\" is not a number"},
      {kAverage, "1e-400", "\"1e-400\" is beyond the numbers a field can hold"},
      {kCount, "32768", "\"32768\" does not fit the field (a whole number from -32768 to 32767)"},
      {kCount, "$5", "\"$5\" is not a whole number"},
      {kText, "WIDER TH\xC3\x84N",
       "\"WIDER TH\xC3\x84N\" is 10 characters, wider than the field's 8 (shorten it, or import "
       "with --truncate)"},
      {kText, "a\rb", "\"a\rb\" holds a line break, and a field is one line of text"},
  };
  for (const Case& c : cases) {
    const ImportedValue value = ImportValue(c.field, c.cell, false, iconv);
    EXPECT_EQ(value.error, c.error) << c.cell;
    // An error comes with no stored bytes, so a refused cell cannot pass for a blank or zero
    // value.
    EXPECT_EQ(value.stored, "") << c.cell;
  }
  // Cut only when asked, and then told.
  const ImportedValue cut = ImportValue(kText, "WIDER TH\xC3\x84N", true, iconv);
  // A cut is reported as a warning while the error stays empty, so a caller that looks only at the
  // error would not learn that text was lost.
  EXPECT_EQ(cut.error, "");
  EXPECT_EQ(cut.stored, "WIDER TH");
  EXPECT_EQ(cut.warning, "\"WIDER TH\xC3\x84N\" cut to the field's 8 characters: \"WIDER TH\"");
}

}  // namespace
}  // namespace vevuz1
