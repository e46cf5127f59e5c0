#pragma once
// Where the printed pages go on PDF pages: the sheet as the printer fed it (Letter or A4,
// the text from the margins at the printer's pitch and line spacing), or a sheet of labels,
// where each label of the continuous roll the label reports print gets the next cell.
// Pure: the printer interpreter's pages in, pages of text placed in points out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_settings.h"
#include "platform/printer_interpreter.h"

namespace vevuz1 {

// Pica text is set at 12 points, the size of a 10-pitch typewriter face; narrower pitches
// at a size twice their pitch, so that a one-character gap in condensed print still reads
// as a gap to text extraction (which takes narrower gaps for letter spacing). The face is
// then scaled across to the pitch. The baseline lies this far below the top of the print
// line, so that a 6-lpi line holds the text with its descenders.
inline constexpr double kTextPoints = 12.0;
inline constexpr double kTextPointsPerAdvance = 2.0;
inline constexpr double kBaselineBelowLineTop = 9.0;

// Characters to be drawn one after another, each `advance` points on from the last.
// Positions are from the page's top left corner; the baseline is the text's.
struct PlacedRun {
  double x = 0;
  double baseline = 0;
  double advance = 0;
  double size = kTextPoints;  // the face's size in points, before it is scaled across
  bool bold = false;
  bool underline = false;
  std::string text;  // code page 437
  bool operator==(const PlacedRun&) const = default;
};

struct PdfPage {
  double width = 0;  // points
  double height = 0;
  std::vector<PlacedRun> runs;
};

// A rectangle on the page, in points from the top left corner.
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The page the setup prints on, and the form the printer interpreter must be given for it:
// the paper from the margins, or for a label sheet an endless roll 8 inches wide.
PageBox PaperBox(const PdfPageSetup& setup);
PrinterInterpreter::Form PrinterForm(const PdfPageSetup& setup);

// The labels one sheet holds, and where label k (from 0) of a sheet lies on its page.
int LabelsPerSheet(LabelSheet sheet);
PageBox LabelCell(const PdfPageSetup& setup, int k);

// The printed pages laid out as the setup says. `pauses` are where the print head stood
// each time the report waited for the operator; on a label sheet, a label that follows a
// pause while the sheet holds a single label, and prints the same as that one, is the
// alignment sample asked for again and takes no cell. Spaces are not drawn unless
// underlined. Always at least one page, blank when nothing was printed.
std::vector<PdfPage> LayOutPages(std::vector<PrintedPage> printed, const PdfPageSetup& setup,
                                 const std::vector<PrintPosition>& pauses = {});

}  // namespace vevuz1
