#pragma once
// Turns the bytes a terminal sends into the keys and mouse events of the PC keyboard and
// mouse driver. Pure: it never touches a terminal, and time is whatever the caller says,
// so every decision can be replayed in a test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace vevuz1 {

// One byte sequence a key sends, and the key the program sees for it.
struct KeyBinding {
  std::string bytes;
  int ascii = 0;
  int scan = 0;
  bool operator==(const KeyBinding&) const = default;
};
using KeyTable = std::vector<KeyBinding>;

class KeyDecoder {
 public:
  static constexpr int kDefaultEscDelayMs = 25;

  explicit KeyDecoder(KeyTable table, int escDelayMs = kDefaultEscDelayMs);

  // Decodes what arrived at nowMs. Bytes that may still be the start of a longer sequence
  // are kept back until more bytes come or Flush gives up on them.
  std::vector<InputEvent> Feed(std::string_view bytes, std::int64_t nowMs);
  // Gives up on kept-back bytes that have waited for the ESC delay: a lone ESC becomes
  // the Esc key, ESC and a letter Alt and the letter, anything else its separate bytes.
  std::vector<InputEvent> Flush(std::int64_t nowMs);

  // How long a wait may block before Flush must be called: -1 when nothing is kept back,
  // else the full ESC delay (the most that can remain).
  int PendingTimeoutMs() const;
  // The same, counted from nowMs: what remains of the ESC delay, at least 1 ms so that a
  // waiting loop never spins on a zero timeout.
  int PendingTimeoutMs(std::int64_t nowMs) const;
  bool HasPending() const { return !pending_.empty(); }

 private:
  enum class Step { kDone, kNeedMore };

  void Decode(bool final, std::vector<InputEvent>& out);
  Step DecodeEscape(bool final, std::vector<InputEvent>& out);
  Step DecodeMouse(bool final, std::vector<InputEvent>& out);
  Step DecodeLegacyMouse(bool final, std::vector<InputEvent>& out);
  Step DecodeUtf8(bool final, std::vector<InputEvent>& out);
  void DecodeByte(unsigned char byte, std::vector<InputEvent>& out);
  // The longest binding that pending_ starts with, and whether pending_ is itself the
  // start of a longer binding.
  const KeyBinding* LongestBinding(bool& isPrefix) const;

  KeyTable table_;
  int escDelayMs_;
  std::string pending_;
  std::int64_t lastByteMs_ = 0;
};

}  // namespace vevuz1
