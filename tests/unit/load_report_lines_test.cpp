// Loading spool files into the viewer's lines.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/show_report_file.h"
#include "platform/dos_files.h"
#include "shell/program.h"
#include "support/null_backend.h"
#include "support/shown_message.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

const char kBlock = static_cast<char>(178);
// The band of an 80-column report: " Top of Form " from column 33.
const std::string kBand80 = std::string(32, kBlock) + " Top of Form " + std::string(35, kBlock);

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The file open for reading, or a handle that is not open.
FileHandle Opened(const std::string& path) {
  FileHandle file;
  FileOpen(path, 0, 0, file);
  return file;
}

std::string Trimmed(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1));
}

struct Loaded {
  int error = 0;
  long count = 0;
  ReportLines lines;

  // Lines 1 to count without their trailing blanks.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (long n = 1; n <= count; ++n) texts.push_back(Trimmed(lines.Line(n)));
    return texts;
  }
};

class LoadReportLinesTest : public ::testing::Test {
 protected:
  // Loads `bytes` as a spool file with room reserved for `reserve` lines and the file's
  // bytes.
  Loaded Load(std::string_view bytes, int lineWidth = 80, int wrap = 0, long reserve = 100) {
    const std::string path = dir.Write("JUNK.$$$", bytes);
    Loaded result;
    result.lines = ReserveReportLines(reserve, bytes.size(), lineWidth);
    result.count = reserve;
    FileHandle file = Opened(path);
    result.error = LoadReportLines(file, lineWidth, wrap, result.lines, result.count);
    return result;
  }

  TempDir dir;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadReportLinesCases : public LoadReportLinesTest,
                             public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadReportLinesCases, StoresTheLinesAsTheViewerShowsThem) {
  const LoadCase& c = GetParam();
  const Loaded loaded = Load(c.bytes);
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.Texts(), c.lines);
}

const std::string kDigits100 = Repeat("0123456789", 10);

INSTANTIATE_TEST_SUITE_P(
    SpoolFiles, LoadReportLinesCases,
    ::testing::Values(
        LoadCase{"PlainLines", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
        LoadCase{"FormFeedAtTheStart", "\fHEADING\r\nX\r\n", {"", "", kBand80, "", "HEADING", "X"}},
        LoadCase{"FormFeedStartingAPageInTheMiddle",
                 "A\r\n\fPAGE 2\r\nB\r\n",
                 {"A", "", "", kBand80, "", "PAGE 2", "B"}},
        LoadCase{
            "FormFeedInsideALine", "LEFT\fRIGHT SIDE\r\n", {"LEFT", "", kBand80, "", "RIGHT SIDE"}},
        LoadCase{"OneCharacterAfterTheFormFeedIsDropped",
                 "A\r\n\fZ\r\nB\r\n",
                 {"A", "", "", kBand80, "", "B"}},
        LoadCase{"TwoCharactersAfterTheFormFeedAreDropped",
                 "A\r\n\fZY\r\nB\r\n",
                 {"A", "", "", kBand80, "", "B"}},
        LoadCase{"ThreeCharactersAfterTheFormFeedAreKept",
                 "A\r\n\fXYZ\r\nB\r\n",
                 {"A", "", "", kBand80, "", "XYZ", "B"}},
        LoadCase{"FormFeedAtTheEndAfterALineEnd", "R1\r\n\f", {"R1", "", "", kBand80}},
        LoadCase{"StoppedReport",
                 "R1\r\nPrinting Terminated ...\f",
                 {"R1", "Printing Terminated ...", "", kBand80}},
        LoadCase{"LongLineIsCutAtTheWidth",
                 kDigits100 + "\r\nNEXT\r\n",
                 {kDigits100.substr(0, 80), "NEXT"}},
        LoadCase{"LineOfExactlyTheWidth",
                 kDigits100.substr(0, 80) + "\r\nNEXT\r\n",
                 {kDigits100.substr(0, 80), "NEXT"}},
        LoadCase{"LongTextAfterAFormFeedIsCut",
                 "\f" + kDigits100 + "\r\n",
                 {"", "", kBand80, "", kDigits100.substr(0, 80)}},
        // FileReadLine hands a line over 255 characters over in pieces: each piece is
        // a line of its own, cut in turn.
        LoadCase{"LineLongerThanTheReadBuffer",
                 Repeat("A", 255) + Repeat("B", 45) + "\r\nC\r\n",
                 {Repeat("A", 80), Repeat("B", 45), "C"}},
        // Only the read that meets the end of the file is left out, so a last line
        // without its line end is not shown; reports end theirs with a line end or a
        // page eject.
        LoadCase{"NoLineEndAtTheEnd", "A\r\nB", {"A"}}, LoadCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(LoadReportLinesTest, LinesKeepTheirOwnLengthAndTheBandIsTheWidth) {
  const Loaded loaded = Load("SHORT\r\n  TRAILING  \r\n\f\r\n", 132);
  ASSERT_EQ(loaded.error, 0);
  ASSERT_EQ(loaded.count, 6);
  EXPECT_EQ(loaded.lines.Line(1), "SHORT");
  EXPECT_EQ(loaded.lines.Line(2), "  TRAILING  ");
  EXPECT_EQ(loaded.lines.Line(3), "");
  EXPECT_EQ(loaded.lines.Line(5),
            std::string(58, kBlock) + " Top of Form " + std::string(61, kBlock));
  EXPECT_EQ(loaded.lines.lineWidth, 132);
}

TEST_F(LoadReportLinesTest, WrapKeepsTheRestOfALongLineInTheFollowingLines) {
  const Loaded loaded = Load(kDigits100 + Repeat("x", 80) + "\r\nNEXT\r\n", 80, 1);
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.Texts(), (std::vector<std::string>{kDigits100.substr(0, 80),
                                                      kDigits100.substr(80) + Repeat("x", 60),
                                                      Repeat("x", 20), "NEXT"}));
}

TEST_F(LoadReportLinesTest, PageBreaksBeyondTheReserveAreLoadedToo) {
  // Every line a page break: four lines each where the reserve counts about one, and a
  // band's 80 bytes of text where the file has 3.
  const int breaks = 300;
  const long measured = breaks + 1;
  const long reserve = measured + 3 * (measured / 55);
  Loaded loaded = Load(Repeat("\f\r\n", breaks), 80, 0, reserve);

  ASSERT_EQ(loaded.error, 0);
  ASSERT_EQ(loaded.count, 4 * breaks);
  const std::vector<std::string> texts = loaded.Texts();
  for (int b = 0; b < breaks; ++b) {
    SCOPED_TRACE("page break " + std::to_string(b + 1));
    EXPECT_EQ(texts[4 * b], "");
    EXPECT_EQ(texts[4 * b + 1], "");
    EXPECT_EQ(texts[4 * b + 2], kBand80);
    EXPECT_EQ(texts[4 * b + 3], "");
  }
}

TEST_F(LoadReportLinesTest, LinesWithNothingReservedLoadToo) {
  const std::string path = dir.Write("JUNK.$$$", "A\r\nB\r\n");
  ReportLines lines;
  long count = 10;
  FileHandle file = Opened(path);
  ASSERT_EQ(LoadReportLines(file, 80, 0, lines, count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Trimmed(lines.Line(2)), "B");
}

TEST_F(LoadReportLinesTest, ALoadWithinTheReserveNeverMovesTheText) {
  // The memory a report takes is its text once: a move while loading would hold it twice.
  const std::string report = Repeat(Repeat("X", 132) + "\r\n" + "SHORT\r\n", 200) + "\f\r\n";
  const std::string path = dir.Write("JUNK.$$$", report);
  ReportLines lines = ReserveReportLines(410, report.size() + 132, 132);
  const char* const reserved = lines.text.data();
  long count = 410;
  FileHandle file = Opened(path);
  ASSERT_EQ(LoadReportLines(file, 132, 0, lines, count), 0);
  EXPECT_EQ(count, 404);
  EXPECT_EQ(lines.text.data(), reserved);
  EXPECT_EQ(lines.text.size(), 200u * (132 + 5) + 132);
}

TEST_F(LoadReportLinesTest, ALoadReplacesTheLinesHeldBefore) {
  Loaded loaded = Load(Repeat("A LONGER FIRST REPORT\r\n", 50));
  ASSERT_EQ(loaded.error, 0);
  const std::string path = dir.Write("NEXT.$$$", "B\r\nC\r\n");
  long count = 10;
  FileHandle file = Opened(path);
  ASSERT_EQ(LoadReportLines(file, 80, 0, loaded.lines, count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(loaded.lines.Line(1), "B");
  EXPECT_EQ(loaded.lines.Line(2), "C");
  // The two lines and the read that met the end: nothing of the first report is left.
  EXPECT_EQ(loaded.lines.Count(), 3);
  EXPECT_EQ(loaded.lines.Line(4), "");
}

TEST_F(LoadReportLinesTest, RefusesWhatCannotBeLoaded) {
  const std::string path = dir.Write("JUNK.$$$", "A\r\n");
  struct Case {
    const char* what;
    std::string path;
    int width;
    long reserve;
  };
  for (const Case& c :
       {Case{"no width", path, 0, 10}, Case{"a reserve of one line", path, 80, 1},
        Case{"a missing file", dir / "NONE.$$$", 80, 10}, Case{"a folder", dir.path(), 80, 10}}) {
    SCOPED_TRACE(c.what);
    ReportLines lines;
    long count = c.reserve;
    FileHandle file = Opened(c.path);
    EXPECT_EQ(LoadReportLines(file, c.width, 0, lines, count), -1);
  }
}

TEST_F(LoadReportLinesTest, AReadErrorEndsTheLoad) {
  // Reading from the start of the process's own memory fails with an I/O error.
  FileHandle probe;
  if (FileOpen("/proc/self/mem", 0, 0, probe) != 0) GTEST_SKIP() << "no /proc/self/mem";
  FileClose(probe);
  ReportLines lines;
  long count = 10;
  FileHandle mem = Opened("/proc/self/mem");
  EXPECT_EQ(LoadReportLines(mem, 80, 0, lines, count), -1);
}

// A spool file with no line in it (the read that meets its end is all there is).
class ShowReportFileEmptyTest : public ::testing::TestWithParam<std::string>,
                                protected testing::TestProgram<> {
 protected:
  TempDir dir;
};

TEST_P(ShowReportFileEmptyTest, SaysTheFileIsEmpty) {
  backend.keys.push_back(InputEvent::Key(13, 0));
  ShowReportFile(p, Opened(dir.Write("JUNK.$$$", GetParam())));
  EXPECT_EQ(testing::ShownMessage(backend.shown), " TEMPORARY PRINT FILE IS EMPTY");
  EXPECT_TRUE(backend.keys.empty()) << "the message waits for its key, the viewer never runs";
}

INSTANTIATE_TEST_SUITE_P(FilesWithoutALine, ShowReportFileEmptyTest,
                         ::testing::Values(std::string(), std::string("NO LINE END"),
                                           std::string("\f")));

}  // namespace
}  // namespace vevuz1
