#include "ui/popup_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/pointer_chase.h"
#include "platform/screen_ops.h"
#include "ui/collapse.h"
#include "ui/show_help.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr std::string_view kHelpLine = " Select using UP,DOWN,HOME,END,1st character - Press ENTER";
constexpr long kGrowDelay = 1000;
constexpr long kCloseDelay = 700;

// Half of d rounded to the nearest whole number, a half going to the even neighbour.
int HalfToEven(int d) {
  const int half = d / 2;
  if (d % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

void StripTrailingBlanks(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

class PopupMenuRun {
 public:
  PopupMenuRun(Platform& io, const Colours& colours, const HelpFile& help,
               std::vector<std::string>& items, int row, int col, int n)
      : io_(io),
        colours_(colours),
        help_(help),
        s_(io.screen()),
        items_(items),
        row_(row),
        col_(col),
        n_(n),
        menuAttr_(colours.menu),
        selectAttr_(colours.menuSelect) {}

  // Draws the menu; returns the first column of the help line, which bounds what is
  // given back on leaving.
  int Open(bool keyLine);
  // true when a choice was made (Enter, the left button or a letter); false when
  // choice has been set to 0 or n + 1.
  bool Choose(int& choice);

 private:
  KeyInput ReadInput(int choice);
  void Highlight(int choice);
  int RowOf(int choice) const { return row_ + choice - 1; }

  Platform& io_;
  const Colours& colours_;
  const HelpFile& help_;
  Screen& s_;
  std::vector<std::string>& items_;
  int row_, col_, n_;
  int width_ = 0;
  std::uint8_t menuAttr_, selectAttr_;
  int previous_ = 1;
  int restRow_ = 1;
  PointerChase chase_;
};

int PopupMenuRun::Open(bool keyLine) {
  for (int i = 0; i <= n_; ++i) width_ = std::max(width_, static_cast<int>(items_[i].size()));
  int fg = 0, bg = 0;
  SplitAttr(fg, bg, menuAttr_, s_.blink);
  DrawWindow(
      io_, {row_, col_ - 2, row_ + n_ - 1, col_ + width_ + 1},
      {.frame = Frame::kDoubleSides, .fg = fg, .bg = bg, .growDelay = kGrowDelay, .shadow = -2});

  const std::string& heading = items_[0];
  // On row 1 the frame's top line is off the screen, and the heading with it.
  if (!heading.empty() && row_ != 1) {
    const int offset = HalfToEven(width_ - static_cast<int>(heading.size()));
    PutText(s_, heading, row_ - 1, col_ + offset, menuAttr_);
  }
  for (int i = 1; i <= n_; ++i) {
    items_[i].resize(static_cast<std::size_t>(width_), ' ');
    PutText(s_, items_[i], RowOf(i), col_, menuAttr_);
  }
  if (io_.MousePresent()) {
    io_.MouseLimits(1, 1, Screen::kRows, Screen::kCols);
    io_.MouseSetPos(row_, col_);
  }
  const int middle = col_ - 2 + (width_ + 3) / 2;
  const int helpCol = std::clamp(middle - 29, 1, 21);
  if (keyLine) PutText(s_, kHelpLine, row_ + n_ + 2, helpCol, colours_.prompt);
  return helpCol;
}

void PopupMenuRun::Highlight(int choice) {
  PutText(s_, items_[previous_], RowOf(previous_), col_, menuAttr_);
  PutText(s_, items_[choice], RowOf(choice), col_, selectAttr_);
  previous_ = choice;
}

// The pointer is put back on the highlighted line after every move, so any distance
// from it is one step up or down; sideways it means nothing. A real terminal's pointer
// is followed to the entry under it instead, inside the menu's window.
KeyInput PopupMenuRun::ReadInput(int choice) {
  if (io_.MousePresent() && io_.PointerFollowsHand()) {
    const auto aim = [&](int row, int col) {
      PointerAim at;
      const int entry = row - row_ + 1;
      if (entry < 1 || entry > n_ || col < col_ - 2 || col > col_ + width_ + 1) return at;
      at.onEntry = true;
      if (entry != choice) at.scan = entry > choice ? scan::kDown : scan::kUp;
      return at;
    };
    const KeyInput k = chase_.Read(io_, aim);
    if (k.left || k.middle || k.right) io_.DelayTicks(3);
    return k;
  }
  for (;;) {
    io_.WaitInput();
    KeyInput k = io_.GetKey();
    if (io_.MousePresent()) {
      if (k.left || k.middle || k.right) io_.DelayTicks(3);
      int row = 0, col = 0;
      io_.MouseGetPos(row, col);
      if (row != restRow_) {
        k.ascii = 0;
        k.scan = row > restRow_ ? scan::kDown : scan::kUp;
      }
    }
    if (k.Any()) return k;
  }
}

bool PopupMenuRun::Choose(int& choice) {
  previous_ = choice;
  for (;;) {
    Highlight(choice);
    restRow_ = RowOf(choice);
    if (io_.MousePresent()) io_.MouseSetPos(restRow_, col_);

    const KeyInput k = ReadInput(choice);
    if (k.ascii == ch::kEnter || k.left) return true;
    if (k.IsScan(scan::kAltM)) {
      choice = n_ + 1;
      return false;
    }
    if (k.ascii == ch::kEsc || k.right) {
      choice = 0;
      return false;
    }
    if (k.ascii != 0) {
      const int letter = std::toupper(static_cast<unsigned char>(k.ascii));
      bool matched = false;
      for (int i = n_; i >= 1; --i) {
        if (items_[i].empty() || static_cast<unsigned char>(items_[i][0]) != letter) continue;
        choice = i;
        Highlight(choice);
        matched = true;
      }
      if (matched) return true;
      continue;
    }
    switch (k.scan) {
      case scan::kUp:
        --choice;
        break;
      case scan::kDown:
        ++choice;
        break;
      case scan::kHome:
        choice = 1;
        break;
      case scan::kEnd:
        choice = n_;
        break;
      case scan::kF1:
        ShowHelp(io_, colours_, help_);
        break;
      default:
        break;
    }
    if (choice > n_) choice = 1;
    if (choice < 1) choice = n_;
  }
}

}  // namespace

void PopupMenu(Platform& io, const Colours& colours, const HelpFile& help, const MenuPlace& at,
               std::vector<std::string>& items, int& choice, int n) {
  const int row = at.row;
  const int col = at.col;
  const int exitFg = colours.monochrome ? kBlack : kRed;
  const int exitBg = kLightGrey;
  Screen& screen = io.screen();
  const ScreenImage saved = SaveScreen(screen);
  const CursorState cursor = screen.cursor;
  const auto leave = [&] {
    screen.textAttr = MakeAttr(exitFg, exitBg);
    screen.cursor = cursor;
    screen.cursor.visible = true;
  };
  // Nothing to choose from: the caller gets what Esc would give it.
  if (n < 1 || items.size() < static_cast<std::size_t>(n) + 1) {
    choice = 0;
    leave();
    return;
  }
  if (choice < 1 || choice > n) choice = 1;

  PopupMenuRun run(io, colours, help, items, row, col, n);
  const int helpCol = run.Open(at.keyLine);
  if (run.Choose(choice)) StripTrailingBlanks(items[static_cast<std::size_t>(choice)]);
  CollapseRows(io, saved, row - 1, helpCol, std::min(row + n + 3, Screen::kRows), helpCol + 58,
               kCloseDelay);
  leave();
}

}  // namespace vevuz1
