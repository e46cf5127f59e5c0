/*
 * Draws windows and message boxes through a Platform on a null backend and checks single cells,
 * whole rows and saved pictures. Keys are queued in the backend before a message box opens. What
 * the box looked like is then read from backend.shown, while io.screen() holds what is left after
 * it closes. Rows and columns count from 1, and a window's coordinates give its interior, with the
 * frame one cell outside.
 */
#include <gtest/gtest.h>

#include "platform/screen_ops.h"
#include "support/null_backend.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// One screen row as text, code page 437 shown as Unicode.
std::string RowText(const Screen& s, int row) {
  std::string text = ScreenText(s);
  std::size_t start = 0;
  // Each pass moves past one newline, so row 23 skips 22 of them and row 1 none. The row must
  // exist: a failed find gives npos, and adding 1 wraps to 0, the first row again.
  for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

// The length is passed in because size() counts bytes, and a frame character takes three in UTF-8.
// It must not exceed 80, or the cast turns a negative count into a huge one.
std::string Pad(const std::string& utf8Prefix, int visibleLength) {
  return utf8Prefix + std::string(static_cast<std::size_t>(80 - visibleLength), ' ');
}

class WindowsTest : public ::testing::Test {
 protected:
  // Declared before io, which is built from it, so that it exists first and is destroyed last.
  testing::NullBackend backend;
  Platform io{backend};
  Colours colours;
};

TEST_F(WindowsTest, MessageBoxFramesAShortMessageAtTheBottom) {
  backend.keys.push_back(InputEvent::Key(13, 0));
  // Columns 30 to 34 lie under the box, which spans 22 to 54, so the text shows whether the screen
  // is restored.
  PutText(io.screen(), "UNDER", 23, 30, 0x17);
  MessageBox(io, colours, std::string_view("DISK FULL"));

  const Screen& s = backend.shown;  // the screen while the box waited for its key
  const std::string left(21, ' ');
  EXPECT_EQ(RowText(s, 21), Pad(left + "╔[ Message ]════════════════════╗", 54));
  EXPECT_EQ(RowText(s, 22), Pad(left + "║" + std::string(31, ' ') + "║", 54));
  EXPECT_EQ(RowText(s, 23), Pad(left + "║DISK FULL" + std::string(22, ' ') + "║", 54));
  EXPECT_EQ(RowText(s, 25), Pad(left + "╚[ Press any KEY to continue ]══╝", 54));
  EXPECT_EQ(s.At(23, 23).attr, 0x4F);
  EXPECT_EQ(s.At(21, 24).attr, 0x4F);
  EXPECT_EQ(backend.log, std::vector<std::string>{"error-beep"});

  // Afterwards the screen is as it was.
  EXPECT_EQ(RowText(io.screen(), 23).substr(29, 5), "UNDER");
  // The frame's top left corner stood here.
  EXPECT_EQ(io.screen().At(21, 22).ch, ' ');
}

TEST_F(WindowsTest, MessageBoxCutsLongMessagesAndShowsOnlyThePromptForEmptyOnes) {
  backend.keys.push_back(InputEvent::Key(27, 0));
  std::string longMessage(100, 'M');
  MessageBox(io, colours, longMessage);
  EXPECT_EQ(longMessage.size(), 72u) << "the caller's text is cut in place";
  // 74 columns of interior: left 2, right 75, frame in columns 1 and 76.
  EXPECT_EQ(backend.shown.At(21, 1).ch, 201);
  EXPECT_EQ(backend.shown.At(21, 76).ch, 187);
  // The 72 letters start at column 2 and end at 73, leaving two blank columns before the frame.
  EXPECT_EQ(backend.shown.At(23, 73).ch, 'M');
  EXPECT_EQ(backend.shown.At(23, 74).ch, ' ');

  backend.keys.push_back(InputEvent::Key(27, 0));
  colours.monochrome = false;
  MessageBox(io, colours, std::string_view(""));
  EXPECT_EQ(RowText(backend.shown, 24),
            Pad(std::string(22, ' ') + "[ Press any KEY to continue ]", 51));
  EXPECT_EQ(backend.shown.At(24, 23).attr, 0x4F);
  EXPECT_EQ(backend.shown.At(21, 22).ch, ' ') << "no window without a message";
  // One entry for each of the two boxes, so the empty message is logged too.
  EXPECT_EQ(backend.log.size(), 2u);
}

TEST_F(WindowsTest, MessageBoxIsWhiteOnBlackOnMonochromeDisplays) {
  colours.monochrome = true;
  backend.keys.push_back(InputEvent::Key(13, 0));
  MessageBox(io, colours, std::string_view("X"));
  EXPECT_EQ(backend.shown.At(23, 23).attr, 0x0F);
}

TEST_F(WindowsTest, DrawWindowFramesTitlesAndShadows) {
  Screen& s = io.screen();
  DrawWindow(io, {2, 2, 2, 79}, {Frame::kSingleSides, 7, 0, 0, 0, -1});
  EXPECT_EQ(
      RowText(s, 1), "╒" + [] {
        // Built in a loop because the string's fill constructor repeats a single char, and this
        // character is three bytes long.
        std::string h;
        for (int i = 0; i < 78; ++i) h += "═";
        return h;
      }() + "╕");
  EXPECT_EQ(s.At(2, 1).ch, 179);
  EXPECT_EQ(s.At(3, 80).ch, 190);
  EXPECT_FALSE(s.cursor.visible);

  // A title fits when it is at most the interior width less 3; otherwise the frame stays plain.
  DrawWindow(io, {10, 10, 12, 19}, {Frame::kSingle, 7, 1, 0, 0, 14}, "ABCDEFG");
  // The interior is 10 columns wide, so 7 letters just fit: brackets at 10 and 18, letters from 11
  // to 17. Title colour 14 on background 1 gives 0x1E.
  EXPECT_EQ(s.At(9, 10).ch, '[');
  EXPECT_EQ(s.At(9, 11).ch, 'A');
  EXPECT_EQ(s.At(9, 11).attr, 0x1E);
  EXPECT_EQ(s.At(9, 18).ch, ']');
  // Eight letters are one too many, so the plain line (196) runs where the bracket would be.
  DrawWindow(io, {10, 30, 12, 39}, {Frame::kSingle, 7, 1, 0, 0, 14}, "ABCDEFGH");
  EXPECT_EQ(s.At(9, 30).ch, 196);

  // The frame takes rows 4 to 8 and columns 39 to 50, so the probed cells lie outside it: column
  // 37 to the left, 51 to the right, row 9 below.
  struct ShadowCase {
    int shadow;
    int row, col;
    std::uint8_t attr;
    std::uint8_t ch;
  };
  // Window interior rows 5-7, columns 40-49.
  const ShadowCase cases[] = {{-1, 6, 37, 0x00, ' '},     // black, left
                              {-2, 9, 37, 0x08, ' '},     // dark grey, below left
                              {-3, 6, 51, 0x08, ' '},     // dark grey, right
                              {0x70, 8, 37, 0x70, 176}};  // character 176, left
  for (const ShadowCase& c : cases) {
    Screen fresh;
    // s is a reference, so this overwrites the platform's own screen and no shadow from an earlier
    // case can satisfy the next.
    s = fresh;
    DrawWindow(io, {5, 40, 7, 49}, {Frame::kDouble, 7, 0, 0, c.shadow, -1});
    EXPECT_EQ(s.At(c.row, c.col).attr, c.attr) << "shadow " << c.shadow;
    EXPECT_EQ(s.At(c.row, c.col).ch, c.ch) << "shadow " << c.shadow;
  }
}

TEST_F(WindowsTest, GrowingEndsWithTheSamePictureAndPausesOnlyForPositiveDelays) {
  DrawWindow(io, {5, 10, 15, 60}, {Frame::kDouble, 15, 1, 0, -2, 14}, "T");
  const ScreenImage atOnce = SaveScreen(io.screen());

  // Wiped so that the window already drawn cannot make the comparison pass.
  FillScreen(io.screen(), 0x07);
  DrawWindow(io, {5, 10, 15, 60}, {Frame::kDouble, 15, 1, -1, -2, 14}, "T");
  EXPECT_EQ(SaveScreen(io.screen()), atOnce);
  EXPECT_EQ(backend.now, 0) << "a negative delay grows without pausing";

  FillScreen(io.screen(), 0x07);
  // The clock still reads 0 here, so the total checked below comes from this draw alone.
  DrawWindow(io, {5, 10, 15, 60}, {Frame::kDouble, 15, 1, 100, -2, 14}, "T");
  EXPECT_EQ(SaveScreen(io.screen()), atOnce);
  // The width sets the pace: 25 columns a side at three a step is nine steps.
  EXPECT_EQ(backend.now, 9 * 100 * Platform::kScanLineMicros);
}

TEST_F(WindowsTest, ClearMiddleBlanksAndWritesThePageLabel) {
  Screen& s = io.screen();
  PutText(s, "XXXXXXXXXX", 4, 1, 0x07);
  ClearMiddle(s, {4, 1, 25, 80}, 0x17, {3, 12, 140});
  EXPECT_EQ(s.At(4, 1).ch, ' ');
  EXPECT_EQ(s.At(25, 80).attr, 0x17);
  // The label's 12 characters fill columns 68 to 79 of row 3, above the cleared area, and column
  // 80 stays blank.
  EXPECT_EQ(RowText(s, 3).substr(67, 12), "PG 12 of 140");
  EXPECT_EQ(s.At(3, 80).ch, ' ');
  EXPECT_EQ(s.cursor.row, 4);
  EXPECT_EQ(s.cursor.col, 1);
}

}  // namespace
}  // namespace vevuz1
