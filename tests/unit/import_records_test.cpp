// A CSV file read in parts at once gives what one reading in order gives: the same records,
// or the same problems on the same lines.

#include "league/import_records.h"

#include <gtest/gtest.h>

#include <string>

#include "data/dictionary.h"
#include "league/league_folder.h"

namespace vevuz1 {
namespace {

// Row i puts a comma inside quotes in its first and last cells and a two-byte É in its name. Row
// 10 reads "PLAYER10, ÉLODIE","10 OAK ST",2015-02-10,"$1,110.50". Months run from 01 to 09 and
// days from 10 to 19, so the dates stay valid for every n.
std::string Rows(int n, const std::string& lineEnd) {
  std::string rows;
  for (int i = 1; i <= n; ++i) {
    rows += "\"PLAYER" + std::to_string(i) + ", ÉLODIE\",\"" + std::to_string(i) +
            " OAK ST\",2015-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) +
            ",\"$1," + std::to_string(100 + i) + ".50\"" + lineEnd;
  }
  return rows;
}

const std::string kHeader = "NAME,STREET,BIRTH DATE,DUES PAID\n";

TEST(ImportRecordsTest, ReadingInPartsGivesWhatReadingInOrderGives) {
  struct Case {
    const char* what;
    std::string csv;
    long limit = 32767;
    // Says whether the reading in order must report no errors. A case with clean set to false
    // still compares records and problems, since a failed reading has to come out the same in
    // parts.
    bool clean = true;
  };
  // The case with limit 25 has 40 good rows, so only the limit can make it fail.
  const Case cases[] = {
      {"quoted commas and accents, LF", kHeader + Rows(40, "\n")},
      {"CR LF and a byte-order mark", "\xEF\xBB\xBF" + kHeader + Rows(40, "\r\n")},
      // More records than LFs: the room made for them is not enough.
      {"records that end in lone CRs after the header", kHeader + Rows(40, "\r")},
      {"blank lines between records", kHeader + Rows(10, "\n") + "\n  \n" + Rows(10, "\n\n")},
      {"a byte-order mark where a later record starts",
       kHeader + Rows(20, "\n") + "\xEF\xBB\xBF" + Rows(20, "\n"), 32767, false},
      {"a cell holding a line break", kHeader + Rows(20, "\n") + "\"A\nB\",,,\n" + Rows(20, "\n"),
       32767, false},
      {"a quote out of place, then more records",
       kHeader + Rows(20, "\n") + "A\"B,,,\n" + Rows(20, "\n"), 32767, false},
      {"a quoted cell never closed", kHeader + Rows(30, "\n") + "\"OPEN,,,\n" + Rows(5, "\n"),
       32767, false},
      {"a bad value and a short record near the end",
       kHeader + Rows(30, "\n") + "X,Y,31/02/2015,1\nONLY\n", 32767, false},
      {"more records than the file may hold", kHeader + Rows(40, "\n"), 25, false},
      {"blank lines before the header", "\n\n" + kHeader + Rows(30, "\n")},
  };
  const Dictionary dictionary = BuiltInDictionary();
  // A reference into dictionary, which must therefore outlive the loop below.
  const FileDictionary& players = dictionary.files[kPlayer];
  Cp437Iconv iconv;
  for (const Case& c : cases) {
    const ImportedRecords inOrder =
        ImportRecords(c.csv, players, kPlayer, c.limit, 0, {false, false, 1}, iconv);
    // Without these two checks a case could pass with both readings failing alike, or both finding
    // nothing.
    EXPECT_EQ(inOrder.errors == 0, c.clean) << c.what;
    if (c.clean) {
      EXPECT_GT(inOrder.count, 0) << c.what;
    }
    // 64 readers outnumber the records of each case, so the split also meets more parts than there
    // are records to share out.
    for (const int readers : {2, 3, 7, 64}) {
      const ImportedRecords inParts =
          ImportRecords(c.csv, players, kPlayer, c.limit, 0, {false, false, readers}, iconv);
      const std::string what = std::string(c.what) + ", " + std::to_string(readers) + " readers";
      EXPECT_EQ(inParts.records, inOrder.records) << what;
      EXPECT_EQ(inParts.count, inOrder.count) << what;
      EXPECT_EQ(inParts.errors, inOrder.errors) << what;
      // Stops the test on a mismatch, because the loop below indexes both lists by the size of
      // one.
      ASSERT_EQ(inParts.problems.size(), inOrder.problems.size()) << what;
      for (std::size_t i = 0; i < inOrder.problems.size(); ++i) {
        EXPECT_EQ(inParts.problems[i].line, inOrder.problems[i].line) << what;
        EXPECT_EQ(inParts.problems[i].column, inOrder.problems[i].column) << what;
        EXPECT_EQ(inParts.problems[i].text, inOrder.problems[i].text) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vevuz1
