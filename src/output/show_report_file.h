#pragma once
// The screen report viewer: a report spooled to disk for the screen is measured, loaded
// into lines (page breaks become a visible band) and shown in a framed window that scrolls
// both ways, since reports run up to 132 columns and the window shows 76.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/screen.h"
#include "ui/windows.h"

namespace vevuz1 {

struct ReportState;

// The loaded report: lines numbered from 1, each at its own length, one after the other
// in one block of text, with where each one starts. A line never reaches past lineWidth,
// and the viewer shows the rest of its width blank, as if the line were padded to it.
struct ReportLines {
  int lineWidth = 0;
  std::string text;
  // Line n is text[starts[n - 1], starts[n]); empty while no line is held.
  std::vector<std::uint32_t> starts;

  // How many lines are held.
  long Count() const { return starts.empty() ? 0 : static_cast<long>(starts.size()) - 1; }
  // Line n, or "" for a line not held.
  std::string_view Line(long n) const;
};

// Room for `lines` lines of `lineWidth` characters at most, `bytes` of text in all: what
// ShowReportFile reserves so that the load never has to move what it has stored. Throws
// RunTimeError 7 when memory runs out.
ReportLines ReserveReportLines(long lines, std::size_t bytes, int lineWidth);

// Loads the spool file, from its start, into `lines` as lines of at most `lineWidth`
// characters. A form feed becomes an empty line, the "Top of Form" band and another empty
// line. With wrap 0 a long line is cut at lineWidth, otherwise it goes on in the following
// lines. lineCount: in, the lines to load (the page breaks' lines come on top); out, the
// lines loaded. The lines already in `lines` are replaced. Returns 0, or -1 for a width
// below 1, a count of 1 line or less, a file that is not open or cannot be read, or no
// memory for the lines.
int LoadReportLines(FileHandle& spool, int lineWidth, int wrap, ReportLines& lines,
                    long& lineCount);

// Where and how ViewReport shows a report. The defaults are the screen report's window.
struct ReportWindow {
  int row1 = 5;  // the text rows and the interior columns; the frame lies around them
  int col1 = 2;
  int row2 = 23;
  int col2 = 79;
  Frame frame = Frame::kDouble;
  int textFg = kBlack;
  int textBg = kLightGrey;
  int frameFg = kYellow;  // also the title, the key line and the position indicators
  int frameBg = kLightGrey;
  std::string title = " Screen Report ";

  int VisibleRows() const { return row2 - row1 + 1; }
  // A blank column on each side of the text.
  int VisibleColumns() const { return col2 - col1 - 1; }
};

// The interactive viewer: returns when the operator leaves with Esc or the right button.
// The cells under the window and its frame are given back; the key line is not.
void ViewReport(ReportState& p, const ReportLines& lines, long loadedLines,
                const ReportWindow& window = {});

// One redraw of the viewer at a position: the text area through an off-screen image in
// one copy, then the position indicators on the key line.
void DrawReportView(Screen& screen, const ReportLines& lines, long loadedLines, long topLine,
                    int leftColumn, const ReportWindow& window = {});

// Measures, checks, loads and shows the spool file; every failure is one message box, and
// the buffer is released on every way out. The file is closed once its lines are in
// memory, before the viewer opens. A handle that is not open is a file that could not be
// opened.
void ShowReportFile(ReportState& p, FileHandle spool);

}  // namespace vevuz1
