#include "ui/show_help.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/error_text.h"
#include "platform/pointer_chase.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "ui/collapse.h"
#include "ui/load_help_topics.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kTop = 2;
constexpr int kBottom = 23;
constexpr int kRows = kBottom - kTop + 1;  // list entries and text lines in view
constexpr int kListCol = 2;
constexpr int kTitleWidth = 20;
constexpr int kTextCol = 24;
constexpr int kKeyLineRow = 25;
constexpr int kPointerCol = 3;
constexpr Frame kFrameStyle = Frame::kSingleSides;
constexpr long kOpenDelay = 500;
constexpr long kCloseDelay = 600;
// What the program itself keeps for its own strings and stack beside the loaded help.
constexpr std::int64_t kMemoryReserve = 32760;

constexpr std::string_view kNoMemory = " NOT ENOUGH MEMORY TO LOAD ON-LINE HELP! ";
constexpr std::string_view kKeyLine =
    "        Select Topic                     to View Topic         Help        End  ";

// The page F1 shows inside the help, ended by its "END" entry.
constexpr std::array<std::string_view, 16> kHelpOnHelp = {
    " ",
    "    *** HOW TO USE ONLINE HELP ***",
    " ",
    "  Keyboard Users:",
    "  Use Up/Dn arrows to select a TOPIC",
    "  Use PgDn/PgUp to view all info on a TOPIC",
    "  Press ESC key to exit back to program",
    " ",
    "  Mouse Users:",
    "  Move mouse up/down to select a TOPIC",
    "  Click LEFT  button to Page Down in text",
    "  Click MID   button to Page Up   in text",
    "  Click RIGHT button to exit back to program",
    " ",
    "    *** Press ESC to view TOPIC ***",
    "END",
};

// Entry fields of a topic record.
constexpr int kFirstOffset = 20;
constexpr int kLengthOffset = 22;

class HelpViewer {
 public:
  HelpViewer(Platform& io, const HelpTopics& topics, bool mouse)
      : io_(io), s_(io.screen()), records_(topics.records), n_(topics.topicCount), mouse_(mouse) {}

  void Open(int helpTopic);
  void Run();
  int selected() const { return selected_; }

 private:
  KeyInput ReadInput();
  int HighlightRow() const { return selected_ - listTop_ + kTop; }
  void PointerToHighlight();
  void DrawKeyLine();
  void DrawList();
  void ShowSelected();
  void DrawText();
  void ShowHelpOnHelp();
  void BlankText();

  Platform& io_;
  Screen& s_;
  const HelpRecords& records_;
  const int n_;
  const bool mouse_;
  const std::uint8_t plain_ = MakeAttr(kLightGrey, kBlack);
  const std::uint8_t inverse_ = MakeAttr(kBlack, kLightGrey);
  int selected_ = 1;
  int listTop_ = 1;
  int textFirst_ = 1;
  int first_ = 0;
  int length_ = 0;
  bool helpOnHelp_ = false;
  PointerChase chase_;
};

void HelpViewer::Open(int helpTopic) {
  if (helpTopic > 1 && helpTopic <= n_) {
    selected_ = helpTopic;
    if (selected_ > kRows) listTop_ = n_ - kRows + 1;
    // In a list much longer than the window its last page would not reach up to the
    // remembered topic; the list then starts at it.
    listTop_ = std::min(listTop_, selected_);
  }
  PointerToHighlight();
  DrawWindow(io_, {kTop, kListCol, kBottom, kTitleWidth + 1},
             {.frame = kFrameStyle, .fg = kBrown, .bg = kBlack, .titleColour = kYellow},
             " HELP TOPIC ");
  DrawList();
  DrawKeyLine();
}

void HelpViewer::PointerToHighlight() {
  if (mouse_) io_.MouseSetPos(HighlightRow(), kPointerCol);
}

void HelpViewer::DrawKeyLine() {
  const std::uint8_t keys = MakeAttr(kYellow, kBlack);
  PutText(s_, kKeyLine, kKeyLineRow, 1, keys);
  const std::string arrows = {' ', static_cast<char>(24), static_cast<char>(25), ' '};
  PutText(s_, arrows, kKeyLineRow, 4, inverse_);
  PutText(s_, " PgDn/PgUp ", kKeyLineRow, 30, inverse_);
  PutText(s_, " F1 ", kKeyLineRow, 59, inverse_);
  PutText(s_, " ESC ", kKeyLineRow, 70, inverse_);
}

void HelpViewer::DrawList() {
  for (int r = 1; r <= kRows; ++r) {
    const long k = static_cast<long>(listTop_) + r - 1;
    if (k > static_cast<long>(n_) + 1) continue;
    const std::uint8_t attr = k == selected_ ? inverse_ : plain_;
    PutText(s_, std::string(kTitleWidth, ' '), r + 1, kListCol, attr);
    PutText(s_, records_.Text(k, 0, kTitleWidth), r + 1, kListCol, attr);
  }
  ShowSelected();
  PointerToHighlight();
}

void HelpViewer::ShowSelected() {
  textFirst_ = 1;
  first_ = records_.Word(selected_, kFirstOffset);
  length_ = records_.Word(selected_, kLengthOffset);
  std::string title = records_.Text(selected_, 0, kTitleWidth);
  TrimText(title, kTrimLeading | kTrimTrailing);
  DrawWindow(io_, {kTop, kTextCol, kBottom, Screen::kCols - 1},
             {.frame = kFrameStyle, .fg = kBrown, .bg = kBlack, .titleColour = inverse_},
             " " + title + " ");
  DrawText();
}

void HelpViewer::BlankText() {
  const std::string blank(kHelpRecordLength, ' ');
  for (int row = kTop; row <= kBottom; ++row) PutText(s_, blank, row, kTextCol, plain_);
}

void HelpViewer::DrawText() {
  BlankText();
  // Record numbers in long: F and L come from the file and may be anything.
  const long end = static_cast<long>(first_) + length_ - 1;
  int row = kTop;
  for (int r = 1; r <= kRows; ++r) {
    const long n = static_cast<long>(first_) + textFirst_ + r - 2;
    if (n >= end) break;
    PutText(s_, records_.Text(n, 0, kHelpRecordLength), row++, kTextCol, plain_);
  }
}

void HelpViewer::ShowHelpOnHelp() {
  BlankText();
  int row = kTop + 1;
  for (std::string_view line : kHelpOnHelp) {
    if (line == "END" || row > kBottom) break;
    PutText(s_, line, row++, kTextCol, plain_);
  }
  helpOnHelp_ = true;
}

// Waits for a key or a button; with a mouse, the pointer away from the highlighted row
// stands for Up or Down. The pointer is confined to the list rows, so a highlight out of
// that range is compared as its nearest list row.
KeyInput HelpViewer::ReadInput() {
  if (mouse_ && io_.PointerFollowsHand()) {
    // A real terminal's pointer: the highlight goes to the topic under it. Every click
    // counts wherever it is: the buttons page the text.
    const auto aim = [&](int row, int col) {
      PointerAim at;
      at.onEntry = true;
      const int topic = listTop_ + row - kTop;
      if (topic >= 1 && topic <= n_ && topic != selected_)
        at.scan = topic > selected_ ? scan::kDown : scan::kUp;
      return at;
    };
    const KeyInput k = chase_.Read(io_, aim);
    if (k.left || k.middle || k.right) io_.DelayTicks(3);
    return k;
  }
  for (;;) {
    io_.WaitInput();
    KeyInput k = io_.GetKey();
    if (mouse_) {
      if (k.left || k.middle || k.right) io_.DelayTicks(3);
      int row = 0, col = 0;
      io_.MouseGetPos(row, col);
      const int rest = std::clamp(HighlightRow(), kTop, kBottom);
      if (row != rest) {
        k.ascii = 0;
        k.scan = row > rest ? scan::kDown : scan::kUp;
        // Back on the highlight at once: one step per move, and a step the list cannot
        // take does not keep turning every later key into an arrow.
        PointerToHighlight();
      }
    }
    if (k.Any()) return k;
  }
}

void HelpViewer::Run() {
  for (;;) {
    const KeyInput k = ReadInput();
    if (helpOnHelp_) {
      if (k.ascii == ch::kEsc || k.right) {
        helpOnHelp_ = false;
        DrawText();
      } else {
        io_.Beep();
      }
      continue;
    }
    if (k.ascii == ch::kEsc || k.right) return;
    if (k.IsScan(scan::kPgUp) || k.middle) {
      textFirst_ = std::max(textFirst_ - kRows + 1, 1);
      DrawText();
    } else if (k.IsScan(scan::kPgDn) || k.left) {
      textFirst_ = std::max(std::min(textFirst_ + kRows - 1, length_ - 1), 1);
      DrawText();
    } else if (k.IsScan(scan::kUp) || k.ascii == 5) {
      if (selected_ > 1) {
        if (listTop_ == selected_) {
          --listTop_;
          selected_ = listTop_;
        } else {
          --selected_;
        }
        DrawList();
      }
    } else if (k.IsScan(scan::kDown) || k.ascii == 24) {
      if (selected_ < n_) {
        ++selected_;
        if (selected_ == listTop_ + kRows) ++listTop_;
        DrawList();
      }
    } else if (k.IsScan(scan::kHome)) {
      listTop_ = 1;
      selected_ = 1;
      DrawList();
    } else if (k.IsScan(scan::kEnd)) {
      listTop_ = std::max(n_ - kRows + 1, 1);
      selected_ = n_;
      DrawList();
    } else if (k.IsScan(scan::kF1)) {
      ShowHelpOnHelp();
    }
  }
}

// Puts the pointer and the cursor back as the help found them, however it is left.
class PointerAndCursorKeeper {
 public:
  explicit PointerAndCursorKeeper(Platform& io)
      : io_(io),
        mouse_(io.MousePresent()),
        mouseState_(io.MouseSaveState()),
        cursor_(io.screen().cursor) {}
  PointerAndCursorKeeper(const PointerAndCursorKeeper&) = delete;
  PointerAndCursorKeeper& operator=(const PointerAndCursorKeeper&) = delete;
  ~PointerAndCursorKeeper() {
    if (mouse_) {
      io_.MouseRestoreState(mouseState_);
      if (mouseState_.showCount >= 0) io_.MouseShow();
    }
    io_.screen().cursor = cursor_;
  }

  bool mouse() const { return mouse_; }

 private:
  Platform& io_;
  const bool mouse_;
  const MouseState mouseState_;
  const CursorState cursor_;
};

}  // namespace

void ShowHelp(Platform& io, const Colours& colours, const HelpFile& help) {
  Screen& screen = io.screen();
  const PointerAndCursorKeeper keeper(io);
  if (keeper.mouse()) {
    io.MouseLimits(kTop, kListCol, kBottom, kTitleWidth);
    io.MouseHide();
  }

  const std::string& path = help.path;
  FileHandle file;
  if (FileOpen(path, 0, 0, file) != 0) {
    io.Beep();
    return;
  }

  const ScreenImage saved = SaveScreen(screen);
  DrawWindow(io, {kTop, 2, kBottom, Screen::kCols - 1},
             {.frame = kFrameStyle, .fg = kLightGrey, .bg = kBlack, .growDelay = kOpenDelay});
  const HelpTopics topics = LoadHelpTopics(file, help.memoryBytes - kMemoryReserve);
  if (topics.status == HelpTopics::Status::kNoMemory) {
    MessageBox(io, colours, kNoMemory);
    RestoreScreen(screen, saved);
    return;
  }
  if (topics.readError > 0) {
    MessageBox(io, colours, FileErrorText(topics.readError, path));
  }

  HelpViewer viewer(io, topics, keeper.mouse());
  viewer.Open(help.topic);
  viewer.Run();

  CollapseRows(io, saved, 1, 1, Screen::kRows, Screen::kCols, kCloseDelay);
  // End in a file claiming no topics leaves the highlight below 1; any value up to 1
  // opens on the first entry, and 0 keeps the context within what a sibling accepts.
  help.topic = std::max(viewer.selected(), 0);
}

}  // namespace vevuz1
