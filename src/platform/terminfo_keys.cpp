#include "platform/terminfo_keys.h"

#include <fcntl.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/unique_fd.h"

// term.h defines many short macro names; it comes last and this file keeps clear of them.
#include <curses.h>
#include <term.h>

namespace vevuz1 {
namespace {

struct KeyCap {
  const char* name;
  int ascii;
  int scan;
};

// Capability names and the PC key each stands for. The function key numbering beyond
// F12 is xterm's (kf13 is Shift-F1, kf25 Ctrl-F1, kf49 Alt-F1), which other terminal
// descriptions follow. Earlier rows win when two capabilities send the same bytes.
constexpr KeyCap kCaps[] = {
    {"kcuu1", 0, 72},  {"kcud1", 0, 80},  {"kcub1", 0, 75},  {"kcuf1", 0, 77},  {"khome", 0, 71},
    {"kend", 0, 79},   {"kpp", 0, 73},    {"knp", 0, 81},    {"kich1", 0, 82},  {"kdch1", 0, 83},
    {"kf1", 0, 59},    {"kf2", 0, 60},    {"kf3", 0, 61},    {"kf4", 0, 62},    {"kf5", 0, 63},
    {"kf6", 0, 64},    {"kf7", 0, 65},    {"kf8", 0, 66},    {"kf9", 0, 67},    {"kf10", 0, 68},
    {"kf11", 0, 133},  {"kf12", 0, 134},  {"kcbt", 0, 15},   {"kb2", 0, 76},    {"kHOM5", 0, 119},
    {"kEND5", 0, 117}, {"kLFT5", 0, 115}, {"kRIT5", 0, 116}, {"kPRV5", 0, 132}, {"kNXT5", 0, 118},
    {"kf13", 0, 84},   {"kf14", 0, 85},   {"kf15", 0, 86},   {"kf16", 0, 87},   {"kf17", 0, 88},
    {"kf18", 0, 89},   {"kf19", 0, 90},   {"kf20", 0, 91},   {"kf21", 0, 92},   {"kf22", 0, 93},
    {"kf25", 0, 94},   {"kf26", 0, 95},   {"kf27", 0, 96},   {"kf28", 0, 97},   {"kf29", 0, 98},
    {"kf30", 0, 99},   {"kf31", 0, 100},  {"kf32", 0, 101},  {"kf33", 0, 102},  {"kf34", 0, 103},
    {"kf49", 0, 104},  {"kf50", 0, 105},  {"kf51", 0, 106},  {"kf52", 0, 107},  {"kf53", 0, 108},
    {"kf54", 0, 109},  {"kf55", 0, 110},  {"kf56", 0, 111},  {"kf57", 0, 112},  {"kf58", 0, 113},
    {"kbs", 8, 0},     {"kent", 13, 0},   {"ka1", 0, 71},    {"ka3", 0, 73},    {"kc1", 0, 79},
    {"kc3", 0, 81},    {"kbeg", 0, 76},
};

// What nearly every emulator sends whatever its description says: the VT220 editing
// and function keys, xterm's cursor keys, and xterm's forms of the function and cursor
// keys with Shift, Alt or Ctrl (ESC [ 21 ; 3 ~ is Alt-F10). They only fill gaps, so a
// terminal whose TERM names a description that differs from it a little, or that has no
// modified keys at all (screen, vt100, linux) while the emulator sends them, still has
// working keys: without them Alt-F10 could not tag a whole list there.
const KeyTable& CommonKeys() {
  static const KeyTable table = [] {
    KeyTable keys = {
        {"\x1B[A", 0, 72},
        {"\x1B[B", 0, 80},
        {"\x1B[C", 0, 77},
        {"\x1B[D", 0, 75},
        {"\x1B[H", 0, 71},
        {"\x1B[F", 0, 79},
        {"\x1B[E", 0, 76},
        {"\x1B[1~", 0, 71},
        {"\x1B[2~", 0, 82},
        {"\x1B[3~", 0, 83},
        {"\x1B[4~", 0, 79},
        {"\x1B[5~", 0, 73},
        {"\x1B[6~", 0, 81},
        {"\x1B[7~", 0, 71},
        {"\x1B[8~", 0, 79},
        {"\x1BOP", 0, 59},
        {"\x1BOQ", 0, 60},
        {"\x1BOR", 0, 61},
        {"\x1BOS", 0, 62},
        {"\x1B[11~", 0, 59},
        {"\x1B[12~", 0, 60},
        {"\x1B[13~", 0, 61},
        {"\x1B[14~", 0, 62},
        {"\x1B[15~", 0, 63},
        {"\x1B[17~", 0, 64},
        {"\x1B[18~", 0, 65},
        {"\x1B[19~", 0, 66},
        {"\x1B[20~", 0, 67},
        {"\x1B[21~", 0, 68},
        {"\x1B[Z", 0, 15},
        // Ctrl with Home, End, the arrows and the page keys.
        {"\x1B[1;5H", 0, 119},
        {"\x1B[1;5F", 0, 117},
        {"\x1B[1;5D", 0, 115},
        {"\x1B[1;5C", 0, 116},
        {"\x1B[5;5~", 0, 132},
        {"\x1B[6;5~", 0, 118},
    };
    // F1..F4 end in P..S, F5..F10 in their VT220 numbers; the modifier is 2 Shift, 3 Alt,
    // 5 Ctrl, and the PC scan codes of the modified keys start at 84, 104 and 94.
    constexpr std::string_view kFinals[] = {"1;#P",  "1;#Q",  "1;#R",  "1;#S",  "15;#~",
                                            "17;#~", "18;#~", "19;#~", "20;#~", "21;#~"};
    constexpr struct {
      char modifier;
      int firstScan;
    } kModified[] = {{'2', 84}, {'3', 104}, {'5', 94}};
    for (const auto& m : kModified) {
      for (int f = 0; f < 10; ++f) {
        std::string bytes = "\x1B[" + std::string(kFinals[f]);
        bytes[bytes.find('#')] = m.modifier;
        keys.push_back({std::move(bytes), 0, m.firstScan + f});
      }
    }
    return keys;
  }();
  return table;
}

bool Bound(const KeyTable& table, const std::string& bytes) {
  return std::any_of(table.begin(), table.end(),
                     [&](const KeyBinding& b) { return b.bytes == bytes; });
}

void Add(KeyTable& table, std::string bytes, int ascii, int scan) {
  if (!bytes.empty() && !Bound(table, bytes)) table.push_back({std::move(bytes), ascii, scan});
}

// A cursor key sends ESC O x with keypad transmit on and ESC [ x with it off; terminfo
// gives only the first, and a terminal that ignores smkx sends the second.
std::string OtherCursorForm(const std::string& bytes) {
  static constexpr std::string_view kCursorFinals = "ABCDEFH";
  if (bytes.size() != 3 || bytes[0] != '\x1B' || kCursorFinals.find(bytes[2]) == kCursorFinals.npos)
    return {};
  if (bytes[1] == 'O') return std::string("\x1B[") + bytes[2];
  if (bytes[1] == '[') return std::string("\x1BO") + bytes[2];
  return {};
}

}  // namespace

KeyTable CurrentTerminalKeys() {
  KeyTable table;
  for (const KeyCap& cap : kCaps) {
    const char* value = tigetstr(cap.name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    Add(table, value, cap.ascii, cap.scan);
  }
  std::size_t described = table.size();
  for (std::size_t i = 0; i < described; ++i) {
    KeyBinding b = table[i];
    Add(table, OtherCursorForm(b.bytes), b.ascii, b.scan);
  }
  for (const KeyBinding& b : CommonKeys()) Add(table, b.bytes, b.ascii, b.scan);
  return table;
}

KeyTable TerminalKeysFor(const std::string& term) {
  TERMINAL* saved = cur_term;
  use_extended_names(TRUE);
  UniqueFd sink(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  int status = 0;
  if (setupterm(term.c_str(), sink.valid() ? sink.get() : 1, &status) != OK) {
    set_curterm(saved);
    throw std::runtime_error("no terminfo description for the terminal type \"" + term + "\"");
  }
  TERMINAL* mine = cur_term;
  KeyTable table = CurrentTerminalKeys();
  set_curterm(saved);
  del_curterm(mine);
  return table;
}

}  // namespace vevuz1
