#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"

namespace vevuz1 {
namespace {

constexpr char kEscByte = '\x1B';

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
// The parts of a control sequence: parameters, intermediates, and the final byte.
bool IsParam(unsigned char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinal(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// Alt with a key of the digit row, as the PC keyboard reports it: 0 when it has no code.
int AltDigitRowScan(unsigned char c) {
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

// Code page 437 codes by the Unicode character they show, for the characters a terminal
// sends as UTF-8. ASCII is left out: those bytes stand for themselves.
struct GlyphCode {
  char32_t glyph;
  std::uint8_t code;
};

const std::array<GlyphCode, 255>& GlyphCodes() {
  static const std::array<GlyphCode, 255> table = [] {
    std::array<GlyphCode, 255> codes{};
    for (int code = 1; code <= 255; ++code)
      codes[code - 1] = {Cp437ToUnicode(static_cast<std::uint8_t>(code)),
                         static_cast<std::uint8_t>(code)};
    std::stable_sort(codes.begin(), codes.end(),
                     [](const GlyphCode& a, const GlyphCode& b) { return a.glyph < b.glyph; });
    return codes;
  }();
  return table;
}

int Cp437CodeFor(char32_t glyph) {
  if (glyph < 0x80) return 0;
  const auto& codes = GlyphCodes();
  auto it = std::lower_bound(codes.begin(), codes.end(), glyph,
                             [](const GlyphCode& g, char32_t value) { return g.glyph < value; });
  return it != codes.end() && it->glyph == glyph ? it->code : 0;
}

// Bindings that can never match are dropped: a printable or UTF-8 first byte would steal
// typed characters.
KeyTable Usable(KeyTable table) {
  std::erase_if(table, [](const KeyBinding& b) {
    if (b.bytes.empty()) return true;
    auto first = static_cast<unsigned char>(b.bytes[0]);
    return first >= 0x20 && first != 0x7F;
  });
  return table;
}

// A report of at most a few numbers; anything longer is not a mouse report.
constexpr std::size_t kMaxMouseReport = 32;
// However long a sequence seems to be going on, this much is given up on at once.
constexpr std::size_t kMaxPending = 4096;

}  // namespace

KeyDecoder::KeyDecoder(KeyTable table, int escDelayMs)
    : table_(Usable(std::move(table))), escDelayMs_(std::max(1, escDelayMs)) {}

std::vector<InputEvent> KeyDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  std::vector<InputEvent> out;
  // Bytes kept back for longer than the delay were not the start of a sequence: what
  // arrives now is a new key, not their continuation.
  if (!pending_.empty() && nowMs - lastByteMs_ >= escDelayMs_) Decode(true, out);
  if (bytes.empty()) return out;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false, out);
  return out;
}

std::vector<InputEvent> KeyDecoder::Flush(std::int64_t nowMs) {
  std::vector<InputEvent> out;
  if (!pending_.empty() && nowMs - lastByteMs_ >= escDelayMs_) Decode(true, out);
  return out;
}

int KeyDecoder::PendingTimeoutMs() const {
  return pending_.empty() ? -1 : escDelayMs_;
}

int KeyDecoder::PendingTimeoutMs(std::int64_t nowMs) const {
  if (pending_.empty()) return -1;
  std::int64_t left = lastByteMs_ + escDelayMs_ - nowMs;
  return static_cast<int>(std::clamp<std::int64_t>(left, 1, escDelayMs_));
}

const KeyBinding* KeyDecoder::LongestBinding(bool& isPrefix) const {
  const KeyBinding* best = nullptr;
  isPrefix = false;
  std::string_view have = pending_;
  for (const KeyBinding& b : table_) {
    if (b.bytes.size() <= have.size()) {
      if (have.starts_with(b.bytes) && (!best || b.bytes.size() > best->bytes.size())) best = &b;
    } else if (std::string_view(b.bytes).starts_with(have)) {
      isPrefix = true;
    }
  }
  return best;
}

void KeyDecoder::Decode(bool final, std::vector<InputEvent>& out) {
  while (!pending_.empty()) {
    auto first = static_cast<unsigned char>(pending_[0]);
    Step step = Step::kDone;
    if (first == kEscByte) {
      step = DecodeEscape(final, out);
    } else if (first < 0x20 || first == 0x7F) {
      bool isPrefix = false;
      const KeyBinding* binding = LongestBinding(isPrefix);
      if (isPrefix && !final) {
        step = Step::kNeedMore;
      } else if (binding) {
        out.push_back(InputEvent::Key(binding->ascii, binding->scan));
        pending_.erase(0, binding->bytes.size());
      } else {
        DecodeByte(first, out);
        pending_.erase(0, 1);
      }
    } else if (first < 0x80) {
      out.push_back(InputEvent::Key(first, 0));
      pending_.erase(0, 1);
    } else {
      step = DecodeUtf8(final, out);
    }
    if (step == Step::kNeedMore) return;
  }
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool final, std::vector<InputEvent>& out) {
  bool isPrefix = false;
  const KeyBinding* binding = LongestBinding(isPrefix);
  if (isPrefix && !final) return Step::kNeedMore;
  if (binding) {
    out.push_back(InputEvent::Key(binding->ascii, binding->scan));
    pending_.erase(0, binding->bytes.size());
    return Step::kDone;
  }
  if (pending_.size() == 1) {
    if (!final) return Step::kNeedMore;
    out.push_back(InputEvent::Key(ch::kEsc, 0));
    pending_.clear();
    return Step::kDone;
  }

  auto second = static_cast<unsigned char>(pending_[1]);
  if (second == '[' || second == 'O') {
    if (second == '[' && pending_.size() >= 3 && pending_[2] == '<') return DecodeMouse(final, out);
    if (second == '[' && pending_.size() >= 3 && pending_[2] == 'M')
      return DecodeLegacyMouse(final, out);
    std::size_t i = 2;
    while (i < pending_.size() && IsParam(static_cast<unsigned char>(pending_[i]))) ++i;
    while (i < pending_.size() && IsIntermediate(static_cast<unsigned char>(pending_[i]))) ++i;
    if (i == pending_.size()) {
      if (!final && i < kMaxPending) return Step::kNeedMore;
      // Nothing completed it: ESC O is Alt-O; otherwise the bytes were typed.
      if (second == 'O' && pending_.size() == 2) {
        out.push_back(InputEvent::Key(0, AltLetterScan('O')));
        pending_.erase(0, 2);
      } else {
        out.push_back(InputEvent::Key(ch::kEsc, 0));
        pending_.erase(0, 1);
      }
      return Step::kDone;
    }
    if (IsFinal(static_cast<unsigned char>(pending_[i]))) {
      // A complete sequence of a key the program has no code for (Ctrl-Shift-F5, say).
      pending_.erase(0, i + 1);
    } else if (second == 'O' && i == 2) {
      out.push_back(InputEvent::Key(0, AltLetterScan('O')));
      pending_.erase(0, 2);
    } else {
      // Broken off by a control byte: drop the fragment, keep the byte.
      pending_.erase(0, i);
    }
    return Step::kDone;
  }
  if (second == kEscByte) {
    out.push_back(InputEvent::Key(ch::kEsc, 0));
    pending_.erase(0, 1);
    return Step::kDone;
  }
  if (IsLetter(second)) {
    out.push_back(InputEvent::Key(0, AltLetterScan(static_cast<char>(second))));
    pending_.erase(0, 2);
    return Step::kDone;
  }
  if (int scan = AltDigitRowScan(second); scan != 0) {
    out.push_back(InputEvent::Key(0, scan));
    pending_.erase(0, 2);
    return Step::kDone;
  }
  out.push_back(InputEvent::Key(ch::kEsc, 0));
  pending_.erase(0, 1);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeMouse(bool final, std::vector<InputEvent>& out) {
  // ESC [ < button ; column ; row, then M for a press or motion, m for a release.
  std::size_t i = 3;
  while (i < pending_.size() &&
         (IsDigit(static_cast<unsigned char>(pending_[i])) || pending_[i] == ';'))
    ++i;
  if (i == pending_.size()) {
    if (!final && i < kMaxPending) return Step::kNeedMore;
    pending_.clear();  // a report cut short carries no key
    return Step::kDone;
  }
  char end = pending_[i];
  if (end != 'M' && end != 'm') {
    pending_.erase(0, i);
    return Step::kDone;
  }
  if (i > kMaxMouseReport) {
    pending_.erase(0, i + 1);  // no terminal sends numbers that long
    return Step::kDone;
  }
  std::array<long, 3> value{};
  std::size_t count = 0;
  bool empty = true;
  for (std::size_t k = 3; k < i; ++k) {
    if (pending_[k] == ';') {
      if (empty || ++count >= value.size()) {
        count = value.size();
        break;
      }
      empty = true;
    } else {
      value[count] = std::min(value[count] * 10 + (pending_[k] - '0'), 100000L);
      empty = false;
    }
  }
  pending_.erase(0, i + 1);
  if (count != 2 || empty || end == 'm') return Step::kDone;
  long button = value[0];
  int col = static_cast<int>(value[1]);
  int row = static_cast<int>(value[2]);
  if ((button & (64 | 128)) != 0 || col < 1 || row < 1) return Step::kDone;  // wheel, extra
  out.push_back(InputEvent::Move(row, col));
  if ((button & 32) == 0 && (button & 3) != 3)
    out.push_back(InputEvent::Press(static_cast<MouseButton>(button & 3)));
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeLegacyMouse(bool final, std::vector<InputEvent>& out) {
  // ESC [ M and three bytes, each offset by 32, for terminals without the SGR form.
  if (pending_.size() < 6) {
    if (!final) return Step::kNeedMore;
    pending_.clear();
    return Step::kDone;
  }
  int button = static_cast<unsigned char>(pending_[3]) - 32;
  int col = static_cast<unsigned char>(pending_[4]) - 32;
  int row = static_cast<unsigned char>(pending_[5]) - 32;
  pending_.erase(0, 6);
  if (button < 0 || (button & (64 | 128)) != 0 || col < 1 || row < 1) return Step::kDone;
  if ((button & 32) == 0 && (button & 3) == 3) return Step::kDone;  // a release
  out.push_back(InputEvent::Move(row, col));
  if ((button & 32) == 0) out.push_back(InputEvent::Press(static_cast<MouseButton>(button & 3)));
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(bool final, std::vector<InputEvent>& out) {
  auto lead = static_cast<unsigned char>(pending_[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    pending_.erase(0, 1);  // a stray continuation byte or no UTF-8 at all
    return Step::kDone;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= pending_.size()) {
      if (!final) return Step::kNeedMore;
      pending_.clear();
      return Step::kDone;
    }
    auto next = static_cast<unsigned char>(pending_[k]);
    if ((next & 0xC0) != 0x80) {
      pending_.erase(0, k);
      return Step::kDone;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pending_.erase(0, length);
  if (int code = Cp437CodeFor(cp); code != 0) out.push_back(InputEvent::Key(code, 0));
  return Step::kDone;
}

void KeyDecoder::DecodeByte(unsigned char byte, std::vector<InputEvent>& out) {
  switch (byte) {
    case 0:
      return;  // Ctrl-Space: no key of the program
    case 8:
    case 0x7F:
      out.push_back(InputEvent::Key(ch::kBackspace, 0));
      return;
    case '\n':
    case '\r':
      out.push_back(InputEvent::Key(ch::kEnter, 0));
      return;
    default:
      out.push_back(InputEvent::Key(byte, 0));
  }
}

}  // namespace vevuz1
