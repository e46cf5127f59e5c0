#include "select/select_by_tagging.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "output/report_state.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kTop = 5;
constexpr int kBottom = 20;
constexpr int kMaxLines = kBottom - kTop + 1;
// The window never gets narrower than the status line on its bottom border needs.
constexpr int kMinInnerSpan = 25;
constexpr int kNarrowInnerSpan = 27;

struct FileHeading {
  std::string_view heading;
  int nameColumn;
};

// The files whose heading and name column do not depend on a sort order. Players and
// adults take theirs from the order their entries are in now.
constexpr std::array<FileHeading, kFileCount> kHeadings = {{
    {"CHARTER", 0},
    {"GP:NAME  : AGES:#TEAMS", 0},
    {"IDNO:LEAGUE:TEAM NAME :  SPONSER NAME                :COLOR ", 0},
    {"", 0},  // ADULTS
    {"", 0},  // PLAYER
    {"SPONSORS NAMES                : LEAGUE : TEAMNAME :SIG:CAT: ZIP ", 1},
    {"CODE:NAME                           : PHONE   ", 0},
    {"CODE:NAME                      : HPHONE  ", 0},
    {"YEAR: LEAGUE :CODE:TITLE                        ", 0},
    {"T: LEAGUE :GM#:  DATE  :DAY: TIME :HTM:VTM:FLD :UMP1", 0},
}};

// The entries that may be walked: none when the index in memory belongs to another file,
// and never more than the image holds, whatever count a damaged master record brought in.
long EntriesHeld(const ReportState& p, int file, int entryLength) {
  if (p.loadedIndexFile != file || entryLength < 2 || p.indexImage.empty()) return 0;
  const auto fits = static_cast<long>(p.indexImage.size() / static_cast<std::size_t>(entryLength));
  return std::clamp(p.indexCount, 0L, fits);
}

}  // namespace

TagWindow TagWindowFor(const ReportState& p) {
  TagWindow w;
  const int file = p.ctx.currentFile;
  if (file >= 0 && file < kFileCount) {
    const auto f = static_cast<std::size_t>(file);
    w.entryLength = p.ctx.dictionary.files[f].entryLength;
    if (file == kAdults || file == kPlayer) {
      if (p.indexOrder >= 1 && p.indexOrder <= static_cast<int>(p.sortOrders.size())) {
        w.heading = p.sortOrders[static_cast<std::size_t>(p.indexOrder - 1)].heading;
      }
      w.nameColumn = OrderNameColumn(p, p.indexOrder);
    } else {
      w.heading = kHeadings[f].heading;
      w.nameColumn = kHeadings[f].nameColumn;
    }
  }
  w.entries = EntriesHeld(p, file, w.entryLength);

  w.top = kTop;
  w.bottom = w.entries < kMaxLines ? static_cast<int>(w.entries) + kTop - 1 : kBottom;
  w.left = (80 - w.entryLength - 2) / 2;
  w.right = w.left + w.entryLength + 1;
  const int headingLength = static_cast<int>(w.heading.size());
  if (headingLength > w.entryLength + 1) w.right = w.left + headingLength + 2;
  if (w.right - w.left < kMinInnerSpan) w.right = w.left + kNarrowInnerSpan;
  return w;
}

int SelectByTagging(ReportState& p, LetterSearchMemory& letters) {
  ClearWorkArea(p.screen(), p.colours());
  return TagBrowser(p, letters, TagWindowFor(p), 1);
}

}  // namespace vevuz1
