#include "platform/pdf_layout.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace vevuz1 {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerUnit = kPointsPerInch / kPrinterUnitsPerInch;
constexpr double kMillimetre = kPointsPerInch / 25.4;

// The paper the printer's 80 pica columns were made for, and where they start on a sheet
// unless the margin is set: the same on Letter and on A4, which is only 0.27 inch wider
// than the 8 inches of text. A whole number of pica and near one of condensed columns,
// so that text extraction by columns does not waver between two.
constexpr int kPicaColumns = 80;
constexpr double kDefaultMarginLeft = 0.2 * kPointsPerInch;

// A label on the roll is six 6-lpi lines: one inch.
constexpr int kLabelLines = 6;
constexpr int kRollLabelHeight = kLabelLines * kSixLpiSpacing;
// On a sheet a label's text is set at most at 12 characters per inch, so that the widest
// label line (a city, two blanks and a zip code: 27 columns) fits a cell with room at its
// sides; a wider label is set narrower still.
constexpr double kLabelAdvanceLimit = kPointsPerInch / 12.0;
constexpr double kLabelSidePadding = kPointsPerInch / 8.0;

struct SheetGeometry {
  PaperSize paper;
  int across;
  int down;
  double left;  // of the first cell
  double top;
  double width;  // of a cell
  double height;
  double pitchX;  // from one cell to the next
  double pitchY;
};

// The label makers' published measures.
SheetGeometry Geometry(LabelSheet sheet) {
  if (sheet == LabelSheet::kAveryL7160) {
    // 63.5 x 38.1 mm, 2.54 mm apart across, none down, centred on A4.
    const double width = 63.5 * kMillimetre;
    const double height = 38.1 * kMillimetre;
    const double gap = 2.54 * kMillimetre;
    return {PaperSize::kA4,
            3,
            7,
            (210 * kMillimetre - 3 * width - 2 * gap) / 2,
            (297 * kMillimetre - 7 * height) / 2,
            width,
            height,
            width + gap,
            height};
  }
  // 2 5/8 x 1 inch, 1/8 inch apart across, 3/16 inch from the left, 1/2 inch from the top.
  return {PaperSize::kLetter,
          3,
          10,
          0.1875 * kPointsPerInch,
          0.5 * kPointsPerInch,
          2.625 * kPointsPerInch,
          kPointsPerInch,
          2.75 * kPointsPerInch,
          kPointsPerInch};
}

PaperSize PaperOf(const PdfPageSetup& setup) {
  return setup.labels == LabelSheet::kNone ? setup.paper : Geometry(setup.labels).paper;
}

// How far the margins may go: on paper they leave an inch to print on, on a label sheet
// the cells stay on the sheet.
double RoomAcross(const PdfPageSetup& setup) {
  const double paper = PaperBox(setup).width;
  if (setup.labels == LabelSheet::kNone) return paper - kPointsPerInch;
  const SheetGeometry g = Geometry(setup.labels);
  return paper - (g.left + (g.across - 1) * g.pitchX + g.width);
}
double RoomDown(const PdfPageSetup& setup) {
  const double paper = PaperBox(setup).height;
  if (setup.labels == LabelSheet::kNone) return paper - kPointsPerInch;
  const SheetGeometry g = Geometry(setup.labels);
  return paper - (g.top + (g.down - 1) * g.pitchY + g.height);
}

double Clamped(double points, double room) {
  return std::clamp(points, 0.0, std::max(0.0, room));
}

double MarginLeft(const PdfPageSetup& setup) {
  if (!setup.marginLeftInches) return setup.labels == LabelSheet::kNone ? kDefaultMarginLeft : 0;
  return Clamped(*setup.marginLeftInches * kPointsPerInch, RoomAcross(setup));
}

double MarginTop(const PdfPageSetup& setup) {
  if (!setup.marginTopInches) return 0;
  return Clamped(*setup.marginTopInches * kPointsPerInch, RoomDown(setup));
}

// The columns a run shows: spaces at its ends print nothing unless underlined.
std::pair<std::size_t, std::size_t> Shown(const TextRun& run) {
  if (run.underline) return {0, run.text.size()};
  const std::size_t first = run.text.find_first_not_of(' ');
  if (first == std::string::npos) return {0, 0};
  return {first, run.text.find_last_not_of(' ') + 1};
}

// The run as drawn at origin (left, lineTop) with `scale` points per printer unit across.
void Place(TextRun& run, double left, double top, double scale, std::vector<PlacedRun>& out) {
  const auto [first, last] = Shown(run);
  if (first == last) return;
  run.text.erase(last);
  run.text.erase(0, first);
  const double advance = run.advance * scale;
  out.push_back(PlacedRun{.x = left + (run.x + static_cast<double>(first) * run.advance) * scale,
                          .baseline = top + run.y * kPointsPerUnit + kBaselineBelowLineTop,
                          .advance = advance,
                          .size = std::min(kTextPoints, kTextPointsPerAdvance * advance),
                          .bold = run.bold,
                          .underline = run.underline,
                          .text = std::move(run.text)});
}

std::vector<PdfPage> LayOutPaper(std::vector<PrintedPage> printed, const PdfPageSetup& setup) {
  const PageBox paper = PaperBox(setup);
  const double left = MarginLeft(setup);
  const double top = MarginTop(setup);
  std::vector<PdfPage> pages;
  pages.reserve(printed.size());
  for (PrintedPage& sheet : printed) {
    PdfPage& page = pages.emplace_back(PdfPage{paper.width, paper.height, {}});
    page.runs.reserve(sheet.runs.size());
    for (TextRun& run : sheet.runs) Place(run, left, top, kPointsPerUnit, page.runs);
  }
  return pages;
}

// One label of the roll: its runs with y from the label's top.
using Label = std::vector<TextRun>;

int RoundUpToLabel(int y) {
  return (y + kRollLabelHeight - 1) / kRollLabelHeight * kRollLabelHeight;
}

// Where each page starts on the roll: a form feed moves on to the next label's top.
std::vector<int> PageStarts(const std::vector<PrintedPage>& printed, std::size_t count) {
  std::vector<int> starts(std::max(count, printed.size()) + 1, 0);
  for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
    int end = 0;
    if (p < printed.size()) {
      for (const TextRun& run : printed[p].runs) end = std::max(end, run.y + 1);
    }
    starts[p + 1] = starts[p] + RoundUpToLabel(end);
  }
  return starts;
}

std::vector<Label> CutRoll(std::vector<PrintedPage>& printed, const std::vector<int>& starts) {
  std::vector<Label> labels;
  for (std::size_t p = 0; p < printed.size(); ++p) {
    for (TextRun& run : printed[p].runs) {
      const int rollY = starts[p] + run.y;
      const auto index = static_cast<std::size_t>(rollY / kRollLabelHeight);
      if (labels.size() <= index) labels.resize(index + 1);
      run.y = rollY % kRollLabelHeight;
      labels[index].push_back(std::move(run));
    }
  }
  return labels;
}

// The width a label's text needs, in printer units.
int Extent(const Label& label) {
  int extent = 0;
  for (const TextRun& run : label) {
    const auto [first, last] = Shown(run);
    if (first != last) extent = std::max(extent, run.x + static_cast<int>(last) * run.advance);
  }
  return extent;
}

std::vector<PdfPage> LayOutLabels(std::vector<PrintedPage> printed, const PdfPageSetup& setup,
                                  const std::vector<PrintPosition>& pauses) {
  std::size_t pausePages = 0;
  for (const PrintPosition& pause : pauses) {
    pausePages = std::max(pausePages, static_cast<std::size_t>(std::max(pause.page, 0)) + 1);
  }
  const std::vector<int> starts = PageStarts(printed, pausePages);
  // The labels that start where the report waited.
  std::set<std::size_t> afterPause;
  for (const PrintPosition& pause : pauses) {
    const int rollY =
        starts[static_cast<std::size_t>(std::max(pause.page, 0))] + pause.y + (pause.x > 0 ? 1 : 0);
    afterPause.insert(static_cast<std::size_t>(RoundUpToLabel(rollY) / kRollLabelHeight));
  }

  std::vector<Label> roll = CutRoll(printed, starts);
  std::vector<Label> placed;
  placed.reserve(roll.size());
  for (std::size_t i = 0; i < roll.size(); ++i) {
    if (placed.size() == 1 && afterPause.contains(i) && roll[i] == placed.front()) continue;
    placed.push_back(std::move(roll[i]));
  }

  const PageBox paper = PaperBox(setup);
  const int perSheet = LabelsPerSheet(setup.labels);
  std::vector<PdfPage> pages;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const int cellIndex = static_cast<int>(k % static_cast<std::size_t>(perSheet));
    if (cellIndex == 0) pages.push_back(PdfPage{paper.width, paper.height, {}});
    const PageBox cell = LabelCell(setup, cellIndex);
    const double room = cell.width - 2 * kLabelSidePadding;
    const int extent = Extent(placed[k]);
    double scale = kLabelAdvanceLimit / kPicaAdvance;
    if (extent > 0) scale = std::min(scale, room / extent);
    const double top =
        cell.top + std::max(0.0, (cell.height - kRollLabelHeight * kPointsPerUnit) / 2);
    for (TextRun& run : placed[k]) {
      // A line too low for the label (lines closer than 6 to the inch) is drawn on the
      // label's last line rather than across the cell's edge.
      run.y = std::min(run.y, kRollLabelHeight - kSixLpiSpacing);
      Place(run, cell.left + kLabelSidePadding, top, scale, pages.back().runs);
    }
  }
  return pages;
}

}  // namespace

std::optional<PaperSize> PaperNamed(std::string_view name) {
  if (name == "letter") return PaperSize::kLetter;
  if (name == "a4") return PaperSize::kA4;
  return std::nullopt;
}

std::optional<LabelSheet> LabelSheetNamed(std::string_view name) {
  if (name == "avery5160") return LabelSheet::kAvery5160;
  if (name == "avery-l7160") return LabelSheet::kAveryL7160;
  return std::nullopt;
}

PageBox PaperBox(const PdfPageSetup& setup) {
  if (PaperOf(setup) == PaperSize::kA4) return {0, 0, 210 * kMillimetre, 297 * kMillimetre};
  return {0, 0, 8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

PrinterInterpreter::Form PrinterForm(const PdfPageSetup& setup) {
  if (setup.labels != LabelSheet::kNone) {
    return {.width = kPicaColumns * kPicaAdvance, .length = 0};
  }
  const PageBox paper = PaperBox(setup);
  const auto units = [](double points) {
    return std::max(0, static_cast<int>(points / kPointsPerUnit + 1e-6));
  };
  return {.width = units(paper.width - MarginLeft(setup)),
          .length = units(paper.height - MarginTop(setup))};
}

int LabelsPerSheet(LabelSheet sheet) {
  if (sheet == LabelSheet::kNone) return 0;
  const SheetGeometry g = Geometry(sheet);
  return g.across * g.down;
}

PageBox LabelCell(const PdfPageSetup& setup, int k) {
  const SheetGeometry g = Geometry(setup.labels);
  const int slot = k % (g.across * g.down);
  return {g.left + MarginLeft(setup) + (slot % g.across) * g.pitchX,
          g.top + MarginTop(setup) + (slot / g.across) * g.pitchY, g.width, g.height};
}

std::vector<PdfPage> LayOutPages(std::vector<PrintedPage> printed, const PdfPageSetup& setup,
                                 const std::vector<PrintPosition>& pauses) {
  std::vector<PdfPage> pages = setup.labels == LabelSheet::kNone
                                   ? LayOutPaper(std::move(printed), setup)
                                   : LayOutLabels(std::move(printed), setup, pauses);
  if (pages.empty()) {
    const PageBox paper = PaperBox(setup);
    pages.push_back(PdfPage{paper.width, paper.height, {}});
  }
  return pages;
}

}  // namespace vevuz1
