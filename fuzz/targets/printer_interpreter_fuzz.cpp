// The printer interpreter on any bytes (a form template can carry any control bytes into a
// report), in pieces of a fuzzed size, on Letter, A4 or a label sheet with fuzzed margins,
// the pages laid out, and for short inputs written as a PDF in memory.
//
// Layout: a flags byte (bits 0-1 the sheet: Letter, A4, 5160, L7160; bit 2 margins follow;
// bit 3 write the PDF; bit 4 a pause after every piece), then with bit 2 the left and top
// margins in hundredths of an inch (0 to 2.55), a byte for the piece size (1 to 256), and
// the rest is what the printer is sent.
//
// Invariants: no control byte is ever printed; every run lies inside the printer's form
// and has a pitch its modes give; the same bytes in one piece give the same pages; every
// placed run lies on its page, and on a label sheet inside a cell; a written PDF is whole.

#include <cmath>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/find_mono_font.h"
#include "platform/pdf_layout.h"
#include "platform/printer_interpreter.h"
#include "platform/write_pdf.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxPdfInput = 4096;

void CheckRuns(const std::vector<PrintedPage>& pages, const PrinterInterpreter::Form& form,
               std::size_t bytes) {
  Require(pages.size() <= bytes + 1, "more pages than bytes");
  for (const PrintedPage& page : pages) {
    for (const TextRun& run : page.runs) {
      Require(!run.text.empty(), "an empty run");
      for (const char c : run.text) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 && byte != 0x7F, "control byte " + std::to_string(byte) + " printed");
      }
      const int pitch = run.condensed ? kCondensedAdvance : kPicaAdvance;
      Require(run.advance == (run.doubleWidth ? 2 * pitch : pitch), "a pitch no mode gives");
      Require(run.x >= 0 && run.end() <= form.width, "a run past the form's width");
      Require(run.y >= 0, "a run above the form");
      if (form.length > 0) {
        Require(run.y + kEightLpiSpacing <= form.length, "a run past the sheet's end");
      }
    }
  }
}

void CheckPlaced(const std::vector<PdfPage>& pages, const PdfPageSetup& setup) {
  Require(!pages.empty(), "no page laid out");
  for (const PdfPage& page : pages) {
    for (const PlacedRun& run : page.runs) {
      Require(!run.text.empty(), "an empty placed run");
      Require(run.advance > 0 && run.size > 0 && run.size <= kTextPoints, "a bad size");
      const double right = run.x + run.advance * static_cast<double>(run.text.size());
      Require(run.x >= -1e-6 && right <= page.width + 1e-6, "text off the page's sides");
      Require(run.baseline - kBaselineBelowLineTop >= -1e-6 && run.baseline <= page.height,
              "text off the page's top or bottom");
      if (setup.labels == LabelSheet::kNone) continue;
      bool inCell = false;
      for (int k = 0; k < LabelsPerSheet(setup.labels) && !inCell; ++k) {
        const PageBox cell = LabelCell(setup, k);
        inCell = run.x >= cell.left - 1e-6 && right <= cell.left + cell.width + 1e-6 &&
                 run.baseline - kBaselineBelowLineTop >= cell.top - 1e-6 &&
                 run.baseline <= cell.top + cell.height;
      }
      Require(inCell, "label text outside every cell");
    }
  }
}

const MonospacedFont* Font() {
  static const FontSearch found = FindMonospacedFont();
  return found.problem.empty() ? &found.font : nullptr;
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  Bytes in(data, size);
  const std::uint8_t flags = in.Byte();
  PdfPageSetup setup;
  switch (flags & 3) {
    case 1:
      setup.paper = PaperSize::kA4;
      break;
    case 2:
      setup.labels = LabelSheet::kAvery5160;
      break;
    case 3:
      setup.labels = LabelSheet::kAveryL7160;
      break;
    default:
      break;
  }
  if (flags & 4) {
    setup.marginLeftInches = in.Byte() / 100.0;
    setup.marginTopInches = in.Byte() / 100.0;
  }
  const std::size_t piece = 1 + in.Byte();
  const std::string bytes = in.Rest();

  const PrinterInterpreter::Form form = PrinterForm(setup);
  PrinterInterpreter whole(form);
  whole.Feed(bytes);
  PrinterInterpreter pieces(form);
  std::vector<PrintPosition> pauses;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    pieces.Feed(std::string_view(bytes).substr(at, piece));
    if (flags & 16) pauses.push_back(pieces.position());
  }
  Require(pieces.position() == whole.position(), "the head stands elsewhere after pieces");
  const std::vector<PrintedPage> printed = pieces.TakePages();
  Require(printed == whole.Pages(), "pieces print other pages than the whole");
  CheckRuns(printed, form, bytes.size());

  const std::vector<PdfPage> pages = LayOutPages(printed, setup, pauses);
  CheckPlaced(pages, setup);

  if ((flags & 8) && bytes.size() <= kMaxPdfInput && (CourierShows(pages) || Font())) {
    std::string pdf;
    WritePdf(pages, {.font = Font(), .title = ""},
             [&pdf](std::string_view chunk) { pdf.append(chunk); });
    Require(pdf.starts_with("%PDF-1.") && pdf.find("%%EOF", pdf.size() - 8) != std::string::npos,
            "the PDF is not whole");
  }
  return 0;
}
