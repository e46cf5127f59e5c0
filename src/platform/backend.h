#pragma once
// What a backend gives the platform: a place to show the screen model, input events,
// time and sound. The terminal backend talks to a real terminal; the headless backend
// replays a key script on a virtual clock.

#include <poll.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace vevuz1 {

struct PointerView {
  bool present = false;
  bool shown = false;
  int row = 1;
  int col = 1;
};

// Thrown by the headless backend when a wait finds the key script used up: the run
// is over. Deliberately not a std::exception, so that no error handler of the program
// mistakes it for a failure.
struct ScriptEnded {};

// Thrown out of a wait or poll after SIGINT, SIGTERM or SIGHUP: the program unwinds,
// its terminal state is restored on the way, and main() ends with the signal.
struct Terminated {
  int signal = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen model and the pointer; a backend sends only what changed.
  virtual void Present(const Screen& screen, const PointerView& pointer) = 0;
  // Blocks until input arrives or timeoutMs passes (negative: no limit), appending what
  // arrived to events. Returns false when the wait ended with nothing.
  virtual bool Wait(int timeoutMs, std::vector<InputEvent>& events) = 0;
  // Appends whatever input is already there; never blocks.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
  // Waits for a device (a printer that takes nothing for now) and for input together:
  // blocks until one of fds is ready (true; their revents say how), input arrives
  // (appended to events) or timeoutMs passes (negative: no limit). Throws as Wait does.
  // The screen is not presented. By default only the descriptors are watched.
  virtual bool WaitDevice(std::span<pollfd> fds, int timeoutMs, std::vector<InputEvent>& events) {
    return ::poll(fds.data(), fds.size(), timeoutMs) > 0;
  }
  virtual void Sleep(std::int64_t micros) = 0;
  virtual std::int64_t NowMicros() = 0;

  virtual void Beep() = 0;
  virtual void ErrorBeep() = 0;
  virtual void Tone(int hz, int ms) = 0;

  // Whether a pointing device can report to the program.
  virtual bool HasMouse() = 0;
  // Whether the pointer is the terminal's own: it is where the hand put it, and the
  // program cannot move it. Otherwise it is a mouse driver's, which the program puts back
  // where it wants it after every move.
  virtual bool PointerFollowsHand() { return false; }

  // Records an event of the program's life ("exec PATH", "shell COMMAND", "exit N").
  virtual void LogEvent(std::string_view event) {}
  // Hands the terminal to a child process and takes it back afterwards.
  virtual void Suspend() {}
  virtual void Resume() {}
  // While suspended: text for the terminal's normal screen (lines end in '\n').
  virtual void ShowOnNormalScreen(std::string_view text) {}
  // A message box for an operator this backend does not have: true when the backend has
  // taken its text, and the box is then neither shown nor waited for.
  virtual bool TakeMessage(std::string_view text) { return false; }
};

}  // namespace vevuz1
