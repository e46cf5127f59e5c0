/*
 * Shows a loaded report in a framed window and scrolls it by keyboard until Esc or the right
 * button. ViewReport holds the position as a top line and a left column, both counted from 1; each
 * key branch moves one of them within its bounds and then redraws through DrawReportView, which
 * keeps no state of its own. The cells under the window are saved before it is drawn and put back
 * on leaving.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "output/report_state.h"
#include "output/show_report_file.h"
#include "platform/keys.h"
#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kKeyRow = Screen::kRows;
constexpr int kPercentCol = 61;
constexpr int kLineCol = 70;
constexpr int kColumnCol = 77;

namespace ctrl {
// Control letters arrive as their place in the alphabet, C as 3 and X as 24. E and X move a line,
// R and C a page, S and D sideways.
inline constexpr int kC = 3;
inline constexpr int kD = 4;
inline constexpr int kE = 5;
inline constexpr int kR = 18;
inline constexpr int kS = 19;
inline constexpr int kX = 24;
}  // namespace ctrl

std::string KeyLine() {
  std::string line = "  Keys: ";
  for (int arrow : {27, 24, 25, 26}) line += static_cast<char>(arrow);
  line += "  PgUp/PgDn   Home/End   ^Home/^End  Exit = Esc                     ";
  return line;
}

std::string LeftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// n / loadedLines x 100 to the nearest whole number, a half to the even one as BASIC's
// CINT has it. One division of exact values, so a true half is never missed.
long Percentage(long n, long loadedLines) {
  if (loadedLines < 1) return 0;
  return std::lround(std::nearbyint(static_cast<double>(n) * 100.0 / loadedLines));
}

// Waits for a key or a left or right button press; a middle press or a pointer move
// alone is not input to the viewer.
KeyInput NextInput(Platform& io) {
  for (;;) {
    io.WaitInput();
    const KeyInput k = io.GetKey();
    if (k.IsKey() || k.left != 0 || k.right != 0) return k;
  }
}

}  // namespace

void DrawReportView(Screen& screen, const ReportLines& lines, long loadedLines, long topLine,
                    int leftColumn, const ReportWindow& window) {
  const std::uint8_t textAttr = MakeAttr(window.textFg, window.textBg);
  const std::uint8_t frameAttr = MakeAttr(window.frameFg, window.frameBg);
  const int rows = window.VisibleRows();
  const auto columns = static_cast<std::size_t>(std::max(window.VisibleColumns(), 0));

  // Drawn off screen and copied in one step, so that scrolling never shows half a window.
  ScreenImage image;
  ClearBuffer(image, textAttr);
  for (int k = 1; k <= rows; ++k) {
    const long n = topLine + k - 1;
    if (n > loadedLines) break;
    const std::string_view line = lines.Line(n);
    const auto from = static_cast<std::size_t>(std::max(leftColumn, 1) - 1);
    // A line that ends left of the window stays blank; substr would throw for a start beyond the
    // line's end.
    if (from >= line.size()) continue;
    PutTextBuffer(image, line.substr(from, columns), window.row1 + k - 1, window.col1 + 1,
                  textAttr);
  }
  // Only the text area is copied, so the frame around it survives each redraw.
  RestoreRegion(screen, CopyRows(image, window.row1, window.col1, window.row2, window.col2),
                window.row1, window.col1, window.row2, window.col2);

  const long last = topLine + rows - 1;
  // The indicators are padded to fixed widths so that a shorter value wipes out a longer one:
  // "L99" must cover "L100".
  PutText(screen, RightAligned(std::to_string(Percentage(last, loadedLines)) + "%", 6), kKeyRow,
          kPercentCol, frameAttr);
  PutText(screen, LeftAligned("L" + std::to_string(last), 6), kKeyRow, kLineCol, frameAttr);
  PutText(screen, LeftAligned("C" + std::to_string(leftColumn + 77), 4), kKeyRow, kColumnCol,
          frameAttr);
}

void ViewReport(ReportState& p, const ReportLines& lines, long loadedLines,
                const ReportWindow& window) {
  Screen& screen = p.screen();
  const int top = window.row1 - 1, left = window.col1 - 1;
  const int bottom = window.row2 + 1, right = window.col2 + 1;
  // Saved before DrawWindow overwrites it, and one cell larger on each side than the text area, to
  // take in the frame.
  const CellBuffer saved = SaveRegion(screen, top, left, bottom, right);
  DrawWindow(p.io, {window.row1, window.col1, window.row2, window.col2},
             {.frame = window.frame,
              .fg = window.frameFg,
              .bg = window.frameBg,
              .titleColour = window.frameFg},
             window.title);
  PutText(screen, KeyLine(), kKeyRow, 1, MakeAttr(window.frameFg, window.frameBg));

  const long page = window.VisibleRows();
  const int columns = window.VisibleColumns();
  const int width = lines.lineWidth;
  long topLine = 1;
  int leftColumn = 1;
  const auto draw = [&] {
    DrawReportView(screen, lines, loadedLines, topLine, leftColumn, window);
  };
  const auto toEnd = [&] { topLine = std::max(loadedLines - page + 1, 1L); };
  draw();

  for (;;) {
    const KeyInput k = NextInput(p.io);
    if (k.ascii == ch::kEsc || k.right != 0) break;
    if (k.IsScan(scan::kUp) || k.ascii == ctrl::kE) {
      if (topLine > 1) {
        --topLine;
        draw();
      }
    } else if (k.IsScan(scan::kDown) || k.ascii == ctrl::kX) {
      if (topLine + page - 1 < loadedLines) {
        ++topLine;
        draw();
      }
    } else if (k.IsScan(scan::kPgUp) || k.ascii == ctrl::kR) {
      topLine = topLine > page ? topLine - page : 1;
      draw();
    } else if (k.IsScan(scan::kPgDn) || k.ascii == ctrl::kC) {
      if (topLine + 2 * page - 1 < loadedLines) {
        topLine += page;
      } else {
        toEnd();
      }
      draw();
    } else if (k.IsScan(scan::kCtrlHome)) {
      topLine = 1;
      draw();
    } else if (k.IsScan(scan::kCtrlEnd)) {
      toEnd();
      draw();
    } else if (k.IsScan(scan::kLeft) || k.ascii == ctrl::kS) {
      if (leftColumn > 1) {
        leftColumn = std::max(leftColumn - 5, 1);
        draw();
      }
    } else if (k.IsScan(scan::kRight) || k.ascii == ctrl::kD) {
      if (leftColumn + columns < width) {
        leftColumn = std::min(leftColumn + 5, width - columns);
        draw();
      }
    } else if (k.IsScan(scan::kHome)) {
      if (leftColumn != 1) {
        leftColumn = 1;
        draw();
      }
    } else if (k.IsScan(scan::kEnd)) {
      leftColumn = std::max(width - columns + 1, 1);
      draw();
    }
  }
  // The key line stays: whoever called the viewer redraws the bottom row.
  RestoreRegion(screen, saved, top, left, bottom, right);
}

}  // namespace vevuz1
