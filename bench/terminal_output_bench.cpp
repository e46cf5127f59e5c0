// What the terminal backend sends to draw the screen, and what drawing costs: the backend
// drives one side of a pseudo-terminal while a thread drains the other side and counts.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/screen.h"
#include "platform/terminal_backend.h"
#include "platform/unique_fd.h"
#include "pty_terminal.h"

namespace vevuz1 {
namespace {

using bench::PtyTerminal;

// The worst case: every character and colour different from its neighbours, so that no
// run of blanks or of one colour makes drawing cheap.
Screen BusyScreen(unsigned seed) {
  Screen screen;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> code(33, 254);
  std::uniform_int_distribution<int> attr(0, 127);
  for (Cell& cell : screen.Cells()) {
    cell.ch = static_cast<std::uint8_t>(code(random));
    cell.attr = static_cast<std::uint8_t>(attr(random));
  }
  screen.blink = false;
  return screen;
}

double ThreadCpuMicros() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Presents the two screens by turns; every present after the first is one change.
void PresentByTurns(benchmark::State& state, const Screen& a, const Screen& b) {
  PtyTerminal pty;
  TerminalBackend backend(pty.fd(), pty.fd(), "xterm-256color");
  PointerView pointer;
  backend.Present(b, pointer);
  pty.Settle();
  std::int64_t before = pty.bytes();
  double cpuBefore = ThreadCpuMicros();
  bool odd = false;
  for (auto _ : state) {
    backend.Present(odd ? b : a, pointer);
    odd = !odd;
  }
  double cpu = ThreadCpuMicros() - cpuBefore;
  pty.Settle();
  double presents = static_cast<double>(state.iterations());
  state.counters["bytes_per_present"] = static_cast<double>(pty.bytes() - before) / presents;
  state.counters["cpu_us_per_present"] = cpu / presents;
}

void BM_OneChangedRow(benchmark::State& state) {
  Screen a = BusyScreen(1);
  Screen b = a;
  for (int c = 1; c <= Screen::kCols; ++c)
    b.At(12, c) = Cell{static_cast<std::uint8_t>('A' + c % 26), 0x1E};
  PresentByTurns(state, a, b);
}
BENCHMARK(BM_OneChangedRow);

void BM_FullRepaint(benchmark::State& state) {
  Screen a = BusyScreen(1);
  Screen b = BusyScreen(2);
  for (int i = 0; i < Screen::kCells; ++i)
    if (a.Cells()[i] == b.Cells()[i]) b.Cells()[i].ch ^= 1;
  PresentByTurns(state, a, b);
}
BENCHMARK(BM_FullRepaint);

// The common case of a menu screen: large areas of one colour, a few changed cells.
void BM_MenuHighlightMove(benchmark::State& state) {
  Screen a;
  for (Cell& cell : a.Cells()) cell = Cell{' ', 0x17};
  for (int c = 4; c <= 40; ++c) a.At(5, c) = Cell{'x', 0x17};
  Screen b = a;
  for (int c = 4; c <= 40; ++c) a.At(5, c).attr = 0x4F;
  PresentByTurns(state, a, b);
}
BENCHMARK(BM_MenuHighlightMove);

// A screen as the program draws it: a text area in one colour with a framed window, as
// in the report viewer or the tagging list.
Screen TextScreen(unsigned seed) {
  Screen screen;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> letter('A', 'Z');
  for (Cell& cell : screen.Cells()) cell = Cell{' ', 0x17};
  for (int r = 5; r <= 23; ++r)
    for (int c = 3; c <= 78; ++c)
      screen.At(r, c) = Cell{static_cast<std::uint8_t>(c % 7 == 0 ? ' ' : letter(random)), 0x70};
  for (int c = 1; c <= Screen::kCols; ++c) screen.At(25, c) = Cell{'-', 0x7E};
  screen.blink = false;
  return screen;
}

// One list row rewritten with other text, as a scroll of one line changes it.
void BM_OneChangedTextRow(benchmark::State& state) {
  Screen a = TextScreen(1);
  Screen b = a;
  const Screen other = TextScreen(2);
  for (int c = 3; c <= 78; ++c) b.At(12, c) = other.At(12, c);
  PresentByTurns(state, a, b);
}
BENCHMARK(BM_OneChangedTextRow);

// Every text cell different: a page of the report viewer replaced by the next.
void BM_FullRepaintText(benchmark::State& state) {
  PresentByTurns(state, TextScreen(1), TextScreen(2));
}
BENCHMARK(BM_FullRepaintText);

}  // namespace
}  // namespace vevuz1
