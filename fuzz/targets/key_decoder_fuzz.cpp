// The terminal key decoder on any bytes, arriving in any pieces at any times, with the
// key table of an xterm and a few fuzzed bindings of its own.
//
// Invariants: every event is one the platform can take (key codes 0 to 255, pointer cells
// from 1, one of the three buttons); a printable byte that arrives with nothing kept back
// is that character at once; the timeout a wait is given is -1 exactly when nothing is
// kept back, else 1 ms up to the ESC delay; and once the ESC delay has passed since the
// last byte, a flush leaves nothing kept back, so no byte waits for ever.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"

namespace vevuz1::fuzz {
namespace {

KeyTable XtermKeys() {
  return {
      {"\x1b[A", 0, scan::kUp},         {"\x1b[B", 0, scan::kDown},
      {"\x1b[C", 0, scan::kRight},      {"\x1b[D", 0, scan::kLeft},
      {"\x1bOA", 0, scan::kUp},         {"\x1bOB", 0, scan::kDown},
      {"\x1bOC", 0, scan::kRight},      {"\x1bOD", 0, scan::kLeft},
      {"\x1b[H", 0, scan::kHome},       {"\x1b[F", 0, scan::kEnd},
      {"\x1bOH", 0, scan::kHome},       {"\x1bOF", 0, scan::kEnd},
      {"\x1b[5~", 0, scan::kPgUp},      {"\x1b[6~", 0, scan::kPgDn},
      {"\x1b[2~", 0, scan::kIns},       {"\x1b[3~", 0, scan::kDel},
      {"\x1b[E", 0, scan::kCenter},     {"\x1b[Z", 0, scan::kShiftTab},
      {"\x1bOP", 0, scan::kF1},         {"\x1bOQ", 0, scan::kF1 + 1},
      {"\x1bOR", 0, scan::kF1 + 2},     {"\x1bOS", 0, scan::kF1 + 3},
      {"\x1b[15~", 0, scan::kF1 + 4},   {"\x1b[17~", 0, scan::kF1 + 5},
      {"\x1b[18~", 0, scan::kF1 + 6},   {"\x1b[19~", 0, scan::kF1 + 7},
      {"\x1b[20~", 0, scan::kF9},       {"\x1b[21~", 0, scan::kF10},
      {"\x1b[21;3~", 0, scan::kAltF10}, {"\x1b[1;5H", 0, scan::kCtrlHome},
      {"\x1b[1;5F", 0, scan::kCtrlEnd}, {"\x7f", ch::kBackspace, 0},
  };
}

void CheckEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::kKey:
        Require(e.ascii >= 0 && e.ascii <= 255 && e.scan >= 0 && e.scan <= 255,
                "a key outside the codes the program holds");
        break;
      case InputEvent::Kind::kMove:
        Require(e.row >= 1 && e.col >= 1, "a pointer move to a cell before the first");
        break;
      case InputEvent::Kind::kPress:
        Require(e.button == MouseButton::kLeft || e.button == MouseButton::kMiddle ||
                    e.button == MouseButton::kRight,
                "a press of a button the mouse does not have");
        break;
    }
  }
}

void CheckTimeout(const KeyDecoder& decoder, std::int64_t now, int delay) {
  const int whole = decoder.PendingTimeoutMs();
  const int left = decoder.PendingTimeoutMs(now);
  if (!decoder.HasPending()) {
    Require(whole == -1 && left == -1, "a timeout with nothing kept back");
    return;
  }
  Require(whole == delay, "the whole timeout is not the ESC delay");
  Require(left >= 1 && left <= delay, "a wait timeout of " + std::to_string(left) +
                                          " ms: it would spin or oversleep the ESC delay");
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  Bytes in(data, size);

  const int delay = 1 + in.Byte() % 100;
  KeyTable table = XtermKeys();
  // A terminal's own bindings may be anything terminfo says, sensible or not.
  for (int n = in.Byte() % 4; n > 0; --n) {
    KeyBinding b;
    b.bytes = in.Take(in.Byte() % 6);
    b.ascii = in.Byte();
    b.scan = in.Byte();
    table.push_back(b);
  }
  KeyDecoder decoder(table, delay);

  std::int64_t now = 0;
  std::int64_t lastFed = 0;
  while (in.left() > 0) {
    const std::uint8_t control = in.Byte();
    // Times only go forward; a step of 0 is bytes of the same read.
    now += control & 0x80 ? delay + (control & 0x0F) : control & 0x0F;
    if ((control & 0x70) == 0x70) {
      CheckEvents(decoder.Flush(now));
      if (now - lastFed >= delay)
        Require(!decoder.HasPending(), "bytes kept back after the ESC delay and a flush");
    } else {
      const std::string chunk = in.Take(1 + in.Byte() % 24);
      const bool clear = !decoder.HasPending() && (now - lastFed >= delay || lastFed == 0);
      const std::vector<InputEvent> events = decoder.Feed(chunk, now);
      CheckEvents(events);
      const auto first = static_cast<unsigned char>(chunk.empty() ? 0 : chunk[0]);
      if (clear && first >= 0x20 && first < 0x7F) {
        Require(!events.empty() && events[0] == InputEvent::Key(first, 0),
                "a printable byte with nothing before it was not typed at once");
      }
      if (!chunk.empty()) lastFed = now;
    }
    CheckTimeout(decoder, now, delay);
  }
  now += delay;
  CheckEvents(decoder.Flush(now));
  Require(!decoder.HasPending(), "bytes kept back after the ESC delay and a flush");
  CheckTimeout(decoder, now, delay);
  return 0;
}
