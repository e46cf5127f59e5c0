#include <algorithm>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen_ops.h"
#include "ui/line_editor.h"
#include "ui/show_help.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

// The home position passes over these to reach a field's first real character.
constexpr std::string_view kHomeSkip = " $-/";
// Everything a numeric field may hold; only such a field fills from the right.
constexpr std::string_view kNumeric = " $-.,0123456789";

constexpr int kIndicatorRow = 25;
constexpr int kIndicatorCol = 73;
constexpr int kIndicatorLast = 80;
constexpr std::string_view kIndicator = " INSERT ";

constexpr int kCtrlY = 25;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSeparator(char c) {
  return c == '-' || c == '/';
}

// The key alone, without the buttons: a character, or a scan code with character 0.
KeyInput KeyOnly(const KeyInput& k) {
  KeyInput key;
  if (k.ascii != 0) {
    key.ascii = k.ascii;
  } else {
    key.scan = k.scan;
  }
  return key;
}

class FieldEditor {
 public:
  FieldEditor(Platform& io, const Colours& colours, const HelpFile& help,
              const std::string& initial, std::string& answer, int row, int col,
              std::uint8_t fieldAttr, std::uint8_t cursorAttr);
  // Leaving also happens when help or the input layer throws, so the indicator never
  // outlives the edit and the pointer's show count stays balanced.
  ~FieldEditor();
  FieldEditor(const FieldEditor&) = delete;
  FieldEditor& operator=(const FieldEditor&) = delete;

  // The key that ended the edit.
  KeyInput Run();

 private:
  int Width() const { return end_ - start_; }
  std::size_t Index(int col) const { return static_cast<std::size_t>(col - start_); }
  char At(int col) const { return answer_[Index(col)]; }

  KeyInput ReadKey();
  void PutChar(int col, std::uint8_t attr);
  void WriteField() { PutText(screen_, answer_, row_, start_, fieldAttr_); }
  void PlaceCursor();
  void GoHome();
  void GoEnd();
  void InsertOn();
  void InsertOff();
  void Type(char c);
  bool OtherKey(const KeyInput& k);  // false: the key ends the edit

  Platform& io_;
  const Colours& colours_;
  const HelpFile& help_;
  Screen& screen_;
  std::string& answer_;
  std::uint8_t fieldAttr_;
  std::uint8_t cursorAttr_;
  int row_ = 1;
  int start_ = 1;
  int end_ = 1;
  int cur_ = 1;
  bool insert_ = false;
  CellBuffer underIndicator_;
  int normalStart_ = 3;
};

FieldEditor::FieldEditor(Platform& io, const Colours& colours, const HelpFile& help,
                         const std::string& initial, std::string& answer, int row, int col,
                         std::uint8_t fieldAttr, std::uint8_t cursorAttr)
    : io_(io),
      colours_(colours),
      help_(help),
      screen_(io.screen()),
      answer_(answer),
      fieldAttr_(fieldAttr),
      cursorAttr_(cursorAttr) {
  // A grey-on-black cursor cell is hard to see, so the cursor becomes a full block.
  normalStart_ = cursorAttr == MakeAttr(kLightGrey, kBlack) ? 0 : 3;
  if (row != 0 || col != 0) {
    row_ = row;
    start_ = col;
  } else {
    row_ = screen_.cursor.row;
    start_ = screen_.cursor.col;
  }
  end_ = start_ + static_cast<int>(initial.size());
  answer_ = initial;
  WriteField();
  GoHome();
  if (io_.MousePresent()) {
    io_.MouseLimits(1, 1, Screen::kRows, Screen::kCols);
    PlaceCursor();
    io_.MouseShow();
  }
}

FieldEditor::~FieldEditor() {
  if (insert_) InsertOff();
  if (io_.MousePresent()) io_.MouseHide();
}

KeyInput FieldEditor::ReadKey() {
  for (;;) {
    io_.WaitInput();
    KeyInput k = io_.GetKey();
    if (!k.Any()) continue;
    if (k.left || k.middle || k.right) io_.DelayTicks(3);
    // The keypad's centre key without NumLock still means the digit printed on it.
    if (k.IsScan(scan::kCenter)) {
      k.ascii = '5';
      k.scan = 0;
    }
    return k;
  }
}

void FieldEditor::PutChar(int col, std::uint8_t attr) {
  if (col < start_ || col >= end_) return;
  PutText(screen_, std::string_view(&answer_[Index(col)], 1), row_, col, attr);
}

void FieldEditor::PlaceCursor() {
  // After the last character the cursor waits on the last column: the field never
  // reaches past its own width, not even to show the cursor.
  int col = cur_ < end_ ? cur_ : std::max(start_, end_ - 1);
  col = std::clamp(col, 1, Screen::kCols);
  const int row = std::clamp(row_, 1, Screen::kRows);
  CursorState& cursor = screen_.cursor;
  cursor.visible = true;
  cursor.row = row;
  cursor.col = col;
  cursor.start = insert_ ? 6 : normalStart_;
  cursor.end = 7;
  if (io_.MousePresent()) io_.MouseSetPos(row, col);
}

void FieldEditor::GoHome() {
  const int width = Width();
  int pos = 1;
  while (pos < width && kHomeSkip.find(answer_[pos - 1]) != std::string_view::npos) ++pos;
  if (pos == width && answer_[pos - 1] == ' ') {
    pos = 1;
  } else if (pos == width && IsDigit(answer_[pos - 1]) && !insert_) {
    // A lone number in the last column is an amount to be typed over from the right.
    InsertOn();
  }
  cur_ = start_ + pos - 1;
}

void FieldEditor::GoEnd() {
  const std::size_t last = answer_.find_last_not_of(std::string_view(" \0", 2));
  if (last == std::string::npos) {
    cur_ = start_;
  } else if (static_cast<int>(last) == Width() - 1) {
    cur_ = end_ - 1;
  } else {
    cur_ = start_ + static_cast<int>(last) + 1;
  }
}

void FieldEditor::InsertOn() {
  insert_ = true;
  underIndicator_ =
      SaveRegion(screen_, kIndicatorRow, kIndicatorCol, kIndicatorRow, kIndicatorLast);
  PutText(screen_, kIndicator, kIndicatorRow, kIndicatorCol, fieldAttr_);
}

void FieldEditor::InsertOff() {
  insert_ = false;
  std::string text;
  for (const Cell& cell : underIndicator_) text.push_back(static_cast<char>(cell.ch));
  PutText(screen_, text, kIndicatorRow, kIndicatorCol, cursorAttr_);
  underIndicator_.clear();
}

void FieldEditor::Type(char c) {
  if (Width() == 0) {
    ErrorBeep(io_);
    return;
  }
  if (cur_ == end_ && !insert_ && IsDigit(c) &&
      answer_.find_first_not_of(kNumeric) == std::string::npos) {
    InsertOn();
  }
  if (cur_ == end_ && !insert_) {
    ErrorBeep(io_);
    return;
  }
  if (cur_ == end_) {
    // Calculator entry: the digits so far move one place left for the new one.
    answer_.erase(0, 1);
    answer_.push_back(c);
    cur_ = end_ - 1;
  }
  if (insert_) {
    answer_.insert(Index(cur_), 1, ' ');
    answer_.pop_back();
    WriteField();
  }
  answer_[Index(cur_)] = c;
  PutChar(cur_, fieldAttr_);
  ++cur_;
  if (cur_ < end_ && IsSeparator(At(cur_))) ++cur_;
}

bool FieldEditor::OtherKey(const KeyInput& k) {
  if (k.ascii != 0) {
    switch (k.ascii) {
      case ch::kBackspace:
        if (cur_ == start_) {
          ErrorBeep(io_);
        } else {
          --cur_;
          answer_[Index(cur_)] = ' ';
          PutChar(cur_, fieldAttr_);
        }
        return true;
      case kCtrlY:
        std::fill(answer_.begin() + static_cast<std::ptrdiff_t>(Index(cur_)), answer_.end(), ' ');
        WriteField();
        return true;
      case ch::kTab:
        return false;
      default:
        ErrorBeep(io_);
        return true;
    }
  }
  switch (k.scan) {
    case scan::kF1:
      ShowHelp(io_, colours_, help_);
      return true;
    case scan::kLeft:
      if (cur_ == start_) {
        ErrorBeep(io_);
      } else {
        --cur_;
        if (cur_ != start_ && IsSeparator(At(cur_))) --cur_;
      }
      return true;
    case scan::kRight:
      if (cur_ == end_) {
        ErrorBeep(io_);
      } else {
        ++cur_;
        if (cur_ < end_ && IsSeparator(At(cur_))) ++cur_;
      }
      return true;
    case scan::kIns:
      if (insert_) {
        InsertOff();
      } else {
        InsertOn();
      }
      return true;
    case scan::kDel:
      if (cur_ < end_) {
        answer_.erase(Index(cur_), 1);
        answer_.push_back(' ');
        WriteField();
      }
      return true;
    case scan::kHome:
      GoHome();
      return true;
    case scan::kEnd:
      GoEnd();
      return true;
    case scan::kCtrlEnd:
      std::fill(answer_.begin() + static_cast<std::ptrdiff_t>(Index(cur_)), answer_.end(), ' ');
      WriteField();
      return true;
    default:
      // Shift-Tab, Up, Down and every other extended key end the edit for the caller
      // to act on.
      return false;
  }
}

KeyInput FieldEditor::Run() {
  KeyInput exitKey;
  for (;;) {
    PutChar(cur_, cursorAttr_);
    PlaceCursor();
    const KeyInput k = ReadKey();
    if (k.ascii == ch::kEnter || k.left) return KeyInput{.ascii = ch::kEnter};
    if (k.ascii == ch::kEsc || k.right) return KeyInput{.ascii = ch::kEsc};
    if (k.middle) {
      ErrorBeep(io_);
      if (!k.IsKey()) continue;
    }
    exitKey = KeyOnly(k);
    if (k.ascii >= 32 && k.ascii <= 127) {
      Type(static_cast<char>(k.ascii));
      continue;
    }
    PutChar(cur_, fieldAttr_);
    if (!OtherKey(k)) return exitKey;
  }
}

}  // namespace

KeyInput EditField(Platform& io, const Colours& colours, const HelpFile& help,
                   const std::string& initial, std::string& answer, int row, int col,
                   std::uint8_t fieldAttr, std::uint8_t cursorAttr) {
  FieldEditor editor(io, colours, help, initial, answer, row, col, fieldAttr, cursorAttr);
  return editor.Run();
}

}  // namespace vevuz1
