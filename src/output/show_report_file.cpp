#include "output/show_report_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "output/report_state.h"
#include "platform/dos_files.h"
#include "platform/run_time_error.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kCannotOpen = " COULD NOT OPEN TEMPORARY ON DISK FILE ";
constexpr std::string_view kEmpty = " TEMPORARY PRINT FILE IS EMPTY ";
constexpr std::string_view kTooLarge = " REPORT IS LARGER THAN AVAILABLE MEMORY; CAN NOT DISPLAY ";
constexpr std::string_view kLoadError = " ERROR IN FILE LOAD ";

constexpr int kMinLineWidth = 80;
constexpr char kFormFeed = 12;
// The measuring pass reads in smaller pieces than the loader, so a very long line counts
// as more lines here than it fills there and the reserve is never short of it.
constexpr std::size_t kMeasureBytes = 196;

struct Measure {
  long count = 0;  // FileReadLine calls up to the end of the file, the last one included
  int lineWidth = kMinLineWidth;
  long formFeeds = 0;
  bool readError = false;
};

Measure MeasureReport(FileHandle& file) {
  Measure m;
  std::array<char, kMeasureBytes> buffer{};
  for (;;) {
    long length = 0;
    int status = 0;
    FileReadLine(file, buffer, length, status);
    ++m.count;
    if (length > m.lineWidth) m.lineWidth = static_cast<int>(length);
    m.formFeeds += std::count(buffer.begin(), buffer.begin() + length, kFormFeed);
    if (status == -1) break;
    // A read error would come back on every further call.
    if (status != 0) {
      m.readError = true;
      break;
    }
  }
  return m;
}

}  // namespace

void ShowReportFile(ReportState& p, FileHandle spool) {
  if (!spool.valid() || FileRewind(spool) != 0) {
    MessageBox(p.io, p.colours(), kCannotOpen);
    return;
  }
  const Measure m = MeasureReport(spool);
  if (m.readError) {
    MessageBox(p.io, p.colours(), kLoadError);
    return;
  }
  // The read that meets the end of the file counts too, so a file with no line is 1.
  if (m.count < 2) {
    MessageBox(p.io, p.colours(), kEmpty);
    return;
  }

  // Room for the bands of one page break in every 55 lines. What the context allows is
  // measured as lines of the widest line's width, though the lines are kept at their own
  // lengths: a report is shown, or refused, by the same rule whatever it holds.
  const long capacity = m.count + 3 * (m.count / 55);
  const std::int64_t bytes = static_cast<std::int64_t>(capacity + 2) * m.lineWidth;
  if (bytes > p.ctx.memoryBytes) {
    MessageBox(p.io, p.colours(), kTooLarge);
    return;
  }
  // The lines' text is the file's bytes less its line ends, and a band for each page
  // break at most: reserved at once, it is never moved while the lines come in. (A size
  // that cannot be had reserves nothing, and the text grows as the lines need.)
  std::int64_t fileBytes = 0;
  if (FileSize(spool, fileBytes) != 0) fileBytes = 0;
  ReportLines lines;
  try {
    lines = ReserveReportLines(
        capacity, static_cast<std::size_t>(fileBytes + m.formFeeds * m.lineWidth), m.lineWidth);
  } catch (const RunTimeError&) {
    MessageBox(p.io, p.colours(), kTooLarge);
    return;
  }
  long loaded = capacity;
  const int loadError = LoadReportLines(spool, m.lineWidth, 0, lines, loaded);
  // Its lines are in memory now: the file is not kept while the operator reads them.
  FileClose(spool);
  if (loadError != 0) {
    MessageBox(p.io, p.colours(), kLoadError);
    return;
  }
  ViewReport(p, lines, loaded);
}

}  // namespace vevuz1
