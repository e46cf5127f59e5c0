#pragma once
// A scrolling list of the files that match a wildcard, from which the operator picks one.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows.h"

namespace vevuz1 {

struct ReportState;

// The list never holds more names than this.
inline constexpr int kMaxPickedFiles = 1000;

// Where the list goes and how it looks. Rows and columns are those of the list itself:
// a line is a blank, 12 characters of the name and a blank (columns left to left + 13),
// and the frame lies one cell around it.
struct PickFileWindow {
  int top = 10;
  int left = 30;
  int bottom = 15;
  Frame frame = Frame::kSingleSides;
  std::uint8_t windowAttr = 0x30;
  std::uint8_t lineAttr = 0x70;
  std::uint8_t selectedAttr = 0x4F;
  int titleColour = kRed;
  std::string title;
  long growDelay = 0;
  int shadow = 0;
  // Shown before the list when more than kMaxPickedFiles names match.
  std::string tooManyMessage = " MORE THAN 1000 FILES - ONLY THE FIRST 1000 ARE LISTED ";
};

// pattern: a path and a DOS wildcard, matched without regard to case. attribute 0 lists
// plain files, the directory bit (0x10) directories; names beginning with '.' never show.
// On return pattern holds the chosen name (without the path), "ESC" when the operator left
// with Esc or the right button, or "" when nothing matched. The screen under the window
// is as it was before.
void PickFile(ReportState& p, std::string& pattern, int attribute, const PickFileWindow& window);

// The names PickFile would list for pattern and attribute, in the list's order, and
// whether more matched than it lists.
struct FileListing {
  std::vector<std::string> names;
  bool tooMany = false;
};
FileListing ListFiles(const std::string& pattern, int attribute);

}  // namespace vevuz1
