#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "output/show_report_file.h"
#include "platform/dos_files.h"
#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

constexpr char kFormFeed = 12;
constexpr char kBandChar = static_cast<char>(178);
constexpr std::string_view kBandTitle = " Top of Form ";
// Long enough for any report line; a longer one comes back from FileReadLine in pieces.
constexpr std::size_t kReadBytes = 255;

std::string TopOfFormBand(int lineWidth) {
  std::string band(static_cast<std::size_t>(lineWidth), kBandChar);
  const int start = lineWidth / 2 - 7;  // the title's first position, from 1
  for (int i = 0; i < static_cast<int>(kBandTitle.size()); ++i) {
    const int at = start + i - 1;
    if (at >= 0 && at < lineWidth) band[static_cast<std::size_t>(at)] = kBandTitle[i];
  }
  return band;
}

// Writes fixed-width lines into the block, growing it when a line falls beyond it: the
// reserve of 3 lines per 55 is only a guess at the number of page breaks, and a report of
// short pages has more.
class LineStore {
 public:
  explicit LineStore(ReportLines& lines) : lines_(lines) {}

  // Writes through PutFarElement, so a line the block cannot hold is a subscript error
  // and never a write past the block.
  void Store(long n, std::string_view text) {
    if (n > lines_.Room()) Grow(n);
    padded_.assign(text.substr(0, static_cast<std::size_t>(lines_.lineWidth)));
    padded_.resize(static_cast<std::size_t>(lines_.lineWidth), ' ');
    PutFarElement(lines_.block, n, std::span<const char>(padded_));
  }

 private:
  // Doubles the block (in whole units) until line n fits, keeping what is stored.
  void Grow(long n) {
    const std::size_t needed = static_cast<std::size_t>(n) * lines_.lineWidth;
    std::size_t bytes = std::max(lines_.block.size(), ReportLines::kUnitBytes);
    while (bytes < needed) bytes *= 2;
    bytes =
        (bytes + ReportLines::kUnitBytes - 1) / ReportLines::kUnitBytes * ReportLines::kUnitBytes;
    FarArray bigger(bytes);
    if (!lines_.block.empty()) std::memcpy(bigger.data(), lines_.block.data(), lines_.block.size());
    lines_.block = std::move(bigger);
  }

  ReportLines& lines_;
  std::string padded_;
};

}  // namespace

std::string_view ReportLines::Line(long n) const {
  if (n < 1 || n > Room()) return {};
  const auto width = static_cast<std::size_t>(lineWidth);
  return std::string_view(
      reinterpret_cast<const char*>(block.data()) + static_cast<std::size_t>(n - 1) * width, width);
}

ReportLines ReserveReportLines(long capacity, int lineWidth) {
  const double bytes = static_cast<double>(capacity + 2) * lineWidth;
  // The default rounding mode: a half goes to the even neighbour, as BASIC's CINT has it.
  const auto units = static_cast<std::size_t>(std::nearbyint(bytes / ReportLines::kUnitBytes)) + 1;
  ReportLines lines;
  lines.lineWidth = lineWidth;
  lines.block.Allocate(units * ReportLines::kUnitBytes);
  return lines;
}

int LoadReportLines(FileHandle& file, int lineWidth, int wrap, ReportLines& lines,
                    long& lineCount) {
  if (lineWidth < 1 || lineCount <= 1) return -1;
  if (FileRewind(file) != 0) return -1;

  lines.lineWidth = lineWidth;
  LineStore store(lines);
  const std::string band = TopOfFormBand(lineWidth);
  const auto width = static_cast<std::size_t>(lineWidth);
  std::array<char, kReadBytes> buffer{};
  long n = 1;
  long limit = lineCount;
  bool atEnd = false;
  try {
    while (limit >= n && !atEnd) {
      long length = 0;
      int status = 0;
      FileReadLine(file, buffer, length, status);
      // A read error would come back on every further call: the pass ends here.
      if (status > 0) return -1;
      atEnd = status == -1;
      std::string_view text(buffer.data(), static_cast<std::size_t>(length));

      const std::size_t feed = text.find(kFormFeed);
      if (feed != std::string_view::npos) {
        store.Store(n, text.substr(0, feed));
        for (std::string_view filler :
             {std::string_view(), std::string_view(band), std::string_view()}) {
          ++n;
          ++limit;
          store.Store(n, filler);
        }
        // Up to two characters after the form feed are taken for the remains of a line
        // end sent with the page eject and dropped; only longer text follows the band.
        const long p = static_cast<long>(feed) + 1;
        if (p + 2 < length) {
          text.remove_prefix(feed + 1);
          ++n;
          ++limit;
        } else {
          text = {};
        }
      }

      bool cut = false;
      while (text.size() > width) {
        store.Store(n, text.substr(0, width));
        ++n;
        if (wrap == 0) {
          cut = true;
          break;
        }
        text.remove_prefix(width);
      }
      if (!cut) {
        store.Store(n, text);
        ++n;
      }
    }
  } catch (const RunTimeError&) {
    // No memory left to grow the block.
    return -1;
  }
  // The last line stored is the one of the read that met the end of the file.
  lineCount = n - 2;
  return 0;
}

}  // namespace vevuz1
