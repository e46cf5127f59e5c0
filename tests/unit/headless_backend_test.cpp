/*
 * Runs a Platform on a backend that takes its input from a script and keeps time on a virtual
 * clock. WaitInput uses up script tokens, GetKey then reads what the wait brought, and a wait
 * beyond the last token throws ScriptEnded. Snap tokens write the screen, its attributes and the
 * cursor, blink and mouse state to files, and the end of the script writes the same under "final".
 * Sounds go to an event log stamped with the virtual time. Most tests build a Harness from a
 * script and check keys, files, clock or log.
 */
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "platform/screen_ops.h"
#include "support/harness.h"

namespace vevuz1 {
namespace {

using testing::Harness;
using testing::ReadFileText;

// Waits for the next input and reads it, as a menu loop does.
KeyInput NextKey(Platform& platform) {
  // The check does not stop the test on a timeout; a script that has run out throws ScriptEnded
  // from here instead.
  EXPECT_TRUE(platform.WaitInput());
  return platform.GetKey();
}

TEST(HeadlessBackendInput, KeysAndTextReachGetKeyOneWaitEach) {
  // The two UTF-8 bytes C3 A9 are one character and arrive as one key, 0x82, its code in code page
  // 437.
  Harness run("Enter \"a\xC3\xA9\" Alt-M F1");
  // Script keys are for waits: a poll before the first wait finds nothing.
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  EXPECT_EQ(NextKey(run.platform).ascii, 13);
  EXPECT_EQ(NextKey(run.platform).ascii, 'a');
  // The second character of the text is not there yet: each one needs a wait of its own.
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  EXPECT_EQ(NextKey(run.platform).ascii, 0x82);
  EXPECT_TRUE(NextKey(run.platform).IsScan(scan::kAltM));
  EXPECT_TRUE(NextKey(run.platform).IsScan(scan::kF1));
  EXPECT_THROW(run.platform.WaitInput(), ScriptEnded);
}

TEST(HeadlessBackendInput, EmptyTextAndIdleZeroAreSkipped) {
  Harness run("\"\" Idle 0 Tab");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kTab);
}

TEST(HeadlessBackendInput, IdleWaitsTimeOutAndPassTheirTimeout) {
  Harness run("Idle 2 Enter Idle 1");
  // Each Idle wait returns false and moves the clock by its own timeout: 100 ms gives 100,000
  // microseconds, and 250 ms more gives 350,000.
  EXPECT_FALSE(run.platform.WaitInput(100));
  EXPECT_EQ(run.backend.NowMicros(), 100'000);
  EXPECT_FALSE(run.platform.WaitInput(250));
  EXPECT_EQ(run.backend.NowMicros(), 350'000);
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  EXPECT_TRUE(run.platform.WaitInput(100));
  EXPECT_EQ(run.platform.GetKey().ascii, ch::kEnter);
  EXPECT_EQ(run.backend.NowMicros(), 350'000);  // a key arrives at once
  // A wait without a limit still ends with nothing, and no time is made up for it.
  EXPECT_FALSE(run.platform.WaitInput(-1));
  EXPECT_EQ(run.backend.NowMicros(), 350'000);
}

TEST(HeadlessBackendInput, PollsFindTheArmedKeyAfterTheirCount) {
  // Polls 2 lets two polls find nothing and gives Esc to the third. Arming the key does not end a
  // wait, so the same wait goes on to Enter.
  Harness run("Polls 2 Esc Enter Tab");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEnter);  // the wait armed Esc and went on
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  EXPECT_EQ(run.platform.GetKey().ascii, ch::kEsc);
  EXPECT_FALSE(run.platform.GetKey().IsKey());  // found once only
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kTab);
}

TEST(HeadlessBackendInput, PollsZeroIsFoundByTheFirstPoll) {
  Harness run("Polls 0 \"q\" Enter");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEnter);
  EXPECT_EQ(run.platform.GetKey().ascii, 'q');
}

TEST(HeadlessBackendInput, AWaitBeforeThePollGetsTheArmedKey) {
  Harness run("Polls 5 Esc Enter Tab");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEnter);
  EXPECT_FALSE(run.platform.GetKey().IsKey());
  // Only one of the five empty polls has been used, yet the wait hands out Esc at once. Tab stays
  // in the script for the next wait.
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEsc);
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kTab);
  // The arming ended with the wait: later polls find nothing.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(run.platform.GetKey().IsKey());
}

TEST(HeadlessBackendInput, ArmedKeyComesBeforeIdleWaits) {
  Harness run("Polls 3 Esc Enter Idle 4");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEnter);
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEsc);  // before the Idle waits
  EXPECT_FALSE(run.platform.WaitInput(10));

  // Arming goes on with the next token; when there is none the run is over.
  Harness ending("Polls 3 Esc");
  EXPECT_THROW(ending.platform.WaitInput(), ScriptEnded);
}

TEST(HeadlessBackendInput, ConsecutivePollsDeliverTheFirstToTheNextWait) {
  // The first wait arms Esc, meets the second Polls token while Esc is still armed, and so
  // delivers Esc. The next wait arms Enter and goes on to Tab, and the poll after it finds Enter
  // because its count is 0.
  Harness run("Polls 2 Esc Polls 0 Enter Tab");
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEsc);
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kTab);
  EXPECT_EQ(run.platform.GetKey().ascii, ch::kEnter);
}

TEST(HeadlessBackendMouse, MouseTokensMoveAndClickAfterMouseReset) {
  Harness run("Mouse 5 10 Click-Right Click-Right Click-Left");
  ASSERT_TRUE(run.platform.MouseReset());
  EXPECT_TRUE(run.platform.WaitInput());
  // A move ends the wait but brings neither a key nor a click; it shows only in the position.
  EXPECT_FALSE(run.platform.GetKey().Any());
  int row = 0, col = 0;
  run.platform.MouseGetPos(row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 10);
  EXPECT_TRUE(run.platform.WaitInput());
  // Had this wait used up a token, the second right click would be gone and the NextKey below
  // would bring the left one.
  EXPECT_TRUE(run.platform.WaitInput());  // the press is still pending: no new wait
  const KeyInput first = run.platform.GetKey();
  EXPECT_EQ(first.right, 1);
  EXPECT_FALSE(first.IsKey());
  KeyInput clicks = NextKey(run.platform);
  EXPECT_EQ(clicks.right, 1);
  clicks = NextKey(run.platform);
  EXPECT_EQ(clicks.left, 1);
  EXPECT_EQ(clicks.right, 0);
}

TEST(HeadlessBackendMouse, ScriptWithoutPointerTokensHasNoMouse) {
  // Inside quotes Click-Left is text to type, not a pointer token, so this script has no mouse. In
  // the script below, a Mouse token after another token is enough.
  Harness none("Enter \"Click-Left\"");
  EXPECT_FALSE(none.platform.MouseReset());
  Harness some("Enter Mouse 1 1");
  EXPECT_TRUE(some.platform.MouseReset());
}

class HeadlessBackendSnapshot : public ::testing::Test {
 protected:
  // A screen with something to see: text in two colours, a moved cursor, blink off.
  static void Paint(Platform& platform) {
    Screen& screen = platform.screen();
    FillScreen(screen, 0x17);
    // The text is in code page 437: B3 is the vertical line and 82 the e with an acute accent. It
    // fills 13 cells, a number the snapshot checks below rely on.
    PutText(screen, "Team \xB3 R\x82sum\x82", 1, 1, 0x1E);
    PutText(screen, "end", 25, 78, 0x4F);
    screen.cursor = CursorState{3, 12, false, 0, 7};
    platform.SetBlinkMode(false);
  }
};

TEST_F(HeadlessBackendSnapshot, SnapWritesTheScreenOfTheWait) {
  Harness run("Snap menu Enter");
  run.platform.MouseReset();  // no mouse in this script
  Paint(run.platform);
  // Snap does not end a wait of its own: the wait that brings Enter writes the snapshot on the
  // way.
  EXPECT_EQ(NextKey(run.platform).ascii, ch::kEnter);
  PutText(run.platform.screen(), "later", 10, 1, 0x70);  // after the wait: not in the snapshot

  const std::string txt = run.Txt("menu");
  std::string expectedTop = "Team \xE2\x94\x82 R\xC3\xA9sum\xC3\xA9";
  expectedTop.append(80 - 13, ' ');
  EXPECT_EQ(txt.substr(0, txt.find('\n')), expectedTop);
  EXPECT_EQ(txt.size(), 25u * 81u + 4u);  // two characters of two bytes, one of three
  EXPECT_EQ(txt.find("later"), std::string::npos);

  const std::string attr = run.Attr("menu");
  // Each row is 80 cells of two hex digits and a line break, 161 characters. Offset 26 is
  // therefore the first cell after the 13 of the text, and 24 * 161 + 154 is row 25, column 78.
  ASSERT_EQ(attr.size(), 25u * 161u);
  EXPECT_EQ(attr.substr(0, 6), "1E1E1E");
  EXPECT_EQ(attr.substr(26, 4), "1717");
  EXPECT_EQ(attr.substr(24 * 161 + 154, 7), "4F4F4F\n");

  // The cursor and blink values are those set by Paint. Without a mouse the pointer is reported
  // hidden at row 13, column 41.
  EXPECT_EQ(run.State("menu"), "cursor 3 12 hidden 0 7\nblink off\nmouse 13 41 hidden\n");
}

TEST_F(HeadlessBackendSnapshot, StateShowsAShownPointer) {
  Harness run("Mouse 7 20 Snap moved");
  run.platform.MouseReset();
  run.platform.MouseShow();
  EXPECT_TRUE(run.platform.WaitInput());
  run.platform.GetKey();
  // This wait takes the snapshot and then finds the script at its end, so the files exist although
  // it throws.
  EXPECT_THROW(run.platform.WaitInput(), ScriptEnded);
  EXPECT_EQ(run.State("moved"), "cursor 1 1 visible 6 7\nblink on\nmouse 7 20 shown\n");
  EXPECT_EQ(run.backend.LastPointer().row, 7);
  EXPECT_TRUE(run.backend.LastPointer().shown);
}

TEST_F(HeadlessBackendSnapshot, EndOfScriptWritesFinalOnce) {
  Harness run("Enter");
  NextKey(run.platform);
  Paint(run.platform);
  EXPECT_FALSE(run.HasSnapshot("final"));
  EXPECT_THROW(run.platform.WaitInput(), ScriptEnded);
  ASSERT_TRUE(run.HasSnapshot("final"));
  EXPECT_EQ(run.Txt("final"), ScreenText(run.platform.screen()));
  EXPECT_EQ(run.Attr("final"), ScreenAttrs(run.platform.screen()));
  EXPECT_EQ(run.backend.LastScreen().At(25, 78).attr, 0x4F);

  PutText(run.platform.screen(), "changed", 1, 1, 0x07);
  EXPECT_THROW(run.platform.WaitInput(), ScriptEnded);  // ends again, "final" kept
  EXPECT_EQ(run.Txt("final").find("changed"), std::string::npos);
  // Nothing but the snapshot files is left behind, no temporaries.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir / "snapshots")) {
    EXPECT_NE(entry.path().extension(), ".tmp");
    ++files;
  }
  // The script has no Snap, so these are the text, attribute and state files of "final".
  EXPECT_EQ(files, 3);
}

TEST_F(HeadlessBackendSnapshot, NoFolderWritesNothing) {
  // An empty folder name must not come to mean the current folder, so that is where the files are
  // looked for.
  const std::filesystem::path cwdBefore = std::filesystem::current_path();
  HeadlessBackend backend = HeadlessBackend::FromScript("Snap x");
  Platform platform(backend);
  EXPECT_THROW(platform.WaitInput(), ScriptEnded);
  EXPECT_FALSE(std::filesystem::exists(cwdBefore / "x.txt"));
  EXPECT_FALSE(std::filesystem::exists(cwdBefore / "final.txt"));
}

TEST_F(HeadlessBackendSnapshot, NamesThatLeaveTheFolderAreRefused) {
  TempDir dir;
  // The token is built by hand and given straight to the backend, so the refusal must come from
  // the backend's own Wait, not from reading a script.
  ScriptToken escape;
  escape.kind = ScriptToken::Kind::kSnap;
  escape.text = "../escaped";
  HeadlessBackend backend({escape}, {dir / "snaps", ""});
  std::vector<InputEvent> events;
  EXPECT_THROW(backend.Wait(-1, events), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(dir / "escaped.txt"));
}

TEST_F(HeadlessBackendSnapshot, ScreenMatchesShowsTheRowsThatDiffer) {
  Harness run("Snap s");
  Paint(run.platform);
  EXPECT_THROW(run.platform.WaitInput(), ScriptEnded);
  // The expected text may start with a line break and leave out trailing blanks. Rows 2 to 24 are
  // empty, and 77 blanks put "end" at column 78.
  std::string expected = "\nTeam \u2502 R\u00e9sum\u00e9\n";
  for (int row = 2; row <= 24; ++row) expected += "\n";
  expected += std::string(77, ' ') + "end\n";
  EXPECT_TRUE(testing::ScreenMatches(expected, run.Txt("s")));

  // Searching from position 1 skips the leading line break and finds the end of row 1, so only
  // that row is replaced. "Team " fills five columns, which makes column 6 the first difference.
  const std::string wrong = "\nTeam | Resume" + expected.substr(expected.find('\n', 1));
  const ::testing::AssertionResult result = testing::ScreenMatches(wrong, run.Txt("s"));
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("1 row differs"), std::string::npos) << message;
  EXPECT_NE(message.find("row 1, from column 6:"), std::string::npos) << message;
  EXPECT_NE(message.find("  expected |Team | Resume "), std::string::npos) << message;
  EXPECT_NE(message.find("  actual   |Team \u2502 R\u00e9sum\u00e9 "), std::string::npos)
      << message;

  // The expected text must also have the screen's shape: two rows are refused, and so is a row of
  // 81 characters.
  EXPECT_FALSE(testing::ScreenMatches("only\ntwo lines\n", run.Txt("s")));
  EXPECT_FALSE(testing::ScreenMatches(
      std::string(81, 'x') + expected.substr(expected.find('\n', 1)), run.Txt("s")));
}

TEST(HeadlessBackendSetup, SnapshotFolderIsMadeOrRefused) {
  TempDir dir;
  HeadlessBackend made({}, {dir / "a/b", ""});
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));

  dir.Write("plain", "x");
  try {
    HeadlessBackend refused({}, {dir / "plain", ""});
    FAIL() << "a plain file was taken for the snapshot folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot make the snapshot folder"), std::string::npos);
  }
  // Unlike the snapshot folder, the folder of the event log is not created, so a log path in a
  // missing folder throws.
  EXPECT_THROW(HeadlessBackend({}, {"", dir / "none/events.log"}), std::runtime_error);
}

TEST(HeadlessBackendClock, SleepsAndSoundsAdvanceTheVirtualClock) {
  Harness run("Enter");
  run.platform.DelayTicks(3);  // 164.775 ms
  run.platform.ErrorBeep();
  run.platform.Tone(440, 100);
  run.platform.WaitRetrace(20);  // 1.28 ms
  run.platform.Beep();
  // A negative sleep must not turn the clock back; the sum below has no term for it.
  run.backend.Sleep(-5);
  run.backend.LogEvent("exit 0");
  EXPECT_EQ(run.backend.NowMicros(), 164'775 + 55'000 + 100'000 + 1'280);
  // Times are whole milliseconds, cut off, taken before the sound's own length is added. The error
  // beep starts at 164.775 and lasts 55, so the tone is at 219; 100 more and 1.28 of retrace give
  // 321.055, logged as 321. The plain beep takes no time.
  const char* expected =
      "164 error-beep\n"
      "219 tone 440 100\n"
      "321 beep\n"
      "321 exit 0\n";
  EXPECT_EQ(run.EventLog(), expected);
  ASSERT_EQ(run.backend.Events().size(), 4u);
  EXPECT_EQ(run.backend.Events()[0], "164 error-beep");
}

TEST(HeadlessBackendClock, EventLogIsAppendedTo) {
  TempDir dir;
  const std::string log = dir.Write("events.log", "0 earlier run\n");
  {
    HeadlessBackend backend({}, {"", log});
    backend.Beep();
    // Each line is in the file at once, not when the backend goes away.
    EXPECT_EQ(ReadFileText(log), "0 earlier run\n0 beep\n");
  }
  // A new backend starts its clock at 0 again but keeps the lines already in the log. The tone of
  // 5 ms puts the beep after it at 5.
  HeadlessBackend again({}, {"", log});
  again.Tone(880, 5);
  again.Beep();
  EXPECT_EQ(ReadFileText(log), "0 earlier run\n0 beep\n0 tone 880 5\n5 beep\n");
}

}  // namespace
}  // namespace vevuz1
