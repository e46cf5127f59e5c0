/*
 * Lets the operator tag index entries in a framed list and turns the tags into record numbers. Run
 * saves the screen, opens the window and then loops: ReadInput delivers a key, a click or a
 * pointer move recast as an arrow key, and one method acts on it. The moves share top_ and
 * cursorLine_, which together name the entry under the bar, and redraw the list after changing
 * them. Tags are kept per entry and not per screen line, so scrolling never disturbs them. Only F9
 * writes record numbers to the report state.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/report_state.h"
#include "platform/keys.h"
#include "platform/pointer_chase.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "platform/text_services.h"
#include "select/select_by_tagging.h"
#include "ui/collapse.h"
#include "ui/show_help.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kRecordNumberBytes = 2;
constexpr int kClickPauseTicks = 3;
// With a mouse the pointer is watched between inputs; a short wait keeps that from
// costing anything while it rests.
constexpr int kPointerWatchMs = 100;
constexpr long kOpenDelay = 300;
constexpr long kCloseDelay = 200;
constexpr Frame kFrameStyle = Frame::kDouble;
constexpr int kShadow = -2;
constexpr int kKeyRow = 24;
constexpr int kPressRow = 25;
// The press line has 13 characters before kPressLine, whose two blanks and "<" fill columns 14 to
// 16. The F of F10 therefore stands in column 17, where SwitchTagMode overwrites the label.
constexpr int kModeLabelCol = 17;
constexpr std::size_t kNumberWidth = 5;

// Control keys arrive as the letter's place in the alphabet: C is 3, X is 24.
constexpr int kCtrlC = 3;
constexpr int kCtrlE = 5;
constexpr int kCtrlR = 18;
constexpr int kCtrlX = 24;
// The arrows are screen characters to be printed; that kUpArrow equals kCtrlX has no bearing on
// input.
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

constexpr std::string_view kKeyLine =
    "  Select by TAGGING - Alt-F10 <ALL>  - ESC to Abort - F10 Toggles ON/OFF        ";
constexpr std::string_view kPressLine =
    "  <F10=TAGOFF>  <Enter>  <PgUp>  <PgDn>  <Home>  <End>  F9 = DONE  ";

// A count right-aligned in five characters, a positive one with its blank in front;
// only a five-digit count loses that blank.
std::string NumberField(long n) {
  // 42 comes as " 42" and is padded to "   42"; 12345 comes as " 12345" and keeps its last five
  // characters.
  std::string text = SignedText(n);
  if (text.size() < kNumberWidth) return std::string(kNumberWidth - text.size(), ' ') + text;
  return text.substr(text.size() - kNumberWidth);
}

struct BrowserColours {
  int frame;
  std::uint8_t plain, bar, barTagged, tagged, status, keys, modeLabel;
};

// The values are returned by position, so their order must follow the fields of BrowserColours.
BrowserColours ColoursFor(bool mono) {
  const int frame = mono ? kBlack : kRed;
  const int status = mono ? kLightGrey : kCyan;
  return {frame,
          MakeAttr(kBlack, kLightGrey),
          MakeAttr(kLightGrey, kBlack),
          MakeAttr(kWhite, kBlack),
          MakeAttr(kBlack, kWhite),
          MakeAttr(kBlack, status),
          MakeAttr(frame, kLightGrey),
          MakeAttr(kLightGrey, frame)};
}

// Bright backgrounds need blinking off; it comes back however the browser is left.
class BlinkOff {
 public:
  // Run declares this first, so it is destroyed last, and also when Done throws.
  explicit BlinkOff(Platform& io) : io_(io) { io_.SetBlinkMode(false); }
  ~BlinkOff() { io_.SetBlinkMode(true); }
  BlinkOff(const BlinkOff&) = delete;
  BlinkOff& operator=(const BlinkOff&) = delete;

 private:
  Platform& io_;
};

class TagBrowserRun {
 public:
  TagBrowserRun(ReportState& p, LetterSearchMemory& letters, const TagWindow& window,
                long startEntry);
  int Run();

 private:
  long Current() const { return top_ + cursorLine_ - 1; }
  int BarRow() const { return w_.top + static_cast<int>(cursorLine_) - 1; }
  std::span<const std::uint8_t> Entry(long n) const;
  std::string_view KeyText(long n) const;
  // The range check matters on an empty list, where the bar still stands on a line but no entry
  // belongs to it.
  bool Tagged(long n) const { return n >= 1 && n <= count_ && tags_[static_cast<std::size_t>(n)]; }
  void Toggle(long n);
  void ToggleRun(long from, long to);

  void Open();
  void Draw();
  KeyInput ReadInput();
  void Up();
  void Down();
  void PageUp();
  void PageDown();
  void Home();
  void End();
  void SwitchTagMode();
  void TagAll();
  void LetterSearch(int ascii);
  int Done();

  ReportState& p_;
  LetterSearchMemory& letters_;
  Screen& s_;
  const TagWindow w_;
  const long count_;
  const std::size_t entryLength_;
  const std::size_t keyLength_;
  const long visible_;
  const bool mouse_;
  const BrowserColours a_;

  std::vector<std::uint8_t> tags_;  // by entry, from 1
  // The number of flags set in tags_. Toggle and TagAll keep the two in step; any new code that
  // writes tags_ must do so too.
  long marked_ = 0;
  // The last column the status line has covered: on a narrow window it runs past the
  // frame, and closing must give those cells back too.
  int statusRight_ = 0;
  // While on, each move toggles the entries it passes or arrives at.
  bool tagMode_ = false;
  // Flipped by Alt-F10 alone. After tagging all and then untagging one by hand, the next Alt-F10
  // clears the rest and does not tag that one again.
  bool allTagged_ = false;
  // Decides whether the middle button pages down or up.
  bool lastMoveDown_ = true;
  // The entry shown on the window's first line; cursorLine_ counts lines from 1 and becomes 0 when
  // Home, End or PgDn meets an empty list.
  long top_ = 1;
  long cursorLine_ = 1;
  bool clicked_ = false;
  PointerChase chase_;
};

// Members are initialised in the order of their declaration: keyLength_ needs entryLength_, and
// tags_ needs count_, so those must stay declared first. tags_ gets one flag more than there are
// entries because slot 0 is unused.
TagBrowserRun::TagBrowserRun(ReportState& p, LetterSearchMemory& letters, const TagWindow& window,
                             long startEntry)
    : p_(p),
      letters_(letters),
      s_(p.screen()),
      w_(window),
      count_(std::max(window.entries, 0L)),
      entryLength_(static_cast<std::size_t>(std::max(window.entryLength, 0))),
      keyLength_(entryLength_ > kRecordNumberBytes ? entryLength_ - kRecordNumberBytes : 0),
      visible_(std::max(window.bottom - window.top + 1, 0)),
      mouse_(p.io.MousePresent()),
      a_(ColoursFor(p.ctx.monochrome == 1)),
      tags_(static_cast<std::size_t>(count_) + 1, 0) {
  top_ = startEntry >= 1 && startEntry <= count_ ? startEntry : 1;
  const long start = top_;
  cursorLine_ = 1;
  lastMoveDown_ = true;
  if (visible_ + top_ > count_) {
    top_ = std::max(count_ - visible_ + 1, 1L);
    cursorLine_ = start - top_ + 1;
    lastMoveDown_ = false;
  }
}

std::span<const std::uint8_t> TagBrowserRun::Entry(long n) const {
  // The window's entry count never reaches past the image, so entry n lies wholly in it.
  return p_.indexImage.bytes().subspan(static_cast<std::size_t>(n - 1) * entryLength_,
                                       entryLength_);
}

// The view points into the index image and leaves out the record number. Text that must outlast
// the image has to be copied.
std::string_view TagBrowserRun::KeyText(long n) const {
  const std::span<const std::uint8_t> entry = Entry(n);
  return {reinterpret_cast<const char*>(entry.data()), keyLength_};
}

// Entries outside the list are ignored, so callers may pass Current() even when the list is empty.
void TagBrowserRun::Toggle(long n) {
  if (n < 1 || n > count_) return;
  std::uint8_t& flag = tags_[static_cast<std::size_t>(n)];
  flag = flag ? 0 : 1;
  marked_ += flag ? 1 : -1;
}

// Toggles the entries from `from` to `to`, both included, counting up or down.
void TagBrowserRun::ToggleRun(long from, long to) {
  const long step = from <= to ? 1 : -1;
  // The end is tested after the toggle, so a run of a single entry is toggled once.
  for (long n = from;; n += step) {
    Toggle(n);
    if (n == to) break;
  }
}

void TagBrowserRun::Open() {
  // Stays 0 until Run ends, so leaving by an exception leaves no stale count.
  p_.selectedCount = 0;
  DrawWindow(p_.io, {w_.top, w_.left, w_.bottom, w_.right},
             {.frame = kFrameStyle,
              .fg = a_.frame,
              .bg = kLightGrey,
              .growDelay = kOpenDelay,
              .shadow = kShadow,
              .titleColour = a_.frame},
             w_.heading);
  PutText(s_, kKeyLine, kKeyRow, 1, a_.keys);
  std::string press = "  Press:  ";
  press += kUpArrow;
  press += ' ';
  press += kDownArrow;
  press += kPressLine;
  PutText(s_, press, kPressRow, 1, a_.keys);
  if (mouse_) {
    // One row above and one below the list stay within reach, because ReadInput takes the
    // pointer's arrival there as a wish to scroll.
    p_.io.MouseLimits(w_.top - 1, w_.left, w_.bottom + 1, w_.right);
    p_.io.MouseSetPos(BarRow(), w_.left + 1);
  }
  Draw();
}

void TagBrowserRun::Draw() {
  const std::string blankLine(keyLength_ + 2, ' ');
  std::string line;
  for (long j = 1; j <= visible_; ++j) {
    const long n = top_ + j - 1;
    const int row = w_.top + static_cast<int>(j) - 1;
    // A list shorter than the window is filled up with blank lines as wide as an entry's line.
    if (n < 1 || n > count_) {
      PutText(s_, blankLine, row, w_.left, a_.plain);
      continue;
    }
    line.assign(1, ' ');
    line += KeyText(n);
    line += ' ';
    const bool tagged = Tagged(n);
    const bool bar = j == cursorLine_;
    const std::uint8_t attr =
        bar ? (tagged ? a_.barTagged : a_.bar) : (tagged ? a_.tagged : a_.plain);
    PutText(s_, line, row, w_.left, attr);
  }

  // The number of the last entry in view: 56 with top_ at 41 and 16 lines, but 5 when the list has
  // only 5 entries.
  const long last = std::clamp(top_ + visible_ - 1, 0L, count_);
  const std::string status = " Last=" + NumberField(last) + " of" + NumberField(count_) +
                             " Max    Marked=" + NumberField(marked_);
  // The blank strip is two cells longer than the text and starts one cell before it, which leaves
  // a margin on both sides.
  PutText(s_, std::string(status.size() + 2, ' '), w_.bottom + 1, w_.left + 2, a_.status);
  // The text always has 39 characters, so with left at 1 the strip covers columns 3 to 43.
  statusRight_ = std::max(statusRight_, w_.left + 2 + static_cast<int>(status.size()) + 1);
  PutText(s_, status, w_.bottom + 1, w_.left + 3, a_.status);
  // The pointer goes back to the bar after each redraw. Otherwise ReadInput would take the
  // distance between them as another move.
  if (mouse_) p_.io.MouseSetPos(BarRow(), w_.left + 1);
}

// Waits until there is something for Run to act on. Where the pointer follows the hand, chase_
// steers the bar towards it; elsewhere the pointer's row is compared with the bar's and put back
// by Draw after each step.
KeyInput TagBrowserRun::ReadInput() {
  if (mouse_ && p_.io.PointerFollowsHand()) {
    // The bar goes to the line under a real terminal's pointer; on the frame above or the
    // status line below, each move of the pointer scrolls one line.
    const auto aim = [&](int row, int col) {
      PointerAim at;
      if (row < w_.top || row > w_.bottom) {
        at.scan = row < w_.top ? scan::kUp : scan::kDown;
        at.once = true;
        return at;
      }
      const long line = row - w_.top + 1;
      // Blank lines below the last entry are no target, so the bar stays where it is.
      if (top_ + line - 1 > count_) return at;
      at.onEntry = true;
      if (line != cursorLine_) at.scan = line > cursorLine_ ? scan::kDown : scan::kUp;
      return at;
    };
    const KeyInput k = chase_.Read(p_.io, aim);
    if (k.left || k.middle || k.right) p_.io.DelayTicks(kClickPauseTicks);
    return k;
  }
  for (;;) {
    p_.io.WaitInput(mouse_ ? kPointerWatchMs : -1);
    KeyInput k = p_.io.GetKey();
    if (k.left || k.middle || k.right) {
      p_.io.DelayTicks(kClickPauseTicks);
      clicked_ = true;
    }
    if (k.Any() || !mouse_) {
      if (k.Any()) return k;
      continue;
    }
    // The bar follows the pointer one line at a time; each step puts the pointer back on
    // the bar, so a resting pointer steps no further.
    int row = 0;
    int col = 0;
    p_.io.MouseGetPos(row, col);
    if (row == BarRow()) continue;
    if (clicked_) {
      // A click's hand is still on the mouse: the pointer's first drift is not a move.
      p_.io.DelayTicks(kClickPauseTicks);
      clicked_ = false;
    }
    // The move is returned as an arrow key, so dragging the pointer scrolls, and toggles in tag
    // mode, just as the keys do.
    KeyInput step;
    step.scan = row > BarRow() ? scan::kDown : scan::kUp;
    return step;
  }
}

void TagBrowserRun::Up() {
  if (cursorLine_ >= 2 || top_ >= 2) {
    if (cursorLine_ > 1) {
      --cursorLine_;
    } else {
      --top_;
    }
    if (tagMode_) Toggle(Current());
    lastMoveDown_ = false;
  }
  Draw();
}

// The mirror of Up. On the last entry nothing moves, so nothing is toggled there a second time.
void TagBrowserRun::Down() {
  bool moved = true;
  if (cursorLine_ < visible_ && Current() < count_) {
    ++cursorLine_;
  } else if (top_ + visible_ - 1 < count_) {
    ++top_;
  } else {
    moved = false;
  }
  if (moved) {
    lastMoveDown_ = true;
    if (tagMode_) Toggle(Current());
  }
  Draw();
}

void TagBrowserRun::PageUp() {
  const long c = Current();
  // Must run before top_ changes. The run begins beside the bar, since the bar's own entry was
  // toggled on arrival: from entry 43 with 16 lines it covers 42 back to 27, and 27 is where the
  // bar lands.
  if (tagMode_ && visible_ > 0 && c > 1) ToggleRun(c - 1, std::max(c - visible_, 1L));
  top_ = top_ > visible_ ? top_ - visible_ : 1;
  Draw();
}

void TagBrowserRun::PageDown() {
  const long c = Current();
  if (tagMode_ && visible_ > 0 && c < count_) ToggleRun(c + 1, std::min(c + visible_, count_));
  // A full step is taken only if entries remain beyond the next page; otherwise the last page is
  // shown full. With 40 entries and 16 lines, top_ goes from 1 to 17 and then to 25, not 33.
  if (top_ + 2 * visible_ - 1 < count_) {
    top_ += visible_;
  } else {
    top_ = std::max(count_ - visible_ + 1, 1L);
  }
  top_ = std::max(std::min(top_, count_), 1L);
  // Keeps the bar from passing the last entry; with no entries the line becomes 0.
  if (Current() >= count_) cursorLine_ = count_ - top_ + 1;
  Draw();
}

void TagBrowserRun::Home() {
  const long c = Current();
  // Everything above the bar is toggled, the bar's own entry left out.
  if (tagMode_ && c > 1) ToggleRun(c - 1, 1);
  top_ = 1;
  cursorLine_ = count_ == 0 ? 0 : 1;
  lastMoveDown_ = true;
  Draw();
}

void TagBrowserRun::End() {
  const long c = Current();
  if (tagMode_ && c < count_) ToggleRun(std::max(c + 1, 1L), count_);
  top_ = std::max(count_ - visible_ + 1, 1L);
  cursorLine_ = count_ - top_ + 1;
  lastMoveDown_ = false;
  Draw();
}

// Switching on toggles the entry under the bar, because later moves toggle only what they reach.
// Switching off changes no tag. Both labels are ten characters long, so each fully covers the
// other.
void TagBrowserRun::SwitchTagMode() {
  tagMode_ = !tagMode_;
  if (tagMode_) Toggle(Current());
  Draw();
  PutText(s_, tagMode_ ? "F10=TAGON " : "F10=TAGOFF", kPressRow, kModeLabelCol, a_.modeLabel);
}

void TagBrowserRun::TagAll() {
  allTagged_ = !allTagged_;
  // Slot 0 is skipped; it exists even for an empty list, so begin() + 1 is valid.
  std::fill(tags_.begin() + 1, tags_.end(), allTagged_ ? 1 : 0);
  marked_ = allTagged_ ? count_ : 0;
  Draw();
}

// Looks for the first entry whose name starts with the typed character and brings it to the top of
// the window. The key text is compared as stored, so a typed small letter finds capitals only. A
// miss beeps and leaves both bar and memory as they were.
void TagBrowserRun::LetterSearch(int ascii) {
  const int column = w_.nameColumn;
  int letter = ascii;
  if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  // The part before the name: the status, and in team orders the league and team too.
  const std::size_t prefixLength = std::min(static_cast<std::size_t>(column - 1), keyLength_);
  const auto prefix = [&](long n) { return KeyText(n).substr(0, prefixLength); };

  LetterSearchMemory& memory = letters_;
  long start = 1;
  // The memory starts with letter 0, which Run never passes on, so a first search always begins at
  // entry 1.
  if (letter == memory.letter) {
    // The same letter again goes on to the next group: the first entry whose part before
    // the name differs from the last hit's, looking on from that hit and then from the top.
    const auto firstOtherGroup = [&](long from) {
      for (long n = std::max(from, 1L); n <= count_; ++n)
        if (prefix(n) != memory.prefix) return n;
      return 0L;
    };
    // If the last hit was entry 12 and entries 12 to 30 share its prefix, the search resumes at
    // 31. A remembered entry beyond a now shorter list finds nothing here, and the second pass
    // starts from the top.
    long found = firstOtherGroup(memory.entry);
    if (found == 0) found = firstOtherGroup(1);
    // When all entries share one prefix, start stays 1 and the same hit comes up again.
    if (found != 0) start = found;
  }

  long hit = 0;
  // A name column beyond the key text would read past it, so the search counts as a miss.
  if (static_cast<std::size_t>(column) <= keyLength_) {
    const auto at = static_cast<std::size_t>(column - 1);
    for (long n = start; n <= count_ && hit == 0; ++n)
      if (static_cast<unsigned char>(KeyText(n)[at]) == letter) hit = n;
  }
  if (hit == 0) {
    p_.io.Beep();
    return;
  }
  top_ = hit;
  cursorLine_ = 1;
  // The same adjustment as in the constructor: near the end of the list the window stays full and
  // the bar goes down to the hit.
  if (hit + visible_ > count_) {
    top_ = std::max(count_ - visible_ + 1, 1L);
    cursorLine_ = hit - top_ + 1;
  }
  memory.letter = letter;
  memory.entry = hit;
  // Copied, because the prefix is a view into the index image while the memory is kept for later
  // selections.
  memory.prefix = std::string(prefix(hit));
  Draw();
}

// Writes from slot 1 upwards and returns the count, which Run stores. The limit is checked before
// each write, so when it throws, the numbers that did fit are already in place. With nothing
// tagged it returns 0, the same as Esc.
int TagBrowserRun::Done() {
  int count = 0;
  std::vector<std::int16_t>& records = p_.selectedRecords;
  for (long n = 1; n <= count_; ++n) {
    if (!Tagged(n)) continue;
    ++count;
    // A selection holds kMaxSelected records; the error trap tells the operator.
    if (count > kMaxSelected || static_cast<std::size_t>(count) >= records.size()) {
      throw RunTimeError(kSubscriptOutOfRange);
    }
    const std::span<const std::uint8_t> entry = Entry(n);
    const auto low = entry[entryLength_ - 2];
    const auto high = entry[entryLength_ - 1];
    // Low byte first: 0x10 and 0x02 make 0x0210, record 528.
    records[static_cast<std::size_t>(count)] = static_cast<std::int16_t>(low | (high << 8));
  }
  return count;
}

int TagBrowserRun::Run() {
  BlinkOff blink(p_.io);
  // Has to be taken before Open draws, as closing puts these cells back.
  const ScreenImage saved = SaveScreen(s_);
  Open();

  int selected = 0;
  for (bool open = true; open;) {
    const KeyInput k = ReadInput();
    if (k.ascii == ch::kEsc || k.right) {
      open = false;
    } else if (k.ascii == ch::kEnter || k.ascii == ch::kSpace || k.left) {
      // Toggled before the move, since Down changes what Current() means. In tag mode Down then
      // toggles the next entry as well.
      Toggle(Current());
      Down();
    } else if (k.IsScan(scan::kUp) || k.ascii == kCtrlE) {
      Up();
    } else if (k.IsScan(scan::kDown) || k.ascii == kCtrlX) {
      Down();
    } else if (k.IsScan(scan::kPgUp) || k.ascii == kCtrlR || (k.middle && !lastMoveDown_)) {
      PageUp();
    } else if (k.IsScan(scan::kPgDn) || k.ascii == kCtrlC || k.middle) {
      // The middle button gets here only if the last move was downwards; the branch above has
      // taken the other case.
      PageDown();
    } else if (k.IsScan(scan::kHome)) {
      Home();
    } else if (k.IsScan(scan::kEnd)) {
      End();
    } else if (k.IsScan(scan::kF10)) {
      SwitchTagMode();
    } else if (k.IsScan(scan::kAltF10)) {
      TagAll();
    } else if (k.IsScan(scan::kF1)) {
      ShowHelp(p_.io, p_.colours(), p_.help());
    } else if (k.IsScan(scan::kF9)) {
      selected = Done();
      open = false;
    } else if (w_.nameColumn > 0 && k.ascii != 0) {
      // Tested last, so characters with a meaning of their own, such as the space or Ctrl-C, never
      // start a search.
      LetterSearch(k.ascii);
    } else {
      p_.io.Beep();
    }
  }

  // The area reaches beyond the frame to take in its shadow and the status line's overhang, but
  // not past the screen's last column.
  CollapseColumns(p_.io, saved, w_.top - 1, w_.left - 3, w_.bottom + 2,
                  std::min(std::max(w_.right + 1, statusRight_), Screen::kCols), kCloseDelay);
  p_.selectedCount = selected;
  return selected;
}

}  // namespace

// A new run for each call: tags and tag mode start empty, and only the letter memory carries over.
int TagBrowser(ReportState& p, LetterSearchMemory& letters, const TagWindow& window,
               long startEntry) {
  TagBrowserRun run(p, letters, window, startEntry);
  return run.Run();
}

}  // namespace vevuz1
