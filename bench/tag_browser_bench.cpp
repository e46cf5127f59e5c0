// The tagging browser on a 32000-entry PLAYER index: opening it, and one keystroke that
// moves the bar, in CPU time; and what that keystroke makes the terminal backend send
// through a pseudo-terminal. A bar move inside the window changes two rows and nothing else.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "data/suite_context.h"
#include "platform/backend.h"
#include "platform/far_array.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "platform/unique_fd.h"
#include "select/select_by_tagging.h"
#include "shell/program.h"

#include "pty_terminal.h"

namespace vevuz1 {
namespace {

constexpr long kEntries = 32000;
constexpr int kEntryLength = 52;

// Name-order PLAYER entries, one status group, record numbers 1 to 32000.
FarArray BigIndex() {
  FarArray image(static_cast<std::size_t>(kEntries) * kEntryLength + 16384);
  for (long n = 1; n <= kEntries; ++n) {
    std::string name = "PLAYER " + std::to_string(100000 + n) + ", PAT";
    name.resize(25, ' ');
    std::string entry = "A:" + name + ":MAJORS  :CUBS      :12";
    entry += static_cast<char>(n & 0xFF);
    entry += static_cast<char>((n >> 8) & 0xFF);
    PutFarElement(image, n, std::span<const char>(entry));
  }
  return image;
}

// A program with the big index in memory. The image is lent to it and taken back, so that
// building it is no part of what is measured.
class Session {
 public:
  Session(Backend& backend, FarArray& index) : io_(backend), index_(index) {
    ctx_.dictionary = BuiltInDictionary();
    ctx_.currentFile = kPlayer;
    p_.currentChannel = kPlayer + 1;
    SetupSortOrders(p_, kPlayer);
    p_.indexOrder = 1;
    p_.loadedIndexFile = kPlayer;
    p_.indexCount = kEntries;
    std::swap(p_.indexImage, index_);
  }
  ~Session() { std::swap(p_.indexImage, index_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Program& program() { return p_; }

 private:
  Platform io_;
  FarArray& index_;
  SuiteContext ctx_;
  DataFiles files_;
  Program p_{io_, ctx_, files_};
};

void BM_TagBrowserOpen32000(benchmark::State& state) {
  FarArray index = BigIndex();
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The empty script ends the run at the browser's first wait: the window is open
      // and drawn, and presented.
      HeadlessBackend backend = HeadlessBackend::FromScript("");
      Session session(backend, index);
      state.ResumeTiming();
      try {
        SelectByTagging(session.program(), session.program().letterSearch);
      } catch (const ScriptEnded&) {
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TagBrowserOpen32000)->Unit(benchmark::kMicrosecond);

struct Stop {};

// Each wait is one benchmark iteration and gives the next of Down and Up, so the bar goes
// to and fro inside the window. Presents are counted by the rows they change and handed
// on to a terminal when there is one.
class PacedBackend : public Backend {
 public:
  PacedBackend(benchmark::State& state, Backend* terminal) : state_(state), terminal_(terminal) {}

  void Present(const Screen& screen, const PointerView& pointer) override {
    if (measuring_) {
      for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
          if (!(screen.At(r, c) == last_.At(r, c))) {
            ++rowsChanged;
            break;
          }
        }
      }
    }
    last_ = screen;
    if (terminal_) terminal_->Present(screen, pointer);
  }
  bool Wait(int, std::vector<InputEvent>& events) override {
    if (!measuring_) {
      // The window is open and shown: from here on each key is measured.
      measuring_ = true;
      if (onOpen) onOpen();
    }
    if (!state_.KeepRunning()) throw Stop{};
    events.push_back(InputEvent::Key(0, down_ ? 80 : 72));
    down_ = !down_;
    return true;
  }
  void Poll(std::vector<InputEvent>&) override {}
  void Sleep(std::int64_t micros) override { now_ += micros; }
  std::int64_t NowMicros() override { return now_; }
  void Beep() override {}
  void ErrorBeep() override {}
  void Tone(int, int) override {}
  bool HasMouse() override { return false; }

  long rowsChanged = 0;
  std::function<void()> onOpen;  // called once the window is shown

 private:
  benchmark::State& state_;
  Backend* terminal_;
  Screen last_;
  bool measuring_ = false;
  bool down_ = true;
  std::int64_t now_ = 0;
};

void BM_TagBrowserBarMove(benchmark::State& state) {
  FarArray index = BigIndex();
  PacedBackend backend(state, nullptr);
  Session session(backend, index);
  try {
    SelectByTagging(session.program(), session.program().letterSearch);
  } catch (const Stop&) {
  }
  state.counters["rows_per_key"] =
      static_cast<double>(backend.rowsChanged) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TagBrowserBarMove)->Unit(benchmark::kMicrosecond);

using bench::PtyTerminal;

void BM_TagBrowserBarMoveTerminal(benchmark::State& state) {
  FarArray index = BigIndex();
  PtyTerminal pty;
  TerminalBackend terminal(pty.fd(), pty.fd(), "xterm-256color");
  PacedBackend backend(state, &terminal);
  std::int64_t before = 0;
  backend.onOpen = [&] {
    pty.Settle();
    before = pty.bytes();
  };
  Session session(backend, index);
  try {
    SelectByTagging(session.program(), session.program().letterSearch);
  } catch (const Stop&) {
  }
  pty.Settle();
  state.counters["bytes_per_key"] =
      static_cast<double>(pty.bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TagBrowserBarMoveTerminal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vevuz1
