#include "reports/pick_file.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "output/report_state.h"
#include "platform/find_files.h"
#include "platform/keys.h"
#include "platform/pointer_chase.h"
#include "platform/screen_ops.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kNameWidth = 12;
constexpr int kLineWidth = kNameWidth + 2;

// The WordStar keys that stand for the cursor keys on keyboards without them.
constexpr int kCtrlC = 3;
constexpr int kCtrlD = 4;
constexpr int kCtrlE = 5;
constexpr int kCtrlP = 16;
constexpr int kCtrlQ = 17;
constexpr int kCtrlR = 18;
constexpr int kCtrlX = 24;

// What a name is sorted by and shown as: its first 12 characters, padded with blanks. A
// name longer than a DOS name is kept whole all the same, so that the file it names can
// still be opened.
std::string Shown(const std::string& name) {
  std::string text = name.substr(0, kNameWidth);
  text.resize(kNameWidth, ' ');
  return text;
}

}  // namespace

FileListing ListFiles(const std::string& pattern, int attribute) {
  FileListing listing;
  listing.names.reserve(kMaxPickedFiles);
  const int wantedDirectory = attribute & kAttrDirectory;
  FindState search;
  int error = 0;
  for (search.FindFirst(pattern, attribute, error); error == 0; search.FindNext(error)) {
    std::string name = search.FoundName();
    if ((search.FoundAttr() & kAttrDirectory) != wantedDirectory) continue;
    if (name.empty() || name.starts_with('.')) continue;
    if (static_cast<int>(listing.names.size()) == kMaxPickedFiles) {
      listing.tooMany = true;
      break;
    }
    listing.names.push_back(std::move(name));
  }
  // The search gives the names in byte order of the whole name; the list is in byte order
  // of the padded 12 characters, which differs only for names that hold characters below
  // a blank.
  std::stable_sort(listing.names.begin(), listing.names.end(),
                   [](const std::string& a, const std::string& b) { return Shown(a) < Shown(b); });
  return listing;
}

namespace {

enum class Move { kUp, kDown, kPageUp, kPageDown, kFirst, kLast, kChoose, kLeave };

// The selection and the first name the window shows, both counted from 1.
class Selection {
 public:
  Selection(int count, int height) : count_(count), height_(height) {}

  int selected() const { return selected_; }
  int top() const { return top_; }

  void Apply(Move move) {
    const int offset = selected_ - top_;
    switch (move) {
      case Move::kUp:
        if (selected_ == 1) break;
        if (selected_ == top_) --top_;
        --selected_;
        break;
      case Move::kDown:
        if (selected_ == count_) break;
        if (selected_ == top_ + height_ - 1) ++top_;
        ++selected_;
        break;
      case Move::kPageUp:
        top_ = std::max(1, top_ - height_);
        selected_ = top_ + offset;
        break;
      case Move::kPageDown:
        top_ = std::min(top_ + height_, LastTop());
        selected_ = std::min(top_ + offset, count_);
        break;
      case Move::kFirst:
        top_ = selected_ = 1;
        break;
      case Move::kLast:
        top_ = LastTop();
        selected_ = count_;
        break;
      default:
        break;
    }
  }

 private:
  // The top that puts the last name on the window's last line, or 1 for a short list.
  int LastTop() const { return std::max(1, count_ - height_ + 1); }

  int count_;
  int height_;
  int selected_ = 1;
  int top_ = 1;
};

class FileListWindow {
 public:
  FileListWindow(ReportState& p, const PickFileWindow& window, std::vector<std::string> names)
      : p_(p),
        screen_(p.screen()),
        window_(window),
        names_(std::move(names)),
        height_(std::max(window.bottom - window.top + 1, 1)),
        selection_(static_cast<int>(names_.size()), height_),
        mouse_(p.io.MousePresent()),
        cursor_(screen_.cursor),
        saved_(SaveRegion(screen_, window.top - 1, window.left - 1, window.top + height_,
                          window.left + kLineWidth)) {}

  // The screen and the pointer are given back however the list is left.
  ~FileListWindow() {
    if (mouse_) p_.io.MouseHide();
    RestoreRegion(screen_, saved_, window_.top - 1, window_.left - 1, window_.top + height_,
                  window_.left + kLineWidth);
    screen_.cursor = cursor_;
    if (mouse_) {
      p_.io.MouseShow();
      if (pointerShownForList_) p_.io.MouseHide();
    }
  }
  FileListWindow(const FileListWindow&) = delete;
  FileListWindow& operator=(const FileListWindow&) = delete;

  // The chosen name, or "ESC".
  std::string Run();

 private:
  void Open();
  void Draw();
  Move ReadMove();
  int SelectedRow() const { return window_.top + selection_.selected() - selection_.top(); }

  ReportState& p_;
  Screen& screen_;
  const PickFileWindow& window_;
  std::vector<std::string> names_;
  int height_;
  Selection selection_;
  bool mouse_;
  bool pointerShownForList_ = false;
  CursorState cursor_;
  CellBuffer saved_;
  PointerChase chase_;
};

void FileListWindow::Open() {
  int fg = 0, bg = 0;
  SplitAttr(fg, bg, window_.windowAttr, screen_.blink);
  const int shownBefore = p_.io.MouseSaveState().showCount;
  if (mouse_) p_.io.MouseHide();
  DrawWindow(p_.io,
             {window_.top, window_.left, window_.top + height_ - 1, window_.left + kLineWidth - 1},
             {.frame = window_.frame,
              .fg = fg,
              .bg = bg,
              .growDelay = window_.growDelay,
              .shadow = window_.shadow,
              .titleColour = window_.titleColour},
             window_.title);
  if (mouse_) {
    p_.io.MouseShow();
    // The pointer is what the operator steers the list with, so it shows while the list is up.
    if (shownBefore < 0) {
      p_.io.MouseShow();
      pointerShownForList_ = true;
    }
  }
}

void FileListWindow::Draw() {
  const int count = static_cast<int>(names_.size());
  for (int line = 0; line < height_; ++line) {
    const int n = selection_.top() + line;
    const std::string text = n <= count ? " " + Shown(names_[static_cast<std::size_t>(n - 1)]) + " "
                                        : std::string(kLineWidth, ' ');
    const bool selected = n == selection_.selected();
    PutText(screen_, text, window_.top + line, window_.left,
            selected ? window_.selectedAttr : window_.lineAttr);
  }
  if (mouse_) p_.io.MouseSetPos(SelectedRow(), window_.left + 1);
}

Move FileListWindow::ReadMove() {
  bool afterCtrlP = false;
  // A real terminal's pointer: the highlight goes to the name under it, and a left click
  // chooses only a name.
  const auto aim = [&](int row, int col) {
    PointerAim at;
    const int n = selection_.top() + row - window_.top;
    if (row < window_.top || row >= window_.top + height_ || col < window_.left ||
        col >= window_.left + kLineWidth || n > static_cast<int>(names_.size()))
      return at;
    at.onEntry = true;
    if (n != selection_.selected()) at.scan = n > selection_.selected() ? scan::kDown : scan::kUp;
    return at;
  };
  const bool real = mouse_ && p_.io.PointerFollowsHand();
  for (;;) {
    KeyInput k;
    if (real) {
      k = chase_.Read(p_.io, aim);
    } else {
      p_.io.WaitInput();
      k = p_.io.GetKey();
    }
    if (mouse_) {
      if (k.left || k.middle || k.right) p_.io.DelayTicks(3);
      if (k.left) return Move::kChoose;
      if (k.right) return Move::kLeave;
      if (!real && !k.IsKey()) {
        int row = 0, col = 0;
        p_.io.MouseGetPos(row, col);
        if (row > SelectedRow()) return Move::kDown;
        if (row < SelectedRow()) return Move::kUp;
      }
    }
    if (!k.IsKey()) continue;
    if (afterCtrlP) {
      afterCtrlP = false;
      if (k.ascii == kCtrlQ) return Move::kFirst;
      if (k.ascii == kCtrlD) return Move::kLast;
      continue;
    }
    switch (k.ascii) {
      case ch::kEsc:
        return Move::kLeave;
      case ch::kEnter:
        return Move::kChoose;
      case kCtrlE:
        return Move::kUp;
      case kCtrlX:
        return Move::kDown;
      case kCtrlR:
        return Move::kPageUp;
      case kCtrlC:
        return Move::kPageDown;
      case kCtrlP:
        afterCtrlP = true;
        continue;
      default:
        break;
    }
    if (k.ascii != 0) continue;
    switch (k.scan) {
      case scan::kUp:
        return Move::kUp;
      case scan::kDown:
        return Move::kDown;
      case scan::kPgUp:
        return Move::kPageUp;
      case scan::kPgDn:
        return Move::kPageDown;
      case scan::kHome:
        return Move::kFirst;
      case scan::kEnd:
        return Move::kLast;
      default:
        break;
    }
  }
}

std::string FileListWindow::Run() {
  Open();
  for (;;) {
    Draw();
    const Move move = ReadMove();
    if (move == Move::kLeave) return "ESC";
    if (move == Move::kChoose) return names_[static_cast<std::size_t>(selection_.selected() - 1)];
    selection_.Apply(move);
  }
}

}  // namespace

void PickFile(ReportState& p, std::string& pattern, int attribute, const PickFileWindow& window) {
  FileListing listing = ListFiles(pattern, attribute);
  if (listing.names.empty()) {
    pattern.clear();
    return;
  }
  if (listing.tooMany) MessageBox(p.io, p.colours(), window.tooManyMessage);
  FileListWindow list(p, window, std::move(listing.names));
  pattern = list.Run();
}

}  // namespace vevuz1
