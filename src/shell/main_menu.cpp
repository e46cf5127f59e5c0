/*
 * Draws the main screen and runs the menu until the operator chooses an entry or leaves the bar.
 * Run handles the bar and calls RunList for an open list; the ListEnd that comes back tells it to
 * finish, to stay on the bar, or to open the neighbouring list. Both loops get keys and mouse
 * through ReadInput, which turns pointer movement into arrow keys. The highlighted item and entry
 * are kept directly in p.mainChoice and p.subChoice, so the result is already in place on return.
 * Bar positions must be computed before anything is painted or hit-tested.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/pointer_chase.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/show_help.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// List entry r stands on screen row r + 4, so the first one is on kListTop.
constexpr int kBarRow = 2;
constexpr int kListTop = 5;

struct MenuAttrs {
  std::uint8_t frame;
  std::uint8_t select;
  std::uint8_t hot;
  // The foreground that hot is built from, kept apart because DrawPanel needs it alone for the
  // window title.
  int hotFg;
};

// A count right-aligned in its field. In a field too narrow for it the sign blank goes
// first; a count that still does not fit fills the field with '*', since any part of it
// would read as another number.
std::string PanelValue(long value, std::size_t width) {
  // With width 3, the text " 123" loses its blank and fits as "123", while " 1234" is still too
  // long as "1234" and gives "***".
  std::string text = SignedText(value);
  if (text.size() > width && text.front() == ' ') text.erase(0, 1);
  if (text.size() > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

class MainMenuRun {
 public:
  explicit MainMenuRun(Program& p) : p_(p), s_(p.screen()) {}

  void Run();

 private:
  // kChosen ends the whole menu; kNextItem and kPreviousItem make Run move along the bar and open
  // the list there at once.
  enum class ListEnd { kChosen, kClosed, kNextItem, kPreviousItem };

  const std::string& Item(int c) const { return p_.menuText[c][0]; }
  const std::string& Entry(int c, int r) const { return p_.menuText[c][r]; }

  KeyInput ReadInput(const PointerChase::AimAt& aim);
  int ItemAt(int row, int col) const;
  PointerAim BarAim(int current, int row, int col) const;
  void DrawPanel();
  void PaintItem(int c, std::uint8_t attr);
  void WriteHotLetters(int current);
  void MoveTo(int& current, int next);
  void SetRest(int row, int col);
  ListEnd RunList(int c);
  int Upper(int ascii) const { return std::toupper(static_cast<unsigned char>(ascii)); }

  Program& p_;
  Screen& s_;
  MenuAttrs a_{};
  int items_ = kMenuColumns;
  // Indexed from 1 like the menu columns. barCol_ is the blank before an item's text, which itself
  // starts one column further right.
  std::array<int, kMenuColumns + 1> barCol_{};
  std::array<int, kMenuColumns + 1> barLen_{};
  // The cell where the pointer was last parked. When the pointer does not follow the hand,
  // ReadInput measures movement from here.
  int restRow_ = kBarRow;
  int restCol_ = 1;
  // One for the whole menu: a step toward a bar item may open another list, and the steps
  // go on from there.
  PointerChase chase_;
};

// aim: where a real terminal's pointer is, for the bar or the open list.
KeyInput MainMenuRun::ReadInput(const PointerChase::AimAt& aim) {
  // A pointer that follows the hand is left where it is, and the chase steps the highlight toward
  // it. Otherwise the loop below reads the pointer's distance from the rest cell as an arrow key.
  if (p_.io.MousePresent() && p_.io.PointerFollowsHand()) {
    const KeyInput k = chase_.Read(p_.io, aim);
    if (k.left || k.middle || k.right) p_.io.DelayTicks(3);
    return k;
  }
  for (;;) {
    p_.io.WaitInput();
    KeyInput k = p_.io.GetKey();
    if (p_.io.MousePresent()) {
      if (k.left || k.middle || k.right) p_.io.DelayTicks(3);
      int row = 0, col = 0;
      p_.io.MouseGetPos(row, col);
      // Replaces only the key; the button flags stay set, so a click made while moving still
      // counts as a click in the callers, which test buttons before arrows.
      const auto arrow = [&k](int scan) {
        k.ascii = 0;
        k.scan = scan;
      };
      // Rows have no tolerance and columns have two cells: with the rest cell at column 6, column
      // 8 is still at rest and column 9 means Right. The column tests come last, so a diagonal
      // movement ends as Left or Right.
      if (row > restRow_) arrow(scan::kDown);
      if (row < restRow_) arrow(scan::kUp);
      if (col > restCol_ + 2) arrow(scan::kRight);
      if (col < restCol_ - 2) arrow(scan::kLeft);
    }
    if (k.Any()) return k;
  }
}

// The bar item whose highlight covers the cell, or 0.
int MainMenuRun::ItemAt(int row, int col) const {
  if (row != kBarRow) return 0;
  for (int c = 1; c <= items_; ++c) {
    if (!Item(c).empty() && col >= barCol_[c] && col <= barCol_[c] + barLen_[c] + 1) return c;
  }
  return 0;
}

// Compares item numbers and does not use the bar's wrap-around: from item 4 to item 1 the chase
// takes three steps left.
PointerAim MainMenuRun::BarAim(int current, int row, int col) const {
  PointerAim at;
  const int c = ItemAt(row, col);
  if (c == 0) return at;
  at.onEntry = true;
  if (c != current) at.scan = c > current ? scan::kRight : scan::kLeft;
  return at;
}

// Must follow every move of the highlight. With the pointer still off the old rest cell, ReadInput
// would report the same arrow again.
void MainMenuRun::SetRest(int row, int col) {
  restRow_ = row;
  restCol_ = col;
  p_.io.MouseSetPos(row, col);
}

void MainMenuRun::DrawPanel() {
  DrawWindow(p_.io, {23, 2, 24, 79}, {.frame = Frame::kSingleSides, .titleColour = a_.hotFg},
             "File Contents");
  PutText(s_, " Fields:    Games:     Umpires:      Sched.:     Sponsor:                     ", 23,
          2, a_.frame);
  PutText(s_, "Leagues:    Teams:     Players:      Adults:     DataDir:                     ", 24,
          2, a_.frame);
  struct Place {
    int row, col, width, file;
  };
  // Each place is row, column, width and index into recordCount: {23, 10, 3, 6} puts
  // recordCount[6] in three cells right after "Fields:". The labels are written first, since their
  // blanks would wipe the numbers.
  static constexpr Place kPlaces[] = {{23, 10, 3, 6}, {23, 20, 4, 9}, {23, 33, 5, 7},
                                      {23, 46, 4, 8}, {23, 59, 4, 5}, {24, 10, 3, 1},
                                      {24, 20, 4, 2}, {24, 33, 5, 4}, {24, 46, 4, 3}};
  for (const Place& place : kPlaces) {
    PutText(s_, PanelValue(p_.ctx.recordCount[place.file], place.width), place.row, place.col,
            p_.barSelectAttr);
  }
  // Cut or padded to exactly 20 characters, so the field at columns 59 to 78 is filled whatever
  // the length of the path.
  std::string dir = p_.ctx.dataDir.substr(0, 20);
  dir.resize(20, ' ');
  PutText(s_, dir, 24, 59, p_.barSelectAttr);
}

void MainMenuRun::PaintItem(int c, std::uint8_t attr) {
  PaintRegion(s_, kBarRow, barCol_[c], kBarRow, barCol_[c] + barLen_[c] + 1, attr);
}

void MainMenuRun::WriteHotLetters(int current) {
  for (int c = 1; c <= items_; ++c) {
    // The current item is skipped so that its highlight stays in one colour.
    if (c == current || Item(c).empty()) continue;
    PutText(s_, Item(c).substr(0, 1), kBarRow, barCol_[c] + 1, a_.hot);
  }
}

// Painting the old item in the frame colour also covers its hot letter, so the letters are written
// again after each move.
void MainMenuRun::MoveTo(int& current, int next) {
  PaintItem(current, a_.frame);
  current = next;
  PaintItem(current, p_.barSelectAttr);
  WriteHotLetters(current);
  SetRest(kBarRow, barCol_[current] + (barLen_[current] + 1) / 2);
}

MainMenuRun::ListEnd MainMenuRun::RunList(int c) {
  int n = 0;
  // Searched from the bottom, because an empty text higher up is a separator and not the end of
  // the list.
  for (int r = kMenuRows; r >= 1; --r) {
    if (!Entry(c, r).empty()) {
      n = r;
      break;
    }
  }
  if (n == 0) {
    p_.subChoice = 0;
    return ListEnd::kChosen;
  }
  int w = 0;
  for (int r = 1; r <= n; ++r) w = std::max(w, static_cast<int>(Entry(c, r).size()));
  int x = barCol_[c];
  // Shifts a wide list left so that its frame ends at column 80: at column 60 with w 28 the frame
  // would reach 91, so x becomes 49 and the right side 49 + 28 + 3 = 80.
  if (barCol_[c] + w + 3 > 80) x = 77 - w;

  const int frameTop = kListTop - 1, frameBottom = n + kListTop;
  const int frameLeft = x - 2, frameRight = x + w + 3;
  // Must be saved before the window is drawn. Closing the list or going to a neighbour puts these
  // cells back; choosing an entry leaves the list on the screen.
  const CellBuffer saved = SaveRegion(s_, frameTop, frameLeft, frameBottom, frameRight);
  const auto restore = [&] {
    RestoreRegion(s_, saved, frameTop, frameLeft, frameBottom, frameRight);
  };
  DrawWindow(p_.io, {kListTop, x - 1, n + 4, x + w + 2}, {.frame = Frame::kSingleSides});

  for (int r = 1; r <= n; ++r) {
    const std::string& text = Entry(c, r);
    if (!text.empty()) {
      std::string padded = text;
      padded.resize(static_cast<std::size_t>(w), ' ');
      PutText(s_, padded, r + 4, x + 1, a_.frame);
    } else {
      // The menu's frame style joins the separator to the side lines.
      std::string line = std::string(1, static_cast<char>(195)) +
                         std::string(static_cast<std::size_t>(w + 4), static_cast<char>(196)) +
                         std::string(1, static_cast<char>(180));
      // Its w + 6 characters run from frameLeft to frameRight, replacing the side line at both
      // ends.
      PutText(s_, line, r + 4, frameLeft, a_.frame);
    }
  }
  const auto paintRow = [&](int r, std::uint8_t attr) {
    PaintRegion(s_, r + 4, x - 1, r + 4, x + w + 2, attr);
  };
  const int restCol = x - 1 + (w + 2) / 2;
  // A reference, so each move is stored in p_.subChoice at once and the chosen row is there when
  // the list returns.
  int& current = p_.subChoice;
  current = 1;
  paintRow(current, p_.barSelectAttr);
  SetRest(kListTop, restCol);

  // Wraps at both ends and passes over separators: in the Player list, down from 2 skips 3 and
  // gives 4, and down from 14 gives 1. It always stops, because row n is not empty.
  const auto step = [&](int from, int direction) {
    int r = from;
    do {
      r += direction;
      if (r > n) r = 1;
      if (r < 1) r = n;
    } while (Entry(c, r).empty());
    return r;
  };
  const auto moveEntry = [&](int from, int direction) {
    paintRow(current, a_.frame);
    current = step(from, direction);
    SetRest(current + 4, restCol);
  };

  // An entry under the pointer is stepped to; another bar item is stepped to along the
  // bar, each step opening the next list. The list's own bar item takes no click.
  const auto aim = [&](int row, int col) {
    PointerAim at;
    const int r = row - 4;
    if (r >= 1 && r <= n && !Entry(c, r).empty() && col >= x - 1 && col <= x + w + 2) {
      at.onEntry = true;
      if (r != current) at.scan = r > current ? scan::kDown : scan::kUp;
      return at;
    }
    const int item = ItemAt(row, col);
    if (item != 0 && item != c) at.scan = item > c ? scan::kRight : scan::kLeft;
    return at;
  };

  for (;;) {
    // Leaving a row repaints it without its hot letter, so the letters are restored on each turn.
    // The highlight comes after them to cover the letter of the current row.
    for (int r = 1; r <= n; ++r)
      if (!Entry(c, r).empty()) PutText(s_, Entry(c, r).substr(0, 1), r + 4, x + 1, a_.hot);
    paintRow(current, p_.barSelectAttr);

    const KeyInput k = ReadInput(aim);
    if (k.ascii == ch::kEsc || k.right) {
      restore();
      SetRest(kBarRow, barCol_[c] + (barLen_[c] + 1) / 2);
      return ListEnd::kClosed;
    }
    if (k.ascii == ch::kEnter || k.left) {
      p_.mainChoice = c;
      return ListEnd::kChosen;
    }
    if (k.ascii == ch::kTab || k.ascii == ch::kSpace || k.ascii == 24 || k.IsScan(scan::kDown)) {
      moveEntry(current, +1);
    } else if (k.ascii == 15 || k.ascii == ch::kBackspace || k.ascii == 5 || k.IsScan(scan::kUp)) {
      moveEntry(current, -1);
    } else if (k.IsScan(scan::kF1)) {
      ShowHelp(p_.io, p_.colours(), p_.help());
    } else if (k.ascii == 4 || k.IsScan(scan::kRight)) {
      restore();
      return ListEnd::kNextItem;
    } else if (k.ascii == 19 || k.IsScan(scan::kLeft)) {
      restore();
      return ListEnd::kPreviousItem;
    } else if ((k.IsScan(scan::kHome) || k.IsScan(scan::kPgUp)) && n > 2) {
      // The first argument is only where the step starts, not where the highlight is: up from 2
      // lands on row 1, and below, down from n - 1 lands on n.
      moveEntry(2, -1);
    } else if (k.IsScan(scan::kEnd) || k.IsScan(scan::kPgDn)) {
      moveEntry(n - 1, +1);
    } else {
      // Only the typed letter is made upper case, so an entry needs a capital first letter to be
      // reached this way. The first match is chosen at once: M in the Player list takes "Master",
      // never "Master,Compressed".
      const int letter = Upper(k.ascii);
      for (int r = 1; r <= n; ++r) {
        const std::string& text = Entry(c, r);
        if (!text.empty() && static_cast<unsigned char>(text[0]) == letter) {
          current = r;
          p_.mainChoice = c;
          return ListEnd::kChosen;
        }
      }
      if (!p_.io.MousePresent()) ErrorBeep(p_.io);
    }
  }
}

void MainMenuRun::Run() {
  const bool mono = p_.ctx.monochrome == 1;
  a_.frame = MakeAttr(kLightGrey, kBlack);
  p_.barSelectAttr = mono ? MakeAttr(kBlack, kLightGrey) : MakeAttr(kBlack, kBrown);
  a_.hotFg = mono ? kWhite : kYellow;
  a_.hot = MakeAttr(a_.hotFg, kBlack);

  DrawWindow(p_.io, {kBarRow, 2, kBarRow, 79}, {.frame = Frame::kSingleSides});
  DrawPanel();

  std::string bar;
  for (int c = 1; c <= items_; ++c) {
    // The bar is drawn from column 2. "Player" gets barCol_ 3, its text fills 4 to 9 and its
    // highlight 3 to 10; the bar is then 8 long, so "Adult" gets 11.
    barCol_[c] = static_cast<int>(bar.size()) + 3;
    barLen_[c] = static_cast<int>(Item(c).size());
    bar += "  " + Item(c);
  }
  if (bar.empty() || bar.size() > 78) return;
  bar.resize(78, ' ');
  PutText(s_, bar, kBarRow, 2, a_.frame);

  int& current = p_.mainChoice;
  // MainLoopPass sets mainChoice to 0 before each menu, so the bar then starts on item 1.
  if (current < 1 || current > items_) current = 1;
  PaintItem(current, p_.barSelectAttr);
  WriteHotLetters(current);
  if (p_.io.MousePresent()) p_.io.MouseLimits(1, 1, 24, 79);
  SetRest(kBarRow, barCol_[current] + (barLen_[current] + 1) / 2);

  const auto next = [&](int c) { return c == items_ ? 1 : c + 1; };
  const auto previous = [&](int c) { return c == 1 ? items_ : c - 1; };
  for (;;) {
    const KeyInput k = ReadInput([&](int row, int col) { return BarAim(current, row, col); });
    bool open = false;
    if (k.ascii == ch::kEsc || k.right) {
      // Clears p_.mainChoice through the reference; Dispatch has no case for 0 and only beeps.
      current = 0;
      return;
    }
    if (k.ascii == ch::kEnter || k.left) {
      open = true;
    } else if (k.ascii == ch::kTab || k.ascii == ch::kSpace || k.ascii == 4 ||
               k.IsScan(scan::kRight)) {
      MoveTo(current, next(current));
    } else if (k.ascii == 15 || k.ascii == ch::kBackspace || k.ascii == 19 ||
               k.IsScan(scan::kLeft)) {
      MoveTo(current, previous(current));
    } else if (k.IsScan(scan::kF1)) {
      ShowHelp(p_.io, p_.colours(), p_.help());
    } else {
      const int letter = Upper(k.ascii);
      int match = 0;
      for (int c = 1; c <= items_ && match == 0; ++c)
        if (!Item(c).empty() && static_cast<unsigned char>(Item(c)[0]) == letter) match = c;
      if (match != 0) {
        // A letter on the bar both moves to the item and opens its list, without Enter.
        MoveTo(current, match);
        open = true;
      } else if (!p_.io.MousePresent()) {
        // Silent with a mouse, because ReadInput can turn a pointer above or below the bar into Up
        // or Down, which match nothing here.
        ErrorBeep(p_.io);
      }
    }
    // open stays true after a move to a neighbour, so lists follow one another until one is closed
    // or an entry is chosen.
    while (open) {
      switch (RunList(current)) {
        case ListEnd::kChosen:
          return;
        case ListEnd::kClosed:
          open = false;
          break;
        case ListEnd::kNextItem:
          MoveTo(current, next(current));
          break;
        case ListEnd::kPreviousItem:
          MoveTo(current, previous(current));
          break;
      }
    }
  }
}

}  // namespace

void MainMenu(Program& p) {
  p.io.SetBlinkMode(false);
  // The destructor turns blinking back on however Run is left, including by an exception on its
  // way to RunTrapped.
  struct BlinkBack {
    Platform& io;
    ~BlinkBack() { io.SetBlinkMode(true); }
  } blinkBack{p.io};
  MainMenuRun(p).Run();
}

}  // namespace vevuz1
