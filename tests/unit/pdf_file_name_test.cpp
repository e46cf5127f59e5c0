/*
 * Checks how a report title becomes the word that starts a PDF's file name, and how that word, the
 * start time and a running count form the whole name.
 */
#include "platform/pdf_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vevuz1 {
namespace {

TEST(PdfFileNameTest, TheReportsNameBecomesOneReadableWord) {
  struct Case {
    const char* name;
    const char* word;
  };
  // The two bytes of the UTF-8 letter and the space before them collapse into one '-'; its literal
  // is split because \xBC would otherwise take the b and e as hex digits. Six ten-letter words
  // joined by '-' make 65 characters, cut to 60. With "abcd efgh" the cut falls just after the
  // '-', which goes too, leaving 59.
  const Case cases[] = {
      {"player-phonebook", "player-phonebook"},
      {"Player Phonebook", "player-phonebook"},
      {"Phonebook,Compress,BC,SHIRT,PANTS", "phonebook-compress-bc-shirt-pants"},
      {"  M A S T E R  ", "m-a-s-t-e-r"},
      {"Forms - with data", "forms-with-data"},
      {"top 10 players!", "top-10-players"},
      {"../../etc/passwd", "etc-passwd"},
      {".hidden", "hidden"},
      {"Spieler \xC3\xBC"
       "bersicht",
       "spieler-bersicht"},
      {"", "report"},
      {" -/- ", "report"},
      // At most 60 characters, never ending in a '-'.
      {"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij",
       "abcdefghij-abcdefghij-abcdefghij-abcdefghij-abcdefghij-abcde"},
      {"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcd efgh",
       "abcdefghij-abcdefghij-abcdefghij-abcdefghij-abcdefghij-abcd"},
      {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabc",
       "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableFileWord(c.name), c.word) << c.name;
}

TEST(PdfFileNameTest, TheNameHoldsTheMinuteAndFromTheSecondFileItsCount) {
  std::tm started{};
  // std::tm counts years from 1900 and months from 0, so month 11 is December; the 59 seconds must
  // not show in the name.
  started.tm_year = 2026 - 1900;
  started.tm_mon = 11;
  started.tm_mday = 21;
  started.tm_hour = 10;
  started.tm_min = 5;
  started.tm_sec = 59;
  EXPECT_EQ(PdfFileName("player-phonebook", started, 1), "player-phonebook-2026-12-21-1005.pdf");
  EXPECT_EQ(PdfFileName("player-phonebook", started, 2), "player-phonebook-2026-12-21-1005-2.pdf");
  EXPECT_EQ(PdfFileName("", started, 12), "report-2026-12-21-1005-12.pdf");
  started = std::tm{};
  started.tm_year = 100;
  started.tm_mday = 1;
  EXPECT_EQ(PdfFileName("x", started, 1), "x-2000-01-01-0000.pdf");
}

}  // namespace
}  // namespace vevuz1
