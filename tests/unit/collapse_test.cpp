// The closing animations give back exactly the saved rectangle, one row or column
// at a time from the edges, and touch nothing outside it.

#include "ui/collapse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_ops.h"
#include "support/null_backend.h"

namespace vevuz1 {
namespace {

// Keeps every presented screen: each pause of an animation presents one frame.
class RecordingBackend : public testing::NullBackend {
 public:
  void Present(const Screen& screen, const PointerView& pointer) override {
    NullBackend::Present(screen, pointer);
    frames.push_back(screen);
  }
  std::vector<Screen> frames;
};

enum class Direction { kRows, kColumns };

const char* Name(Direction d) {
  return d == Direction::kRows ? "rows" : "columns";
}

void Collapse(Direction d, Platform& io, const ScreenImage& saved, int row1, int col1, int row2,
              int col2, long delay) {
  if (d == Direction::kRows)
    CollapseRows(io, saved, row1, col1, row2, col2, delay);
  else
    CollapseColumns(io, saved, row1, col1, row2, col2, delay);
}

struct Rect {
  int row1, col1, row2, col2;
  bool Contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
};

// Three pictures that share no cell: the screen the pop-up was opened on, the pop-up,
// and what lies around the pop-up now (which the animation must not touch).
Cell SavedCell(int r, int c) {
  return {static_cast<std::uint8_t>('A' + (r * 3 + c) % 26),
          static_cast<std::uint8_t>(0x10 + (r + c) % 15)};
}
Cell PopupCell(int r, int c) {
  return {static_cast<std::uint8_t>('0' + (r + 2 * c) % 10), 0x4E};
}
Cell AroundCell(int r, int c) {
  return {static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), 0x07};
}

class CollapseTest : public ::testing::Test {
 protected:
  // Saved image everywhere; the screen holds the pop-up inside `popup`, other cells outside.
  void Prepare(const Rect& popup) {
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int c = 1; c <= Screen::kCols; ++c) {
        saved[static_cast<std::size_t>((r - 1) * Screen::kCols + c - 1)] = SavedCell(r, c);
        io.screen().At(r, c) = popup.Contains(r, c) ? PopupCell(r, c) : AroundCell(r, c);
      }
    }
  }

  // The saved cells inside the rectangle, the untouched ones around it.
  ::testing::AssertionResult EndsRestored(const Screen& s, const Rect& rect) {
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int c = 1; c <= Screen::kCols; ++c) {
        const Cell want = rect.Contains(r, c) ? SavedCell(r, c) : AroundCell(r, c);
        if (!(s.At(r, c) == want)) return ::testing::AssertionFailure() << "cell " << r << "," << c;
      }
    }
    return ::testing::AssertionSuccess();
  }

  RecordingBackend backend;
  Platform io{backend};
  ScreenImage saved{};
};

TEST_F(CollapseTest, EverySizeEndsWithTheSavedRectangleAndNothingElseChanged) {
  const Rect sizes[] = {{1, 1, 2, 2},   {10, 40, 12, 42}, {24, 1, 25, 80}, {1, 79, 25, 80},
                        {1, 1, 25, 80}, {2, 2, 25, 80},   {5, 30, 11, 39}, {3, 3, 6, 7},
                        {3, 3, 7, 6},   {1, 1, 24, 79},   {12, 20, 13, 59}};
  for (Direction d : {Direction::kRows, Direction::kColumns}) {
    for (const Rect& rect : sizes) {
      const std::string name = std::string(Name(d)) + " " +
                               std::to_string(rect.row2 - rect.row1 + 1) + "x" +
                               std::to_string(rect.col2 - rect.col1 + 1);
      Prepare(rect);
      backend.frames.clear();
      Collapse(d, io, saved, rect.row1, rect.col1, rect.row2, rect.col2, 1);
      EXPECT_TRUE(EndsRestored(io.screen(), rect)) << name;
      ASSERT_FALSE(backend.frames.empty()) << name << ": a positive delay pauses";
      // Every frame in between leaves the cells around the rectangle alone.
      for (const Screen& frame : backend.frames) {
        for (int r = 1; r <= Screen::kRows; ++r)
          for (int c = 1; c <= Screen::kCols; ++c) {
            if (rect.Contains(r, c)) continue;
            ASSERT_EQ(frame.At(r, c), AroundCell(r, c)) << name << " at " << r << "," << c;
          }
      }
    }
  }
}

// Each frame as the labels of the rectangle's rows (or columns) in order: a digit is
// that row of the saved screen, a letter that row of the pop-up.
struct FramesCase {
  Direction direction;
  int size;
  std::vector<std::string> frames;
};

TEST_F(CollapseTest, ContentsMoveTowardTheMiddleOneStepAtATime) {
  const FramesCase cases[] = {
      {Direction::kRows, 2, {"12"}},
      {Direction::kRows, 3, {"AC3", "123"}},
      {Direction::kRows, 4, {"1AD4", "1234"}},
      {Direction::kRows, 5, {"ABDE5", "1AE45", "12345"}},
      {Direction::kRows, 6, {"1ABEF6", "12AF56", "123456"}},
      {Direction::kColumns, 4, {"1AD4", "1234"}},
      {Direction::kColumns, 5, {"ABDE5", "1AE45", "12345"}},
  };
  const int top = 3, left = 5;
  for (const FramesCase& fc : cases) {
    const bool rows = fc.direction == Direction::kRows;
    // The rows case is 4 columns wide, the columns case 3 rows high.
    const Rect rect{top, left, top + (rows ? fc.size : 3) - 1, left + (rows ? 4 : fc.size) - 1};
    saved.fill(Cell{});
    FillScreen(io.screen(), 0x07);
    for (int r = rect.row1; r <= rect.row2; ++r) {
      for (int c = rect.col1; c <= rect.col2; ++c) {
        const int k = rows ? r - top : c - left;
        saved[static_cast<std::size_t>((r - 1) * Screen::kCols + c - 1)] =
            Cell{static_cast<std::uint8_t>('1' + k), 0x17};
        io.screen().At(r, c) = Cell{static_cast<std::uint8_t>('A' + k), 0x4E};
      }
    }
    backend.frames.clear();
    Collapse(fc.direction, io, saved, rect.row1, rect.col1, rect.row2, rect.col2, 5);

    std::vector<std::string> got;
    for (const Screen& frame : backend.frames) {
      std::string labels;
      for (int k = 0; k < fc.size; ++k) {
        const int r = rows ? top + k : top, c = rows ? left : left + k;
        labels += static_cast<char>(frame.At(r, c).ch);
        // A whole row (or column) moves as one.
        for (int j = 0; j < (rows ? 4 : 3); ++j) {
          const Cell& other = rows ? frame.At(r, left + j) : frame.At(top + j, c);
          EXPECT_EQ(other, frame.At(r, c)) << Name(fc.direction) << " " << fc.size;
        }
      }
      got.push_back(labels);
    }
    EXPECT_EQ(got, fc.frames) << Name(fc.direction) << " " << fc.size;
  }
}

TEST_F(CollapseTest, NoDelayOrANegativeOneRunsWithoutPausesToTheSameEnd) {
  const Rect rect{4, 10, 14, 50};
  for (Direction d : {Direction::kRows, Direction::kColumns}) {
    for (long delay : {0L, -3L}) {
      Prepare(rect);
      backend.frames.clear();
      Collapse(d, io, saved, rect.row1, rect.col1, rect.row2, rect.col2, delay);
      EXPECT_TRUE(EndsRestored(io.screen(), rect)) << Name(d) << " delay " << delay;
      EXPECT_TRUE(backend.frames.empty()) << Name(d) << " delay " << delay;
      EXPECT_EQ(backend.now, 0) << Name(d) << " delay " << delay;
    }
  }
}

TEST_F(CollapseTest, RectanglesAreClippedToTheScreenAndThinOnesSimplyRestored) {
  struct Case {
    Rect asked, onScreen;
    bool animated;
  };
  const Case cases[] = {
      {{20, 70, 30, 90}, {20, 70, 25, 80}, true},
      {{-4, -4, 3, 3}, {1, 1, 3, 3}, true},
      {{7, 10, 7, 60}, {7, 10, 7, 60}, false},    // one row
      {{5, 33, 20, 33}, {5, 33, 20, 33}, false},  // one column
      {{25, 80, 40, 99}, {25, 80, 25, 80}, false},
      {{26, 1, 30, 80}, {0, 0, -1, -1}, false},  // wholly off the screen: nothing to give back
      {{9, 9, 5, 5}, {0, 0, -1, -1}, false},     // upside down
  };
  for (Direction d : {Direction::kRows, Direction::kColumns}) {
    for (const Case& c : cases) {
      Prepare(c.onScreen);
      backend.frames.clear();
      Collapse(d, io, saved, c.asked.row1, c.asked.col1, c.asked.row2, c.asked.col2, 2);
      EXPECT_TRUE(EndsRestored(io.screen(), c.onScreen))
          << Name(d) << " " << c.asked.row1 << "," << c.asked.col1;
      EXPECT_EQ(!backend.frames.empty(), c.animated)
          << Name(d) << " " << c.asked.row1 << "," << c.asked.col1;
    }
  }
}

}  // namespace
}  // namespace vevuz1
