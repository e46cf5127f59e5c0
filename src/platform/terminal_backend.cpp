#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "platform/cell_style.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo_keys.h"
#include "platform/write_all.h"

#include <curses.h>

namespace vevuz1 {
namespace {

constexpr char kAnyMotionOn[] = "\x1B[?1003h\x1B[?1006h";
constexpr char kAnyMotionOff[] = "\x1B[?1006l\x1B[?1003l";

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// Code page 437 needs Unicode on the terminal; a C locale cannot draw a single frame.
bool EnsureUtf8Locale() {
  if (Utf8Locale()) return true;
  if (std::setlocale(LC_CTYPE, "") != nullptr && Utf8Locale()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && Utf8Locale();
}

// terminfo strings may carry padding ($<5>), which only tputs understands.
std::string WithoutPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
  return value;
}

std::string CapabilityText(const char* name) {
  return WithoutPadding(Capability(name));
}

std::string WithParameter(const char* name, int value) {
  const char* format = Capability(name);
  if (format == nullptr) return {};
  return WithoutPadding(tiparm(format, value));
}

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenStream(int fd, const char* mode) {
  int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return nullptr;
  std::FILE* file = ::fdopen(copy, mode);
  if (file == nullptr) ::close(copy);
  return FilePtr(file);
}

std::int64_t MonotonicMicros() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// What the description says the terminal can show besides its colours.
TerminalCaps ReadCaps() {
  TerminalCaps caps;
  if (has_colors() && start_color() != ERR) {
    caps.colours = COLORS;
    caps.pairs = COLOR_PAIRS;
  }
  const std::string reverse = CapabilityText("rev");
  const std::string standout = CapabilityText("smso");
  if (Capability("bold") != nullptr) caps.marks |= kMarkBold;
  if (Capability("smul") != nullptr) caps.marks |= kMarkUnderline;
  if (!reverse.empty()) caps.marks |= kMarkReverse;
  // Standout is often reverse video under another name; it is a mark of its own only when
  // it sends something else (italics on screen and tmux).
  if (!standout.empty() && standout != reverse) caps.marks |= kMarkStandout;
  if (Capability("blink") != nullptr) caps.marks |= kMarkBlink;
  // no_color_video: the attributes ncurses leaves out of a coloured cell.
  const int ncv = tigetnum("ncv");
  if (ncv > 0) {
    if (ncv & 1) caps.marksNotWithColour |= kMarkStandout;
    if (ncv & 2) caps.marksNotWithColour |= kMarkUnderline;
    if (ncv & 4) caps.marksNotWithColour |= kMarkReverse;
    if (ncv & 8) caps.marksNotWithColour |= kMarkBlink;
    if (ncv & 32) caps.marksNotWithColour |= kMarkBold;
  }
  return caps;
}

attr_t CursesMarks(unsigned marks) {
  attr_t attrs = A_NORMAL;
  if (marks & kMarkBold) attrs |= A_BOLD;
  if (marks & kMarkUnderline) attrs |= A_UNDERLINE;
  if (marks & kMarkStandout) attrs |= A_STANDOUT;
  if (marks & kMarkReverse) attrs |= A_REVERSE;
  if (marks & kMarkBlink) attrs |= A_BLINK;
  return attrs;
}

}  // namespace

struct TerminalBackend::Impl {
  Impl(int in, int out, std::string type);
  ~Impl();
  // Everything after newterm; GiveBack undoes it all, also halfway through.
  void TakeTerminal();
  void GiveBack();

  void Draw(bool full);
  void DrawNotice();
  void DrawCursor();
  void MakeCell(const Cell& cell, cchar_t& out);
  short PairFor(const CellStyle& style) const;
  void SetUpColours();
  void HandleResize();
  void ServiceSignals();
  // The one wait of the backend: for input, and for the devices when there are any.
  // True when input arrived, or a device is ready (then *deviceReady is set).
  bool WaitFor(int timeoutMs, std::vector<InputEvent>& events, std::span<pollfd> devices,
               bool* deviceReady = nullptr);
  void ReadInput(std::vector<InputEvent>& events);
  void Take(const std::vector<InputEvent>& decoded, std::vector<InputEvent>& events) const;
  void WriteRaw(const std::string& bytes) const;
  void LeaveModes() const;
  void EnterModes();
  bool TooSmall() const { return LINES < Screen::kRows || COLS < Screen::kCols; }
  std::int64_t NowMs() const { return MonotonicMicros() / 1000; }

  int inFd;
  int outFd;
  std::string term;
  termios saved{};
  std::optional<TerminalSignals> signals;
  FilePtr outFile;
  FilePtr inFile;
  SCREEN* screen = nullptr;
  std::optional<KeyDecoder> decoder;

  bool unicode = true;
  // Each attribute's look in both blink modes, worked out once (index: blink * 256 + attr).
  std::array<CellStyle, 512> styles{};
  int textColours = 0;  // the colour pairs: text colours times background colours
  int backColours = 0;
  bool pairZero = false;  // all pairs are needed, pair 0 among them
  // The pairs made so far: each is made when a cell first needs it, since making all 256
  // costs more than the rest of the start-up's drawing and a screen uses a handful.
  std::array<bool, 16 * 16 + 1> pairMade{};
  std::string keypadOn, keypadOff, mouseOn, mouseOff, shapeReset, cursorNormal;
  bool hasShape = false;
  bool hasMouse = false;

  // What the terminal shows: the model with the pointer drawn in.
  std::array<Cell, Screen::kCells> model{};
  CursorState cursor;
  bool blink = true;
  bool haveModel = false;
  std::array<Cell, Screen::kCells> shown{};
  bool shownValid = false;
  bool shownBlink = true;
  bool noticeShown = false;
  int shapeSent = -1;
  int rowOffset = 0;
  int colOffset = 0;
  bool suspended = false;
};

TerminalBackend::Impl::Impl(int in, int out, std::string type)
    : inFd(in), outFd(out), term(std::move(type)) {
  if (term.empty())
    throw std::runtime_error("TERM is not set: vevuz1 cannot tell what terminal this is");
  if (!::isatty(inFd) || ::tcgetattr(inFd, &saved) != 0)
    throw std::runtime_error("vevuz1 must be started in a terminal (its input is not one)");
  unicode = EnsureUtf8Locale();

  // Our handlers go in before ncurses starts, so that it installs none of its own.
  signals.emplace(inFd, outFd, saved);
  outFile = OpenStream(outFd, "w");
  inFile = OpenStream(inFd, "r");
  if (!outFile || !inFile)
    throw std::runtime_error(std::string("cannot open the terminal: ") + std::strerror(errno));

  use_tioctl(TRUE);  // the window's size comes from the terminal, never from stale LINES
  use_extended_names(TRUE);
  screen = newterm(term.c_str(), outFile.get(), inFile.get());
  if (screen == nullptr)
    throw std::runtime_error("unknown terminal type \"" + term + "\" (no terminfo description)");
  set_term(screen);
  try {
    TakeTerminal();
  } catch (...) {
    GiveBack();
    throw;
  }
}

void TerminalBackend::Impl::TakeTerminal() {
  if (Capability("cup") == nullptr)
    throw std::runtime_error("the terminal type \"" + term +
                             "\" cannot place the cursor, so it cannot show a full screen");
  typeahead(-1);  // a drawing cut short by a typed key would wait for the next one
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Y and Ctrl-Z are keys of the program, and CR stays CR.
  termios modes{};
  if (::tcgetattr(inFd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    ::tcsetattr(inFd, TCSADRAIN, &modes);
  }
  def_prog_mode();

  keypadOn = CapabilityText("smkx");
  keypadOff = CapabilityText("rmkx");
  hasShape = Capability("Ss") != nullptr;
  shapeReset = CapabilityText("Se");
  cursorNormal = CapabilityText("cnorm");
  hasMouse = Capability("kmous") != nullptr;
  if (hasMouse) {
    // xterm's XM turns on press reports only; any-motion reports come on top of it.
    mouseOn = WithParameter("XM", 1) + kAnyMotionOn;
    mouseOff = std::string(kAnyMotionOff) + WithParameter("XM", 0);
  }
  signals->SetResetSequence(CapabilityText("sgr0") + mouseOff + keypadOff + shapeReset +
                            cursorNormal + CapabilityText("rmcup"));
  termios programModes{};
  if (::tcgetattr(inFd, &programModes) == 0)
    signals->SetResumeState(programModes, CapabilityText("smcup") + keypadOn + mouseOn);

  SetUpColours();
  decoder.emplace(CurrentTerminalKeys());
  EnterModes();
  curs_set(0);
  rowOffset = std::max(0, (LINES - Screen::kRows) / 2);
  colOffset = std::max(0, (COLS - Screen::kCols) / 2);
}

TerminalBackend::Impl::~Impl() {
  GiveBack();
}

void TerminalBackend::Impl::GiveBack() {
  if (screen == nullptr) return;
  if (!suspended) {
    LeaveModes();
    curs_set(1);
    endwin();
  }
  WriteRaw(cursorNormal);
  delscreen(screen);
  screen = nullptr;
  ::tcsetattr(inFd, TCSADRAIN, &saved);
}

void TerminalBackend::Impl::WriteRaw(const std::string& bytes) const {
  // A terminal that takes nothing more has gone; what it missed cannot be shown anyway.
  WriteAll(outFd, bytes);
}

void TerminalBackend::Impl::EnterModes() {
  WriteRaw(keypadOn + mouseOn);
  shapeSent = -1;
}

void TerminalBackend::Impl::LeaveModes() const {
  WriteRaw(mouseOff + keypadOff + shapeReset);
}

void TerminalBackend::Impl::SetUpColours() {
  const TerminalCaps caps = ReadCaps();
  for (int blinkOn = 0; blinkOn < 2; ++blinkOn)
    for (int attr = 0; attr < 256; ++attr)
      styles[static_cast<std::size_t>(blinkOn * 256 + attr)] =
          StyleOf(caps, static_cast<std::uint8_t>(attr), blinkOn != 0);
  switch (DepthOf(caps)) {
    case ColourDepth::kNone:
      return;
    case ColourDepth::kEight:
      textColours = backColours = 8;
      break;
    case ColourDepth::kBrightText:
      textColours = 16;
      backColours = 8;
      break;
    case ColourDepth::kSixteen:
      textColours = backColours = 16;
      break;
  }
  const int needed = textColours * backColours;
  pairZero = COLOR_PAIRS <= needed;
  // Pair 0 cannot be redefined, only declared: make it white on black, the DOS default.
  if (pairZero) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  pairMade.fill(false);
}

short TerminalBackend::Impl::PairFor(const CellStyle& style) const {
  if (textColours == 0 || style.fg < 0 || style.bg < 0) return 0;
  const int index = style.fg * backColours + style.bg;
  if (!pairZero) return static_cast<short>(index + 1);
  // Swapping white on black with black on black puts the former on pair 0.
  return static_cast<short>(index ^ (COLOR_WHITE * backColours + COLOR_BLACK));
}

void TerminalBackend::Impl::MakeCell(const Cell& cell, cchar_t& out) {
  const CellStyle& style = styles[static_cast<std::size_t>((blink ? 256 : 0) + cell.attr)];
  attr_t attrs = CursesMarks(style.marks);
  const short pair = PairFor(style);
  if (pair != 0 && style.fg < textColours && style.bg < backColours &&
      !pairMade[static_cast<std::size_t>(pair)]) {
    init_pair(pair, static_cast<short>(style.fg), static_cast<short>(style.bg));
    pairMade[static_cast<std::size_t>(pair)] = true;
  }
  wchar_t text[2] = {L' ', L'\0'};
  if (unicode) {
    text[0] = static_cast<wchar_t>(Cp437ToUnicode(cell.ch));
  } else {
    const auto [glyph, lineDrawing] = NarrowGlyphOf(cell.ch);
    text[0] = glyph;
    if (lineDrawing) attrs |= A_ALTCHARSET;
  }
  setcchar(&out, text, attrs, pair, nullptr);
}

void TerminalBackend::Impl::DrawNotice() {
  erase();
  std::string first = "vevuz1 needs a terminal of at least 80 x 25";
  std::string second = "(this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
  int row = std::max(0, LINES / 2 - 1);
  for (const std::string& line : {first, second}) {
    int col = std::max(0, (COLS - static_cast<int>(line.size())) / 2);
    if (row < LINES) mvaddnstr(row, col, line.c_str(), std::max(0, COLS - col));
    ++row;
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown = true;
  shownValid = false;
}

void TerminalBackend::Impl::Draw(bool full) {
  if (TooSmall()) {
    if (full || !noticeShown) DrawNotice();
    return;
  }
  if (noticeShown) {
    erase();
    noticeShown = false;
    full = true;
  }
  if (!haveModel) return;
  if (!shownValid || shownBlink != blink) full = true;

  std::array<cchar_t, Screen::kCols> run{};
  for (int r = 0; r < Screen::kRows; ++r) {
    const Cell* want = &model[static_cast<std::size_t>(r * Screen::kCols)];
    const Cell* have = &shown[static_cast<std::size_t>(r * Screen::kCols)];
    int c = 0;
    while (c < Screen::kCols) {
      if (!full && want[c] == have[c]) {
        ++c;
        continue;
      }
      int start = c;
      while (c < Screen::kCols && (full || !(want[c] == have[c]))) {
        MakeCell(want[c], run[static_cast<std::size_t>(c - start)]);
        ++c;
      }
      mvwadd_wchnstr(stdscr, rowOffset + r, colOffset + start, run.data(), c - start);
    }
  }
  shown = model;
  shownValid = true;
  shownBlink = blink;
  DrawCursor();
}

void TerminalBackend::Impl::DrawCursor() {
  bool visible = cursor.visible && Screen::InRange(cursor.row, cursor.col);
  if (!visible) curs_set(0);
  if (visible) wmove(stdscr, rowOffset + cursor.row - 1, colOffset + cursor.col - 1);
  wnoutrefresh(stdscr);
  doupdate();
  if (!visible) return;
  curs_set(1);
  if (hasShape) {
    // A cursor that starts high in the cell is the block of insert mode.
    int shape = cursor.start <= 4 ? 2 : 4;
    if (shape != shapeSent) {
      WriteRaw(WithParameter("Ss", shape));
      shapeSent = shape;
    }
  }
}

void TerminalBackend::Impl::HandleResize() {
  winsize size{};
  if (::ioctl(outFd, TIOCGWINSZ, &size) != 0 && ::ioctl(inFd, TIOCGWINSZ, &size) != 0) return;
  if (size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  rowOffset = std::max(0, (LINES - Screen::kRows) / 2);
  colOffset = std::max(0, (COLS - Screen::kCols) / 2);
  erase();
  clearok(curscr, TRUE);
  shownValid = false;
  noticeShown = false;
  if (haveModel || TooSmall()) Draw(true);
}

void TerminalBackend::Impl::ServiceSignals() {
  if (int sig = signals->Termination(); sig != 0) throw Terminated{sig};
  if (signals->TakeContinued() && !suspended) {
    // The stop showed the cursor behind ncurses's back: ncurses must learn so, or it
    // would skip hiding it again. The shape is sent afresh with the redraw.
    curs_set(1);
    shapeSent = -1;
  }
  if (signals->TakeResize() && !suspended) HandleResize();
}

void TerminalBackend::Impl::Take(const std::vector<InputEvent>& decoded,
                                 std::vector<InputEvent>& events) const {
  // Behind the notice of a terminal too small nothing of the screen can be seen, so
  // nothing typed or clicked then may act on it, not even later.
  if (TooSmall()) return;
  for (InputEvent event : decoded) {
    if (event.kind != InputEvent::Kind::kKey && !hasMouse) continue;
    if (event.kind == InputEvent::Kind::kMove) {
      event.row = std::clamp(event.row - rowOffset, 1, Screen::kRows);
      event.col = std::clamp(event.col - colOffset, 1, Screen::kCols);
    }
    events.push_back(event);
  }
}

void TerminalBackend::Impl::ReadInput(std::vector<InputEvent>& events) {
  char buffer[4096];
  ssize_t n = ::read(inFd, buffer, sizeof buffer);
  if (n > 0) {
    Take(decoder->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs()), events);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal has gone away, as on a hangup.
  throw Terminated{SIGHUP};
}

TerminalBackend::TerminalBackend()
    : TerminalBackend(STDIN_FILENO, STDOUT_FILENO,
                      std::getenv("TERM") != nullptr ? std::getenv("TERM") : "") {}

TerminalBackend::TerminalBackend(int inFd, int outFd, std::string term)
    : impl_(std::make_unique<Impl>(inFd, outFd, std::move(term))) {}

TerminalBackend::~TerminalBackend() = default;

void TerminalBackend::Present(const Screen& screen, const PointerView& pointer) {
  Impl& d = *impl_;
  d.model = screen.Cells();
  if (pointer.present && pointer.shown && Screen::InRange(pointer.row, pointer.col)) {
    // The mouse driver's text pointer: colours inverted, blink and intensity off.
    Cell& cell =
        d.model[static_cast<std::size_t>((pointer.row - 1) * Screen::kCols + (pointer.col - 1))];
    cell.attr = static_cast<std::uint8_t>((cell.attr & 0x77) ^ 0x77);
  }
  d.cursor = screen.cursor;
  d.blink = screen.blink;
  d.haveModel = true;
  if (!d.suspended) d.Draw(false);
}

bool TerminalBackend::Wait(int timeoutMs, std::vector<InputEvent>& events) {
  return impl_->WaitFor(timeoutMs, events, {});
}

bool TerminalBackend::WaitDevice(std::span<pollfd> fds, int timeoutMs,
                                 std::vector<InputEvent>& events) {
  bool ready = false;
  impl_->WaitFor(timeoutMs, events, fds, &ready);
  return ready;
}

bool TerminalBackend::Impl::WaitFor(int timeoutMs, std::vector<InputEvent>& events,
                                    std::span<pollfd> devices, bool* deviceReady) {
  std::size_t before = events.size();
  std::int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  std::vector<pollfd> fds(2 + devices.size());
  for (bool first = true;; first = false) {
    ServiceSignals();
    std::int64_t now = NowMs();
    Take(decoder->Flush(now), events);
    if (events.size() > before) return true;

    int pending = decoder->PendingTimeoutMs(now);
    int timeout = -1;
    if (deadline >= 0 && now < deadline) {
      timeout = static_cast<int>(std::min<std::int64_t>(deadline - now, 1 << 30));
    } else if (deadline >= 0 && first) {
      timeout = 0;  // out of time, but what is already there still counts
    } else if (deadline >= 0 && pending < 0) {
      return false;
    }
    // Past the deadline only the bytes kept back are still waited for, briefly.
    if (pending >= 0) timeout = timeout < 0 ? pending : std::min(timeout, pending);

    fds[0] = {inFd, POLLIN, 0};
    fds[1] = {signals->WakeFd(), POLLIN, 0};
    for (std::size_t i = 0; i < devices.size(); ++i)
      fds[2 + i] = {devices[i].fd, devices[i].events, 0};
    int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("waiting for the keyboard failed: ") +
                               std::strerror(errno));
    }
    if (fds[1].revents & POLLIN) {
      signals->DrainWake();
      // A resize that came with the input decides first whether the input can be seen.
      ServiceSignals();
    }
    if (fds[0].revents & POLLIN) {
      ReadInput(events);
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      throw Terminated{SIGHUP};
    }
    bool device = false;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      devices[i].revents = fds[2 + i].revents;
      device = device || devices[i].revents != 0;
    }
    if (device && deviceReady != nullptr) {
      *deviceReady = true;
      return true;
    }
    if (events.size() > before) return true;
  }
}

void TerminalBackend::Poll(std::vector<InputEvent>& events) {
  Impl& d = *impl_;
  // Bounded, so that a flood of input cannot keep a poll from returning.
  for (int round = 0; round < 16; ++round) {
    d.ServiceSignals();
    pollfd fds[2] = {{d.inFd, POLLIN, 0}, {d.signals->WakeFd(), POLLIN, 0}};
    if (::poll(fds, 2, 0) <= 0) break;
    if (fds[1].revents & POLLIN) {
      d.signals->DrainWake();
      d.ServiceSignals();
    }
    if (fds[0].revents & POLLIN) {
      d.ReadInput(events);
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      throw Terminated{SIGHUP};
    } else if (!(fds[1].revents & POLLIN)) {
      break;
    }
  }
  d.ServiceSignals();
  d.Take(d.decoder->Flush(d.NowMs()), events);
}

void TerminalBackend::Sleep(std::int64_t micros) {
  Impl& d = *impl_;
  if (!d.suspended) doupdate();  // whatever was drawn shows before the pause
  timespec left{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
  if (micros <= 0) return;
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) d.ServiceSignals();
}

std::int64_t TerminalBackend::NowMicros() {
  return MonotonicMicros();
}

void TerminalBackend::Beep() {
  if (!impl_->suspended) beep();
}

void TerminalBackend::ErrorBeep() {
  Beep();
}

void TerminalBackend::Tone(int hz, int ms) {
  Beep();
}

bool TerminalBackend::HasMouse() {
  return impl_->hasMouse;
}

void TerminalBackend::Suspend() {
  Impl& d = *impl_;
  if (d.suspended) return;
  d.signals->SetHandedOver(true);
  def_prog_mode();
  d.LeaveModes();
  curs_set(1);
  endwin();
  d.WriteRaw(d.cursorNormal);
  ::tcsetattr(d.inFd, TCSADRAIN, &d.saved);
  d.suspended = true;
}

void TerminalBackend::Resume() {
  Impl& d = *impl_;
  if (!d.suspended) return;
  d.suspended = false;
  reset_prog_mode();
  d.EnterModes();
  d.signals->SetHandedOver(false);
  d.signals->TakeResize();
  d.HandleResize();  // the child may have left the window another size
}

void TerminalBackend::ShowOnNormalScreen(std::string_view text) {
  Impl& d = *impl_;
  if (!d.suspended) return;
  // The modes are the shell's again, which may not turn a line feed into CR LF.
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines.push_back('\r');
    lines.push_back(c);
  }
  d.WriteRaw(lines);
}

}  // namespace vevuz1
