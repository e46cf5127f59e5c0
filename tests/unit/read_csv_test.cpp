/*
 * Feeds byte strings to ReadCsv through a sink that stores what it is told, then compares the
 * stored records, line numbers and faults with tables written by hand. The sink builds one record
 * at a time: Start opens it, Cell appends to it and End moves it to the list, so a record that
 * faults never gets there. The last test starts from cells instead, writing them with
 * AppendCsvRecord and reading them back.
 */
#include "league/read_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/write_csv.h"

namespace vevuz1 {
namespace {

using Cells = std::vector<std::string>;

struct KeptRecord {
  int line = 0;
  Cells cells;
};

// Everything the reader tells, kept; the cells of a record that met a fault are dropped.
struct Read : CsvSink {
  std::vector<KeptRecord> records;
  std::vector<CsvFault> faults;
  KeptRecord reading;

  // Replacing the whole record also clears cells left over from one that ended in a fault, and
  // gives the member a known state again after End has moved from it.
  void Start(int line) override { reading = {line, {}}; }
  void Cell(std::string_view cell) override { reading.cells.emplace_back(cell); }
  void End() override { records.push_back(std::move(reading)); }
  void Fault(const CsvFault& fault) override { faults.push_back(fault); }
};

Read ReadAll(std::string_view bytes) {
  Read read;
  ReadCsv(bytes, read);
  return read;
}

struct Expected {
  int line;
  Cells cells;
};

TEST(ReadCsvTest, RecordsAreCutIntoCellsAndKnownByTheLineTheyStartOn) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Expected> records;
  };
  const Case cases[] = {
      {"LF, no line end at the end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR LF and a byte-order mark",
       "\xEF\xBB\xBFNAME,ZIP\r\nA,00501\r\n",
       {{1, {"NAME", "ZIP"}}, {2, {"A", "00501"}}}},
      {"lone CRs", "a\rb\rc", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
      {"every kind of line end in one file",
       "a\rb\r\nc\nd\r\re\r\n\r\nf\n",
       {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}, {4, {"d"}}, {6, {"e"}}, {8, {"f"}}}},
      {"quoted commas, doubled quotes, line breaks in a cell",
       "x,y\n\"SMITH, JO\",\"12 \"\"B\"\"\r\nST\"\nlast,\"\"\n",
       {{1, {"x", "y"}}, {2, {"SMITH, JO", "12 \"B\"\r\nST"}}, {4, {"last", ""}}}},
      {"blank lines are no records, and do not shift the lines",
       "\n  \na\n\t\r\n\nb,\n",
       {{3, {"a"}}, {6, {"b", ""}}}},
      {"blanks around unquoted cells go, inside quotes they stay",
       " a , \" b \" ,\tc\n",
       {{1, {"a", " b ", "c"}}}},
      {"an empty quoted cell alone is a record", "\"\"\n", {{1, {""}}}},
      {"empty cells", ",,\n", {{1, {"", "", ""}}}},
  };
  for (const Case& c : cases) {
    const Read read = ReadAll(c.bytes);
    EXPECT_TRUE(read.faults.empty()) << c.what;
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(read.records.size(), c.records.size()) << c.what;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(read.records[i].line, c.records[i].line) << c.what << ", record " << i;
      EXPECT_EQ(read.records[i].cells, c.records[i].cells) << c.what << ", record " << i;
    }
  }
}

TEST(ReadCsvTest, AFaultNamesItsRecordAndReadingGoesOnWithTheNextLine) {
  const Read read = ReadAll("h\n12 \"B\" ST\nok\n\"multi\nline\"x\nafter\n\"open\nrest\n");
  ASSERT_EQ(read.faults.size(), 3u);
  EXPECT_EQ(read.faults[0].line, 2);
  EXPECT_NE(read.faults[0].text.find("a quote inside a cell that does not start with one"),
            std::string::npos);
  EXPECT_EQ(read.faults[1].line, 4);
  EXPECT_NE(read.faults[1].text.find("text after the closing quote"), std::string::npos);
  EXPECT_EQ(read.faults[2].line, 7);
  EXPECT_NE(read.faults[2].text.find("closing quote never comes"), std::string::npos);
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[0].cells, Cells{"h"});
  EXPECT_EQ(read.records[1].cells, Cells{"ok"});
  EXPECT_EQ(read.records[2].line, 6);
  EXPECT_EQ(read.records[2].cells, Cells{"after"});
}

// What export writes, import reads back to the same cells.
TEST(ReadCsvTest, WrittenRecordsReadBackToTheSameCells) {
  // These are cells that plain text would lose or change: blanks at the ends, line breaks, a zero
  // byte, and a lone empty cell, which written bare would be a blank line and so no record.
  const std::vector<Cells> records = {
      {"NAME", "NOTE", "ZIP"},
      {"SMITH, JO", "says \"hi\"", "00501"},
      {"  leading", "trailing\t", "line\r\nbreak"},
      {"", "", ""},
      {std::string("zero\0byte", 9), ",", "\""},
      {""},
  };
  std::string csv;
  for (const Cells& r : records) AppendCsvRecord(csv, r);
  // A round trip alone would also pass if every cell were quoted, so the written form is pinned
  // here as well.
  EXPECT_TRUE(csv.starts_with("NAME,NOTE,ZIP\r\n\"SMITH, JO\",\"says \"\"hi\"\"\",00501\r\n"))
      << csv;
  const Read read = ReadAll(csv);
  EXPECT_TRUE(read.faults.empty());
  ASSERT_EQ(read.records.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(read.records[i].cells, records[i]);
}

}  // namespace
}  // namespace vevuz1
