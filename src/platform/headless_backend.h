#pragma once
// The backend of a run without a terminal: input from a key script, a virtual clock,
// screen snapshots into a folder and an event log. See docs/harness.md.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/key_script.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

struct HeadlessOptions {
  std::string snapshotDir;  // empty: no snapshot files are written
  std::string eventLog;     // empty: events are only kept in memory
  // The pointer as a real terminal has it (PointerFollowsHand), for in-process runs of
  // what the program does there; key scripts keep the put-back pointer of a mouse driver.
  bool pointerFollowsHand = false;
};

class HeadlessBackend : public Backend {
 public:
  // Throws std::runtime_error when the snapshot folder or the event log cannot be made.
  explicit HeadlessBackend(std::vector<ScriptToken> tokens, HeadlessOptions options = {});
  // Throws KeyScriptError for a script that cannot be read.
  static HeadlessBackend FromScript(std::string_view script, HeadlessOptions options = {});

  void Present(const Screen& screen, const PointerView& pointer) override;
  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override;
  void Poll(std::vector<InputEvent>& events) override;
  // The devices are real, the keyboard is the script: a device that is ready is ready at
  // once; otherwise the wait counts as a poll, and the key armed by Polls ends it when its
  // polls are used up; otherwise it blocks, in real time, until a device is ready. The
  // virtual clock does not move.
  bool WaitDevice(std::span<pollfd> fds, int timeoutMs, std::vector<InputEvent>& events) override;
  void Sleep(std::int64_t micros) override;
  std::int64_t NowMicros() override { return nowMicros_; }

  void Beep() override;
  void ErrorBeep() override;
  void Tone(int hz, int ms) override;
  bool HasMouse() override { return hasMouse_; }
  bool PointerFollowsHand() override { return options_.pointerFollowsHand; }
  void LogEvent(std::string_view event) override;

  // What the program last presented, as a snapshot would show it.
  const Screen& LastScreen() const { return screen_; }
  const PointerView& LastPointer() const { return pointer_; }
  // Every event line of the run so far ("TIME EVENT"), whether or not a log file is kept.
  const std::vector<std::string>& Events() const { return events_; }

  // Writes NAME.txt, NAME.attr and NAME.state of the last presented screen; nothing
  // without a snapshot folder.
  void WriteSnapshot(std::string_view name);

 private:
  struct Armed {
    int ascii = 0;
    int scan = 0;
    int pollsLeft = 0;
  };

  void Record(std::string_view event);
  std::string StateText() const;

  std::vector<ScriptToken> tokens_;
  HeadlessOptions options_;
  bool hasMouse_ = false;
  std::size_t next_ = 0;      // the token the next wait starts on
  std::size_t textDone_ = 0;  // characters of a text token already typed
  int idleDone_ = 0;          // waits of an Idle token already spent
  std::optional<Armed> armed_;
  bool ended_ = false;

  std::int64_t nowMicros_ = 0;
  Screen screen_;
  PointerView pointer_;
  std::vector<std::string> events_;
  UniqueFd log_;
};

}  // namespace vevuz1
