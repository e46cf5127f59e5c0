#pragma once
// A pseudo-terminal for the benchmarks that drive the real terminal backend: the backend
// writes to one side while a thread drains the other and counts the bytes.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "platform/screen.h"
#include "platform/unique_fd.h"

namespace vevuz1::bench {

class PtyTerminal {
 public:
  PtyTerminal() {
    winsize size{};
    size.ws_row = Screen::kRows;
    size.ws_col = Screen::kCols;
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty failed");
    master_.Reset(master);
    slave_.Reset(slave);
    reader_ = std::thread([this] { Drain(); });
  }
  ~PtyTerminal() {
    stop_ = true;
    reader_.join();
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int fd() const { return slave_.get(); }
  std::int64_t bytes() const { return bytes_; }

  // Waits until everything written so far has been read.
  void Settle() const {
    std::int64_t last = -1;
    for (;;) {
      int queued = 0;
      ::ioctl(master_.get(), FIONREAD, &queued);
      std::int64_t now = bytes_;
      if (queued == 0 && now == last) return;
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  void Drain() {
    char buffer[65536];
    while (!stop_) {
      pollfd fd{master_.get(), POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      ssize_t n = ::read(master_.get(), buffer, sizeof buffer);
      if (n > 0) bytes_ += n;
    }
  }

  UniqueFd master_;
  UniqueFd slave_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> bytes_{0};
};

}  // namespace vevuz1::bench
