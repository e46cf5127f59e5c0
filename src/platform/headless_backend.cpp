/*
 * Plays a script as keyboard and mouse input and records what the program does, without a display.
 * Wait walks the tokens and returns at most one event a call; Poll and WaitDevice hand out only
 * the key that a Polls token has armed. Present stores the screen that later snapshots show. Time
 * is simulated: nowMicros_ moves only with idle waits, sleeps and sounds, and stamps the event
 * log. When the tokens run out, Wait writes a last snapshot and throws ScriptEnded.
 */
#include "platform/headless_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/screen_ops.h"
#include "platform/write_all.h"

namespace vevuz1 {
namespace {

// A reader of the folder sees the old file or the whole new one, never half of it.
void ReplaceFile(const std::filesystem::path& path, std::string_view text) {
  // Made beside the target, so the rename stays within one file system and replaces the file in
  // one step.
  const std::filesystem::path temp = path.string() + ".tmp";
  // The error comes in as a value because unlink may change errno. The call never returns.
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write snapshot '" + path.string() +
                             "': " + std::strerror(error));
  };
  {
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd) fail(errno);
    if (const int error = WriteAll(fd.get(), text); error != 0) fail(error);
    // Release comes first so that the destructor does not close the descriptor again. The result
    // is checked because a write error may show only at close.
    if (::close(fd.Release()) != 0) fail(errno);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptToken> tokens, HeadlessOptions options)
    : tokens_(std::move(tokens)), options_(std::move(options)) {
  // Reads the member, as the parameter has been moved from.
  hasMouse_ = ScriptUsesMouse(tokens_);
  if (!options_.snapshotDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options_.snapshotDir, error);
    // Also catches a path that exists but is no folder.
    if (!error && !std::filesystem::is_directory(options_.snapshotDir, error))
      error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
      throw std::runtime_error("cannot make the snapshot folder '" + options_.snapshotDir +
                               "': " + error.message());
    }
  }
  if (!options_.eventLog.empty()) {
    // Appends, so lines already in the file are kept.
    log_.Reset(::open(options_.eventLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!log_) {
      throw std::runtime_error("cannot open the event log '" + options_.eventLog +
                               "': " + std::strerror(errno));
    }
  }
}

HeadlessBackend HeadlessBackend::FromScript(std::string_view script, HeadlessOptions options) {
  return HeadlessBackend(ParseKeyScript(script), std::move(options));
}

void HeadlessBackend::Present(const Screen& screen, const PointerView& pointer) {
  // A copy, so a snapshot shows the screen as last presented, not what was drawn since.
  screen_ = screen;
  pointer_ = pointer;
}

// True means one event was added, false that the simulated timeout passed. Tokens that yield
// neither are worked through within the same call.
bool HeadlessBackend::Wait(int timeoutMs, std::vector<InputEvent>& events) {
  const auto deliverArmed = [&] {
    events.push_back(InputEvent::Key(armed_->ascii, armed_->scan));
    armed_.reset();
    return true;
  };
  // A program that waits has stopped polling, so the armed key comes at once, whatever polls are
  // left.
  if (armed_) return deliverArmed();
  while (next_ < tokens_.size()) {
    const ScriptToken& token = tokens_[next_];
    switch (token.kind) {
      case ScriptToken::Kind::kKey:
        ++next_;
        events.push_back(InputEvent::Key(token.ascii, token.scan));
        return true;
      case ScriptToken::Kind::kText:
        if (textDone_ < token.text.size()) {
          // One character a call: "AB" takes two waits. The cast keeps bytes above 0x7F from
          // turning negative.
          events.push_back(InputEvent::Key(static_cast<unsigned char>(token.text[textDone_]), 0));
          if (++textDone_ == token.text.size()) textDone_ = 0, ++next_;
          return true;
        }
        ++next_;  // an empty text types nothing
        break;
      case ScriptToken::Kind::kClick:
        ++next_;
        events.push_back(InputEvent::Press(token.button));
        return true;
      case ScriptToken::Kind::kMouse:
        ++next_;
        events.push_back(InputEvent::Move(token.row, token.col));
        return true;
      case ScriptToken::Kind::kSnap:
        ++next_;
        // The snapshot is no input, so the same wait goes on to the next token.
        WriteSnapshot(token.text);
        break;
      case ScriptToken::Kind::kIdle:
        if (idleDone_ < token.count) {
          // With count 3 and a timeout of 250 ms, three waits return false and the clock moves 750
          // ms.
          if (++idleDone_ == token.count) idleDone_ = 0, ++next_;
          // The person at the keyboard let the whole timeout pass.
          if (timeoutMs > 0) nowMicros_ += std::int64_t{timeoutMs} * 1000;
          return false;
        }
        ++next_;  // Idle 0
        break;
      case ScriptToken::Kind::kPolls:
        // Polls right after Polls: this wait came while the first key was still armed.
        if (armed_) return deliverArmed();
        // The key is only armed here, and this wait takes its result from the tokens that follow.
        // Poll or a later wait delivers it.
        armed_ = Armed{token.ascii, token.scan, token.count};
        ++next_;
        break;
    }
  }
  if (!ended_) {
    // Set before writing, so later waits throw again without a second "final" snapshot, even if
    // this one fails.
    ended_ = true;
    WriteSnapshot("final");
  }
  throw ScriptEnded{};
}

void HeadlessBackend::Poll(std::vector<InputEvent>& events) {
  if (!armed_) return;
  // With a count of 2, two polls find nothing and the third gets the key.
  if (armed_->pollsLeft > 0) {
    --armed_->pollsLeft;
    return;
  }
  events.push_back(InputEvent::Key(armed_->ascii, armed_->scan));
  armed_.reset();
}

bool HeadlessBackend::WaitDevice(std::span<pollfd> fds, int timeoutMs,
                                 std::vector<InputEvent>& events) {
  const auto look = [&](int ms) {
    int ready;
    while ((ready = ::poll(fds.data(), fds.size(), ms)) < 0 && errno == EINTR) {
    }
    return ready > 0;
  };
  // Device data that is already there wins over the script and uses up no poll.
  if (look(0)) return true;
  // The caller's list may already hold events, so only growth shows that Poll delivered a key.
  const std::size_t before = events.size();
  Poll(events);
  if (events.size() > before) return false;
  // -1 blocks until a descriptor is ready: the devices are real and do not follow the simulated
  // clock.
  return look(-1);
}

void HeadlessBackend::Sleep(std::int64_t micros) {
  // Only the clock moves; the process does not pause.
  if (micros > 0) nowMicros_ += micros;
}

void HeadlessBackend::Beep() {
  Record("beep");
}

void HeadlessBackend::ErrorBeep() {
  Record("error-beep");
  nowMicros_ += 55'000;  // the two tones of the error sound, 27 ms or so each
}

void HeadlessBackend::Tone(int hz, int ms) {
  // Recorded before the clock moves, so the line carries the time the tone starts.
  Record("tone " + std::to_string(hz) + " " + std::to_string(ms));
  if (ms > 0) nowMicros_ += std::int64_t{ms} * 1000;
}

void HeadlessBackend::LogEvent(std::string_view event) {
  Record(event);
}

void HeadlessBackend::Record(std::string_view event) {
  // Whole milliseconds, rounded down: 55,000 microseconds gives "55 beep".
  std::string line = std::to_string(nowMicros_ / 1000);
  line += ' ';
  line += event;
  // Kept in memory with or without a log file, and before the newline is added.
  events_.push_back(line);
  if (!log_) return;
  line += '\n';
  // One write per line: nothing is buffered that a crash could lose.
  if (const int error = WriteAll(log_.get(), line); error != 0) {
    throw std::runtime_error("cannot write the event log '" + options_.eventLog +
                             "': " + std::strerror(error));
  }
}

std::string HeadlessBackend::StateText() const {
  const CursorState& cursor = screen_.cursor;
  std::string text = "cursor " + std::to_string(cursor.row) + " " + std::to_string(cursor.col) +
                     (cursor.visible ? " visible " : " hidden ") + std::to_string(cursor.start) +
                     " " + std::to_string(cursor.end) + "\n";
  text += screen_.blink ? "blink on\n" : "blink off\n";
  text += "mouse " + std::to_string(pointer_.row) + " " + std::to_string(pointer_.col) +
          (pointer_.shown ? " shown\n" : " hidden\n");
  return text;
}

void HeadlessBackend::WriteSnapshot(std::string_view name) {
  // Without a folder, snapshot tokens do nothing.
  if (options_.snapshotDir.empty()) return;
  // Tokens can be built without the parser; the folder must not be left either way.
  if (!IsSnapshotName(name))
    throw std::invalid_argument("bad snapshot name '" + std::string(name) + "'");
  const std::filesystem::path base = std::filesystem::path(options_.snapshotDir) / name;
  // The suffix is appended to the string, since replacing an extension would cut a name at its
  // last dot. The three files are replaced one after another, so a failure can leave the earlier
  // ones new and the later ones old.
  ReplaceFile(base.string() + ".txt", ScreenText(screen_));
  ReplaceFile(base.string() + ".attr", ScreenAttrs(screen_));
  ReplaceFile(base.string() + ".state", StateText());
}

}  // namespace vevuz1
