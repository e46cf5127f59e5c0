/*
 * Feeds printer bytes through the interpreter and checks where the layout puts the resulting text
 * on PDF pages. One page setup drives both steps: it gives the form the interpreter prints on and
 * then the layout of the pages taken from it. Plain paper keeps the printer's positions, while a
 * label sheet cuts one endless roll into labels and places each in a cell. The label tests number
 * their labels and read the numbers back from the cells by geometry, so order and fit are checked
 * together.
 */
#include "platform/pdf_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/printer_interpreter.h"

namespace vevuz1 {

namespace {

constexpr double kInch = 72.0;

PdfPageSetup Labels(LabelSheet sheet) {
  PdfPageSetup setup;
  setup.labels = sheet;
  return setup;
}

// The same setup must go to the form and to the layout, since positions on the printer's form make
// sense only with the margins and paper it was made from. The pauses are roll positions, which
// matter to the label sample test.
std::vector<PdfPage> LayOut(const std::string& bytes, const PdfPageSetup& setup,
                            const std::vector<PrintPosition>& pauses = {}) {
  PrinterInterpreter printer(PrinterForm(setup));
  printer.Feed(bytes);
  return LayOutPages(printer.TakePages(), setup, pauses);
}

TEST(PdfLayout, PaperAndTheFormThePrinterIsGiven) {
  struct Case {
    const char* name;
    PdfPageSetup setup;
    double width, height;
    // Sizes of the paper are in points, the form's in 1/720 inch, ten to a point. Letter is 6120
    // units wide, and the default left margin of 0.2 inch (144 units) leaves 5976. A4 is 8418.9
    // units long and is rounded down to 8418. The label roll's 5760 is 80 columns of 72 units, and
    // its length 0 means no page end.
    PrinterInterpreter::Form form;
  };
  PdfPageSetup a4;
  a4.paper = PaperSize::kA4;
  PdfPageSetup margins;
  margins.marginLeftInches = 0.5;
  margins.marginTopInches = 1.0;
  PdfPageSetup tooWide;
  tooWide.marginLeftInches = 10;
  tooWide.marginTopInches = -1;
  const Case cases[] = {
      // 66 lines of 120 units fill the 7920 of an 11-inch sheet.
      {"letter", {}, 612, 792, {.width = 5976, .length = 7920}},
      {"a4", a4, 595.276, 841.89, {.width = 5808, .length = 8418}},
      {"margins", margins, 612, 792, {.width = 5760, .length = 7200}},
      // Margins leave an inch to print on, and are never negative.
      {"margins out of range", tooWide, 612, 792, {.width = 720, .length = 7920}},
      // A label sheet brings its paper; the roll is endless and 80 columns wide.
      {"5160", Labels(LabelSheet::kAvery5160), 612, 792, {.width = 5760, .length = 0}},
      {"l7160", Labels(LabelSheet::kAveryL7160), 595.276, 841.89, {.width = 5760, .length = 0}},
  };
  for (const Case& c : cases) {
    const PageBox paper = PaperBox(c.setup);
    EXPECT_NEAR(paper.width, c.width, 0.01) << c.name;
    EXPECT_NEAR(paper.height, c.height, 0.01) << c.name;
    const PrinterInterpreter::Form form = PrinterForm(c.setup);
    EXPECT_EQ(form.width, c.form.width) << c.name;
    EXPECT_EQ(form.length, c.form.length) << c.name;
  }
  // Names match exactly: a different case or a shortened sheet name gives nullopt rather than a
  // near match.
  EXPECT_EQ(PaperNamed("a4"), PaperSize::kA4);
  EXPECT_EQ(PaperNamed("letter"), PaperSize::kLetter);
  EXPECT_EQ(PaperNamed("A4"), std::nullopt);
  EXPECT_EQ(LabelSheetNamed("avery5160"), LabelSheet::kAvery5160);
  EXPECT_EQ(LabelSheetNamed("avery-l7160"), LabelSheet::kAveryL7160);
  EXPECT_EQ(LabelSheetNamed("5160"), std::nullopt);
}

TEST(PdfLayout, TextStandsWhereThePrinterPutIt) {
  PdfPageSetup setup;
  setup.marginTopInches = 1.0;
  // The literal is split wherever a letter after an escape is also a hex digit, as in \x0F
  // followed by cd. The codes switch condensed on and off (0F, 12), bold on and off (ESC E, ESC F)
  // and underline on and off (ESC -1, ESC -0). The x offsets count from the 14.4 points of the
  // default left margin: "cd" follows three 7.2-point columns, so it starts 21.6 further in.
  const std::vector<PdfPage> pages = LayOut(
      "\r\n AB\x0F"
      "cd\x12\r\n\x1B"
      "E  x  \x1B"
      "F\x1B-1  \x1B-0   \fZ",
      setup);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].width, 612);
  EXPECT_EQ(pages[0].height, 792);
  // Line 2 (from 1) has its top 12 points below the top margin, its baseline 9 below that.
  // Spaces at the ends of a run are not drawn, unless underlined; a run of spaces only is
  // nothing to draw.
  const std::vector<PlacedRun> want = {
      {.x = 14.4 + 7.2, .baseline = 72 + 12 + 9, .advance = 7.2, .size = 12, .text = "AB"},
      {.x = 14.4 + 21.6, .baseline = 72 + 12 + 9, .advance = 4.2, .size = 8.4, .text = "cd"},
      {.x = 14.4 + 14.4,
       .baseline = 72 + 24 + 9,
       .advance = 7.2,
       .size = 12,
       .bold = true,
       .text = "x"},
      {.x = 14.4 + 5 * 7.2,
       .baseline = 72 + 24 + 9,
       .advance = 7.2,
       .size = 12,
       .underline = true,
       .text = "  "},
  };
  // Stops here when the counts differ, because the loop indexes both lists by the same i.
  ASSERT_EQ(pages[0].runs.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const PlacedRun& got = pages[0].runs[i];
    EXPECT_NEAR(got.x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(got.baseline, want[i].baseline, 1e-9) << i;
    EXPECT_NEAR(got.advance, want[i].advance, 1e-9) << i;
    EXPECT_NEAR(got.size, want[i].size, 1e-9) << i;
    EXPECT_EQ(got.bold, want[i].bold) << i;
    EXPECT_EQ(got.underline, want[i].underline) << i;
    EXPECT_EQ(got.text, want[i].text) << i;
  }
  ASSERT_EQ(pages[1].runs.size(), 1u);
  EXPECT_NEAR(pages[1].runs[0].baseline, 72 + 9, 1e-9) << "the next sheet starts at the top";
}

TEST(PdfLayout, NothingPrintedIsOneBlankPage) {
  // The input holds just a reset, a pitch code, line ends and blanks, so neither setup has
  // anything to draw, yet both must still yield a sheet.
  for (const PdfPageSetup& setup : {PdfPageSetup{}, Labels(LabelSheet::kAvery5160)}) {
    const std::vector<PdfPage> pages = LayOut("\x1B@\x12\r\n   \r\n", setup);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].runs.empty());
    EXPECT_EQ(pages[0].height, 792);
  }
}

// ---- Label sheets ----------------------------------------------------------------------

// A label as the label reports print it: an empty line, four lines, an empty line.
std::string RollLabel(const std::string& first, const std::string& name) {
  // Six line ends in all, so at 120 units a line each label takes exactly 720 units, one inch of
  // roll. The label tests depend on this: one line more or less would shift all the labels after
  // it out of step.
  return "\r\n" + first + "\r\n" + name + "\r\n1200 NORTHWESTERN PARKWAY\r\n" +
         "SAINT LOUIS PARK, MN  55416\r\n\r\n";
}
std::string RollLabel(int k) {
  return RollLabel("LABEL " + std::to_string(k), "WASHINGTON-LEE, CHRISTINA");
}

bool Inside(const PlacedRun& run, const PageBox& cell) {
  const double right = run.x + run.advance * static_cast<double>(run.text.size());
  // Three quarters of the type size stands for the height above the baseline, the same 9 of 12
  // points the text test uses. Descenders are not counted.
  return run.x >= cell.left && right <= cell.left + cell.width &&
         run.baseline - run.size * 0.75 >= cell.top && run.baseline <= cell.top + cell.height;
}

// The label number each cell of each page holds, read from its "LABEL k" line, and
// whether every run lies inside the cell it is read from.
std::vector<std::vector<int>> CellsOf(const std::vector<PdfPage>& pages, const PdfPageSetup& setup,
                                      bool& allInside) {
  allInside = true;
  std::vector<std::vector<int>> sheets;
  for (const PdfPage& page : pages) {
    // A cell stays at -1 unless a "LABEL k" line is found in it, so a cell holding other text also
    // reads as -1.
    std::vector<int>& cells = sheets.emplace_back(LabelsPerSheet(setup.labels), -1);
    for (const PlacedRun& run : page.runs) {
      int cell = -1;
      for (int k = 0; k < LabelsPerSheet(setup.labels); ++k) {
        if (Inside(run, LabelCell(setup, k))) cell = k;
      }
      // A run that fits in no cell is reported through allInside and then skipped, since there is
      // no cell to record it in.
      if (cell < 0) {
        allInside = false;
        continue;
      }
      if (run.text.starts_with("LABEL ")) cells[cell] = std::stoi(run.text.substr(6));
    }
  }
  return sheets;
}

TEST(PdfLabelSheet, LabelKGoesIntoCellK) {
  for (const LabelSheet sheet : {LabelSheet::kAvery5160, LabelSheet::kAveryL7160}) {
    const PdfPageSetup setup = Labels(sheet);
    const int perSheet = LabelsPerSheet(sheet);
    std::string roll = "\x1B@\x12";
    // Two labels more than a sheet holds, numbered from 0, so the second sheet must start again at
    // its first cell: on the 5160, labels 30 and 31 land in cells 0 and 1, and cell 2 stays empty.
    for (int k = 0; k < perSheet + 2; ++k) roll += RollLabel(k);
    bool allInside = false;
    const std::vector<std::vector<int>> cells = CellsOf(LayOut(roll, setup), setup, allInside);
    EXPECT_TRUE(allInside) << "every label's text lies inside a cell";
    ASSERT_EQ(cells.size(), 2u);
    for (int k = 0; k < perSheet; ++k) EXPECT_EQ(cells[0][k], k);
    EXPECT_EQ(cells[1][0], perSheet);
    EXPECT_EQ(cells[1][1], perSheet + 1);
    EXPECT_EQ(cells[1][2], -1);
  }
  EXPECT_EQ(LabelsPerSheet(LabelSheet::kAvery5160), 30);
  EXPECT_EQ(LabelsPerSheet(LabelSheet::kAveryL7160), 21);
  // 5160: three across 2 3/4 inch apart from 3/16 inch, ten down an inch apart from 1/2.
  const PageBox last = LabelCell(Labels(LabelSheet::kAvery5160), 29);
  EXPECT_NEAR(last.left, (0.1875 + 2 * 2.75) * kInch, 1e-9);
  EXPECT_NEAR(last.top, (0.5 + 9) * kInch, 1e-9);
  EXPECT_NEAR(last.width, 2.625 * kInch, 1e-9);
  // The margins shift the cells for a printer that feeds the sheet askew, but never off it.
  PdfPageSetup shifted = Labels(LabelSheet::kAvery5160);
  shifted.marginLeftInches = 0.1;
  // The last row normally ends at 10.5 inches, so a shift of 2 inches would put it at 12.5. The
  // expected bottom edge of 11 inches shows that the shift is cut to the half inch available.
  shifted.marginTopInches = 2.0;
  EXPECT_NEAR(LabelCell(shifted, 0).left, (0.1875 + 0.1) * kInch, 1e-9);
  EXPECT_NEAR(LabelCell(shifted, 29).top + LabelCell(shifted, 29).height, 11 * kInch, 1e-9);
}

TEST(PdfLabelSheet, BlankLabelsKeepTheirCellsAndAFormFeedMovesToTheNextLabel) {
  const PdfPageSetup setup = Labels(LabelSheet::kAvery5160);
  // Six bare line ends make one blank label, which keeps cell 1. The stop line stands on the
  // second line of the fourth label, and the form feed skips the rest of that label, so label 4
  // starts cleanly in cell 4.
  const std::string roll = RollLabel(0) + "\r\n\r\n\r\n\r\n\r\n\r\n" + RollLabel(2) +
                           "\r\nPrinting Terminated ...\f" + RollLabel(4);
  bool allInside = false;
  const std::vector<std::vector<int>> cells = CellsOf(LayOut(roll, setup), setup, allInside);
  EXPECT_TRUE(allInside);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0][0], 0);
  EXPECT_EQ(cells[0][1], -1);
  EXPECT_EQ(cells[0][2], 2);
  EXPECT_EQ(cells[0][3], -1) << "the stop line has the next label's place";
  EXPECT_EQ(cells[0][4], 4);
}

TEST(PdfLabelSheet, TheAlignmentSampleTakesOneCellHoweverOftenItIsPrinted) {
  const PdfPageSetup setup = Labels(LabelSheet::kAvery5160);
  const std::string one = RollLabel(1);
  // The pauses lie at the ends of the first, second and third labels on the roll, 720 units apart.
  const PrintPosition after1{.page = 0, .y = 720, .x = 0};
  const PrintPosition after2{.page = 0, .y = 1440, .x = 0};
  const PrintPosition after3{.page = 0, .y = 2160, .x = 0};
  struct Case {
    const char* name;
    std::string roll;
    std::vector<PrintPosition> pauses;
    std::vector<int> cells;  // the labels of the first four cells
  };
  // In the first case three copies of label 1, each followed by a pause, shrink to one cell. In
  // the last case the pause comes after the second label with none after the first, so the
  // repeated label 2 is kept as a label of its own.
  const Case cases[] = {
      {"asked twice again",
       one + one + one + RollLabel(2) + RollLabel(3),
       {after1, after2, after3},
       {1, 2, 3, -1}},
      {"right the first time", one + RollLabel(2), {after1}, {1, 2, -1, -1}},
      // Two records may well print the same label: only a pause makes a repeat the sample.
      {"the same label twice without a pause", one + one + RollLabel(2), {}, {1, 1, 2, -1}},
      {"a pause later on", one + RollLabel(2) + RollLabel(2), {after2}, {1, 2, 2, -1}},
  };
  for (const Case& c : cases) {
    bool allInside = false;
    const std::vector<std::vector<int>> cells =
        CellsOf(LayOut(c.roll, setup, c.pauses), setup, allInside);
    ASSERT_EQ(cells.size(), 1u) << c.name;
    EXPECT_EQ(std::vector<int>(cells[0].begin(), cells[0].begin() + 4), c.cells) << c.name;
  }
}

TEST(PdfLabelSheet, AWideLabelIsSetNarrowerToFitItsCell) {
  const PdfPageSetup setup = Labels(LabelSheet::kAveryL7160);
  // At 12 characters per inch 60 characters need 5 inches, more than one of three columns on A4
  // can give.
  const std::string wide(60, 'W');
  const std::vector<PdfPage> pages = LayOut(RollLabel("LABEL 0", wide) + RollLabel(1), setup);
  bool allInside = false;
  const std::vector<std::vector<int>> cells = CellsOf(pages, setup, allInside);
  EXPECT_TRUE(allInside);
  EXPECT_EQ(cells[0][0], 0);
  EXPECT_EQ(cells[0][1], 1);
  // An ordinary label is set at 12 characters per inch.
  EXPECT_NEAR(pages[0].runs.back().advance, kInch / 12, 1e-9);
  // Run 1 is the wide name, the second line of label 0. The last run belongs to label 1, whose
  // normal pitch shows that the narrowing does not carry over to the next label.
  EXPECT_LT(pages[0].runs[1].advance, kInch / 12);
}

}  // namespace
}  // namespace vevuz1
