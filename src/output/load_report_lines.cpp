#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Appends the lines to the text, each at its own length, cut at the width.
class LineStore {
 public:
  explicit LineStore(ReportLines& lines) : lines_(lines) {
    lines_.text.clear();
    lines_.starts.assign(1, 0);
  }

  // Line n is the line stored last, stored again, or one after it; lines skipped on the
  // way are empty.
  void Store(long n, std::string_view text) {
    std::string& block = lines_.text;
    std::vector<std::uint32_t>& starts = lines_.starts;
    if (n < 1 || n < lines_.Count()) throw RunTimeError(kSubscriptOutOfRange);
    if (n == lines_.Count()) {
      block.resize(starts[static_cast<std::size_t>(n - 1)]);
      starts.pop_back();
    }
    while (lines_.Count() < n - 1) starts.push_back(starts.back());
    text = text.substr(0, static_cast<std::size_t>(lines_.lineWidth));
    // The starts are 32 bits: no report comes near 4 GiB, and the memory check refuses one
    // long before.
    if (block.size() + text.size() > UINT32_MAX) throw RunTimeError(kOutOfMemory);
    block.append(text);
    starts.push_back(static_cast<std::uint32_t>(block.size()));
  }

 private:
  ReportLines& lines_;
};

}  // namespace

std::string_view ReportLines::Line(long n) const {
  if (n < 1 || n > Count()) return {};
  const auto at = static_cast<std::size_t>(n);
  return std::string_view(text).substr(starts[at - 1], starts[at] - starts[at - 1]);
}

ReportLines ReserveReportLines(long lines, std::size_t bytes, int lineWidth) {
  ReportLines reserved;
  reserved.lineWidth = lineWidth;
  try {
    reserved.starts.reserve(static_cast<std::size_t>(std::max(lines, 0L)) + 1);
    reserved.text.reserve(bytes);
  } catch (const std::bad_alloc&) {
    throw RunTimeError(kOutOfMemory);
  } catch (const std::length_error&) {
    throw RunTimeError(kOutOfMemory);
  }
  return reserved;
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
    // No memory left for the lines.
    return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const std::length_error&) {
    return -1;
  }
  // The last line stored is the one of the read that met the end of the file.
  lineCount = n - 2;
  return 0;
}

}  // namespace vevuz1
