/*
 * Turns the bytes a terminal sends into key and mouse events and compares them with the events
 * expected. A KeyDecoder is built from the key table of a terminal type, then Feed takes each read
 * together with its time in milliseconds. Bytes that may begin a longer sequence stay pending
 * between calls, until more bytes settle them or a later Feed or Flush finds the delay over. Times
 * passed to one decoder must therefore not run backwards, and tables of cases mostly use a new
 * decoder for each case. The last tests check the key tables themselves, which differ by terminal.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminfo_keys.h"

namespace vevuz1 {

// gtest finds this through the namespace of its argument, so it must stay outside the unnamed
// namespace below. Without it a failed comparison would print the events as raw bytes.
static void PrintTo(const InputEvent& e, std::ostream* os) {
  switch (e.kind) {
    case InputEvent::Kind::kKey:
      *os << "Key(" << e.ascii << ", " << e.scan << ")";
      break;
    case InputEvent::Kind::kPress:
      *os << "Press(" << static_cast<int>(e.button) << ")";
      break;
    case InputEvent::Kind::kMove:
      *os << "Move(" << e.row << ", " << e.col << ")";
      break;
  }
}

namespace {

using Events = std::vector<InputEvent>;

// A key that types a character has its code in ascii and scan 0. Other keys have ascii 0 and are
// told apart by scan, so Up is Key(0, 72).
InputEvent Key(int ascii, int scan = 0) {
  return InputEvent::Key(ascii, scan);
}
InputEvent Esc() {
  return Key(27);
}

// The xterm-256color description, as a terminal emulator would have it installed.
const KeyTable& XtermTable() {
  // Static, so the description is looked up once and the reference returned stays valid for later
  // tests.
  static const KeyTable table = TerminalKeysFor("xterm-256color");
  return table;
}

class KeyDecoderTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so pending bytes never pass from one test to the
  // next.
  KeyDecoder decoder_{XtermTable()};
};

// Exactly one of ascii and scan is nonzero in each row below.
struct NamedKey {
  const char* name;
  std::string bytes;
  int ascii;
  int scan;
};

// Every key the program knows, as xterm sends it: the keypad-transmit forms of terminfo
// and, for the cursor keys, the forms sent with keypad transmit off.
const NamedKey kXtermKeys[] = {
    {"Up", "\x1BOA", 0, 72},
    {"Down", "\x1BOB", 0, 80},
    {"Right", "\x1BOC", 0, 77},
    {"Left", "\x1BOD", 0, 75},
    {"Home", "\x1BOH", 0, 71},
    {"End", "\x1BOF", 0, 79},
    {"Up, cursor mode", "\x1B[A", 0, 72},
    {"Down, cursor mode", "\x1B[B", 0, 80},
    {"Right, cursor mode", "\x1B[C", 0, 77},
    {"Left, cursor mode", "\x1B[D", 0, 75},
    {"Home, cursor mode", "\x1B[H", 0, 71},
    {"End, cursor mode", "\x1B[F", 0, 79},
    {"PgUp", "\x1B[5~", 0, 73},
    {"PgDn", "\x1B[6~", 0, 81},
    {"Ins", "\x1B[2~", 0, 82},
    {"Del", "\x1B[3~", 0, 83},
    {"F1", "\x1BOP", 0, 59},
    {"F2", "\x1BOQ", 0, 60},
    {"F3", "\x1BOR", 0, 61},
    {"F4", "\x1BOS", 0, 62},
    {"F5", "\x1B[15~", 0, 63},
    {"F6", "\x1B[17~", 0, 64},
    {"F7", "\x1B[18~", 0, 65},
    {"F8", "\x1B[19~", 0, 66},
    {"F9", "\x1B[20~", 0, 67},
    {"F10", "\x1B[21~", 0, 68},
    {"Alt-F1", "\x1B[1;3P", 0, 104},
    {"Alt-F9", "\x1B[20;3~", 0, 112},
    {"Alt-F10", "\x1B[21;3~", 0, 113},
    {"Ctrl-Home", "\x1B[1;5H", 0, 119},
    {"Ctrl-End", "\x1B[1;5F", 0, 117},
    {"Shift-Tab", "\x1B[Z", 0, 15},
    {"keypad centre", "\x1BOE", 0, 76},
    {"keypad centre, keypad mode", "\x1BOu", 0, 76},
    {"Backspace", "\x7F", 8, 0},
};

TEST_F(KeyDecoderTest, DecodesEveryNamedKeyOfXterm) {
  for (const NamedKey& key : kXtermKeys) {
    KeyDecoder decoder(XtermTable());
    EXPECT_EQ(decoder.Feed(key.bytes, 0), Events{Key(key.ascii, key.scan)}) << key.name;
    // Nothing may be left waiting: a complete sequence has to give its key at its last byte, not
    // after the delay.
    EXPECT_FALSE(decoder.HasPending()) << key.name;
  }
}

TEST_F(KeyDecoderTest, SeveralKeysInOneRead) {
  EXPECT_EQ(decoder_.Feed("\x1BOA\x1B[21~x\r", 0),
            (Events{Key(0, 72), Key(0, 68), Key('x'), Key(13)}));
}

TEST_F(KeyDecoderTest, SequenceSplitAcrossReads) {
  // These bytes could still become Ins (ESC [ 2 ~) or a longer sequence, so no event may come yet.
  // The three reads together make ESC [ 21;3 ~, which is Alt-F10.
  EXPECT_EQ(decoder_.Feed("\x1B[2", 0), Events{});
  EXPECT_TRUE(decoder_.HasPending());
  EXPECT_EQ(decoder_.Feed("1;3", 3), Events{});
  EXPECT_EQ(decoder_.Feed("~", 6), Events{Key(0, 113)});
  EXPECT_FALSE(decoder_.HasPending());
}

// A lone ESC may be the Esc key or the start of a sequence, and only time can tell. It arrives at
// 100 with a delay of 25, so at 110 there are 15 ms left, and a Flush at exactly 125 releases it.
// A timeout of -1 means that nothing is waiting.
TEST_F(KeyDecoderTest, LoneEscBecomesEscOnlyAfterTheDelay) {
  EXPECT_EQ(decoder_.Feed("\x1B", 100), Events{});
  EXPECT_EQ(decoder_.PendingTimeoutMs(), KeyDecoder::kDefaultEscDelayMs);
  EXPECT_EQ(decoder_.PendingTimeoutMs(110), 15);
  EXPECT_EQ(decoder_.Flush(110), Events{});
  EXPECT_EQ(decoder_.Flush(125), Events{Esc()});
  EXPECT_FALSE(decoder_.HasPending());
  EXPECT_EQ(decoder_.PendingTimeoutMs(), -1);
}

// An empty second means that there is only one read. Otherwise second arrives secondAtMs after
// first, which is fed at time 0.
struct AltCase {
  const char* name;
  std::string first;
  std::string second;
  int secondAtMs;
  Events expected;
};

// A letter or digit that follows ESC within the 25 ms delay makes an Alt key, and m and M give the
// same scan code. A gap of 20 ms still joins them, while 30 ms gives Esc and then the key. A
// second ESC or an Enter does not join, even in the same read.
TEST_F(KeyDecoderTest, EscFollowedByAKeyWithinOrAfterTheDelay) {
  const AltCase cases[] = {
      {"ESC m together", "\x1Bm", "", 0, {Key(0, 50)}},
      {"ESC M together", "\x1BM", "", 0, {Key(0, 50)}},
      {"m within the delay", "\x1B", "m", 20, {Key(0, 50)}},
      {"m after the delay", "\x1B", "m", 30, {Esc(), Key('m')}},
      {"cursor key after the delay", "\x1B", "\x1BOA", 30, {Esc(), Key(0, 72)}},
      {"Alt-digit",
       "\x1B"
       "1",
       "",
       0,
       {Key(0, 120)}},
      {"Esc then Esc", "\x1B\x1B", "", 0, {Esc(), Esc()}},
      {"Esc then Enter", "\x1B\r", "", 0, {Esc(), Key(13)}},
  };
  for (const AltCase& c : cases) {
    KeyDecoder decoder(XtermTable());
    Events got = decoder.Feed(c.first, 0);
    if (!c.second.empty()) {
      // No Flush comes between the reads, so a late Feed must itself release the overdue Esc ahead
      // of the new bytes.
      Events more = decoder.Feed(c.second, c.secondAtMs);
      got.insert(got.end(), more.begin(), more.end());
    }
    // Releases an ESC still waiting at the end of a case, long after the delay has run out.
    Events rest = decoder.Flush(1000);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// A key sequence that is never completed is typed out byte by byte once the delay is over, so no
// typed character is lost. ESC O is different, because those two bytes are also a whole Alt key.
TEST_F(KeyDecoderTest, IncompleteSequenceFallsBackToItsBytes) {
  EXPECT_EQ(decoder_.Feed("\x1B[1;5", 0), Events{});
  EXPECT_EQ(decoder_.Flush(25), (Events{Esc(), Key('['), Key('1'), Key(';'), Key('5')}));
  EXPECT_EQ(decoder_.Feed("\x1BO", 100), Events{});
  EXPECT_EQ(decoder_.Flush(200), Events{Key(0, 24)}) << "ESC O alone is Alt-O";
}

// The final z shows that the decoder finds where each dropped sequence ends. Stopping too early
// would type the sequence's last bytes, and stopping too late would swallow the z.
TEST_F(KeyDecoderTest, UnknownCompleteSequencesAreDropped) {
  // Ctrl-Shift-F5, a focus report and keypad *: no codes for the program, no typing either.
  EXPECT_EQ(decoder_.Feed("\x1B[15;6~\x1B[I\x1BOjz", 0), Events{Key('z')});
}

// A report gives button, column and row in that order, while Move takes the row first: <0;10;5M
// becomes Move(5, 10). A press gives the Move before the Press, so the pointer is in place when
// the button goes down. Releases and the wheel give no events.
TEST_F(KeyDecoderTest, SgrMouseReports) {
  struct MouseCase {
    const char* name;
    std::string bytes;
    Events expected;
  };
  // The button number also carries flags: 4 is Shift, 32 is motion and 64 is the wheel. So 35 is
  // motion with no button held (32 + 3) and 32 is a drag with the left one. The legacy form sends
  // each value plus 32 as one byte: space is button 0, * (42) is column 10 and % (37) is row 5.
  const MouseCase cases[] = {
      {"left press",
       "\x1B[<0;10;5M",
       {InputEvent::Move(5, 10), InputEvent::Press(MouseButton::kLeft)}},
      {"middle press",
       "\x1B[<1;3;4M",
       {InputEvent::Move(4, 3), InputEvent::Press(MouseButton::kMiddle)}},
      {"right press",
       "\x1B[<2;80;25M",
       {InputEvent::Move(25, 80), InputEvent::Press(MouseButton::kRight)}},
      {"press with Shift",
       "\x1B[<4;7;8M",
       {InputEvent::Move(8, 7), InputEvent::Press(MouseButton::kLeft)}},
      {"motion", "\x1B[<35;120;40M", {InputEvent::Move(40, 120)}},
      {"drag", "\x1B[<32;6;2M", {InputEvent::Move(2, 6)}},
      {"release", "\x1B[<0;10;5m", {}},
      {"wheel", "\x1B[<64;10;5M\x1B[<65;10;5M", {}},
      {"legacy press",
       "\x1B[M *%",
       {InputEvent::Move(5, 10), InputEvent::Press(MouseButton::kLeft)}},
      {"legacy release", "\x1B[M#*%", {}},
      {"too few numbers", "\x1B[<0;10M", {}},
      {"too many numbers", "\x1B[<0;1;2;3M", {}},
      {"column 0", "\x1B[<0;0;5M", {}},
  };
  for (const MouseCase& c : cases) {
    KeyDecoder decoder(XtermTable());
    EXPECT_EQ(decoder.Feed(c.bytes, 0), c.expected) << c.name;
    EXPECT_FALSE(decoder.HasPending()) << c.name;
  }
}

TEST_F(KeyDecoderTest, MouseReportSplitAcrossReads) {
  EXPECT_EQ(decoder_.Feed("\x1B[<0;1", 0), Events{});
  EXPECT_EQ(decoder_.Feed("2;3M", 2),
            (Events{InputEvent::Move(3, 12), InputEvent::Press(MouseButton::kLeft)}));
  // Cut short for good: dropped, not typed.
  EXPECT_EQ(decoder_.Feed("\x1B[<35;1", 10), Events{});
  // Unlike the cut key sequence above, a mouse report is not typed out, since the user never
  // pressed those characters.
  EXPECT_EQ(decoder_.Flush(100), Events{});
}

// Both CR and LF give Enter (13), and both 0x08 and 0x7F give Backspace (8). A zero byte gives no
// event, and its string is built by length because a literal would end at the zero.
TEST_F(KeyDecoderTest, ControlCodesAndTypedCharacters) {
  struct ByteCase {
    std::string bytes;
    Events expected;
  };
  const ByteCase cases[] = {
      {"\x03", {Key(3)}},  {"\x13", {Key(19)}}, {"\x11", {Key(17)}}, {"\x19", {Key(25)}},
      {"\x1A", {Key(26)}}, {"\x01", {Key(1)}},  {"\x08", {Key(8)}},  {"\x7F", {Key(8)}},
      {"\r", {Key(13)}},   {"\n", {Key(13)}},   {"\t", {Key(9)}},    {std::string(1, '\0'), {}},
      {" ", {Key(32)}},    {"a", {Key('a')}},   {"~", {Key('~')}},   {"\x1C", {Key(28)}},
  };
  for (const ByteCase& c : cases) {
    KeyDecoder decoder(XtermTable());
    EXPECT_EQ(decoder.Feed(c.bytes, 0), c.expected) << "byte " << int(c.bytes[0]);
  }
}

TEST_F(KeyDecoderTest, Utf8TypedCharactersBecomeCodePage437) {
  EXPECT_EQ(decoder_.Feed("\xC3\xA9\xC2\xA7\xE2\x96\x91", 0), (Events{Key(130), Key(21), Key(176)}))
      << "e acute, section sign, light shade";
  EXPECT_EQ(decoder_.Feed("\xE2\x82\xAC", 0), Events{}) << "the euro sign has no code";
  // The first byte of a two-byte character has to wait for the second, without giving an event of
  // its own.
  EXPECT_EQ(decoder_.Feed("\xC3", 0), Events{});
  EXPECT_EQ(decoder_.Feed("\xBC", 1), Events{Key(129)}) << "u umlaut split across reads";
}

TEST_F(KeyDecoderTest, JunkBytesAreIgnored) {
  // Stray continuation bytes, two bytes that UTF-8 never uses, and an overlong form of the slash.
  EXPECT_EQ(decoder_.Feed("\x80\xBF\xFF\xFE\xC0\xAF", 0), Events{});
  // The literal is split because \xC3A would be read as a single hex escape.
  EXPECT_EQ(decoder_.Feed("\xC3"
                          "A",
                          0),
            Events{Key('A')})
      << "a broken character keeps the next";
  // The control code ends the unfinished sequence and is still delivered, so Ctrl-C works even in
  // the middle of one.
  EXPECT_EQ(decoder_.Feed("\x1B[12\x03", 0), Events{Key(3)}) << "a sequence broken by Ctrl-C";
  // A hundred digits overflow an integer. The report must be swallowed up to its M, leaving only
  // the x.
  EXPECT_EQ(decoder_.Feed("\x1B[<" + std::string(100, '1') + "Mx", 0), Events{Key('x')})
      << "an endless mouse report";
}

// One decoder takes all the rounds, so whatever one round leaves pending meets the bytes of the
// next. The fixed seed makes a failure repeatable.
TEST_F(KeyDecoderTest, RandomBytesNeverLeaveAnythingBehind) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 12);
  std::int64_t now = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes.push_back(static_cast<char>(byte(random)));
    // Bias towards sequence starts so that the escape paths get most of the beating.
    if (round % 3 == 0) bytes.insert(0, round % 2 ? "\x1B[" : "\x1B[<");
    // Steps of 0 to 4 ms are shorter than the delay, so unfinished sequences often live on into
    // the next round.
    now += round % 5;
    for (const InputEvent& e : decoder_.Feed(bytes, now)) {
      if (e.kind == InputEvent::Kind::kMove) {
        EXPECT_TRUE(e.row >= 1 && e.col >= 1);
      }
    }
  }
  // A second later every wait is over, so anything still pending would be stuck for good.
  decoder_.Flush(now + 1000);
  EXPECT_FALSE(decoder_.HasPending());
}

TEST(TerminfoKeysTest, ReadsTheExtendedNamesOfTheDescription) {
  KeyTable table = TerminalKeysFor("xterm-256color");
  // Only the first binding with these bytes counts, and it must have no ascii code.
  auto has = [&](const std::string& bytes, int scan) {
    for (const KeyBinding& b : table)
      if (b.bytes == bytes) return b.scan == scan && b.ascii == 0;
    return false;
  };
  EXPECT_TRUE(has("\x1B[1;5H", 119)) << "kHOM5";
  EXPECT_TRUE(has("\x1B[1;5F", 117)) << "kEND5";
  EXPECT_TRUE(has("\x1B[21;3~", 113)) << "kf58";
}

TEST(TerminfoKeysTest, DescriptionsDifferByTerminal) {
  // tmux's Home and End are the VT220 ones, not xterm's.
  KeyDecoder tmux(TerminalKeysFor("tmux-256color"));
  EXPECT_EQ(tmux.Feed("\x1B[1~\x1B[4~", 0), (Events{Key(0, 71), Key(0, 79)}));
  KeyDecoder console(TerminalKeysFor("linux"));
  // In the console's F1, ESC [ [ A, the second bracket must not be taken as the end of the
  // sequence, or the A would be typed.
  EXPECT_EQ(console.Feed("\x1B[[A\x1B[G", 0), (Events{Key(0, 59), Key(0, 76)})) << "F1, centre";
}

// Descriptions without modified keys, on an emulator that sends xterm's forms (as tmux
// does whatever TERM says): Alt-F10 (tag all), Ctrl-End (the viewer's bottom) and the
// other modified keys still decode, and the description's own keys are unchanged.
TEST(TerminfoKeysTest, ModifiedKeysDecodeWhereTheDescriptionHasNone) {
  struct Case {
    std::string bytes;
    int scan;
  };
  const Case cases[] = {
      {"\x1B[21;3~", 113}, {"\x1B[1;3P", 104}, {"\x1B[15;2~", 88}, {"\x1B[20;5~", 102},
      {"\x1B[1;5F", 117},  {"\x1B[1;5H", 119}, {"\x1B[21~", 68},   {"\x1BOB", 80},
  };
  // Each decoder runs through all the cases, so a sequence that leaves bytes behind also spoils
  // the next one. The last type has modified keys in its own description and must give the same
  // codes.
  for (const char* term : {"screen", "vt100", "linux", "xterm-256color"}) {
    KeyDecoder decoder(TerminalKeysFor(term));
    for (const Case& c : cases) {
      EXPECT_EQ(decoder.Feed(c.bytes, 0), Events{Key(0, c.scan)}) << term << " " << c.bytes;
    }
  }
}

TEST(TerminfoKeysTest, UnknownTerminalTypeIsAnError) {
  // An unknown type must throw rather than give an empty table, with which the special keys would
  // quietly stop working.
  EXPECT_THROW(TerminalKeysFor("no-such-terminal-vevuz1"), std::runtime_error);
}

}  // namespace
}  // namespace vevuz1
