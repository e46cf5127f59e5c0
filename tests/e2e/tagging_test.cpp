// The record tagging browser on hand-made indexes in memory, driven by key scripts on the
// headless backend: what gets selected, the window, the status line, the letter search and
// the mouse.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "data/suite_context.h"
#include "platform/far_array.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "select/select_by_tagging.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/harness.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr int kPlayerEntry = 52;

std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A PLAYER key text in name order: status, name, league, team name, age.
std::string NameOrderKey(char status, const std::string& name, const std::string& league = "MAJORS",
                         const std::string& team = "CUBS") {
  return std::string(1, status) + ":" + Pad(name, 25) + ":" + Pad(league, 8) + ":" + Pad(team, 10) +
         ":12";
}

// The same in team order: status, league, team name, name, age.
std::string TeamOrderKey(char status, const std::string& league, const std::string& team,
                         const std::string& name) {
  return std::string(1, status) + ":" + Pad(league, 8) + ":" + Pad(team, 10) + ":" + Pad(name, 25) +
         ":12";
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> keys;
  for (int n = 1; n <= count; ++n) keys.push_back(NameOrderKey('A', "PLAYER " + std::to_string(n)));
  return keys;
}

// Entry n carries record number 300 + n: above 255, so both bytes of it matter.
std::int16_t RecordOf(long entry) {
  return static_cast<std::int16_t>(300 + entry);
}

std::vector<std::int16_t> RecordsOf(const std::vector<long>& entries) {
  std::vector<std::int16_t> records;
  for (long n : entries) records.push_back(RecordOf(n));
  return records;
}

// An attribute of a snapshot's .attr file: 25 lines of 80 two-digit values.
std::string AttrAt(const std::string& attrs, int row, int col) {
  return attrs.substr(static_cast<std::size_t>((row - 1) * 161 + (col - 1) * 2), 2);
}

// One row of a snapshot's .txt file, as UTF-8.
std::string LineOf(const std::string& txt, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = txt.find('\n', start) + 1;
  return txt.substr(start, txt.find('\n', start) - start);
}

// Cells of the screen model, as code page 437 bytes.
std::string RowText(const Screen& s, int row, int col, int n) {
  std::string text;
  for (int c = col; c < col + n; ++c) text.push_back(static_cast<char>(s.At(row, c).ch));
  return text;
}

// A program with a PLAYER index of the given key texts in memory, in sort order `order`,
// on a key script.
class Tagging : public testing::TestProgram<testing::HarnessBackend> {
 public:
  Tagging(std::string_view script, const std::vector<std::string>& keys, int order = 1,
          bool pointerFollowsHand = false)
      : TestProgram(script, pointerFollowsHand) {
    ctx.dictionary = BuiltInDictionary();
    ctx.currentFile = kPlayer;
    FillScreen(io.screen(), 0x17);
    io.MouseReset();
    p.currentChannel = kPlayer + 1;
    SetupSortOrders(p, kPlayer);
    p.indexOrder = order;
    p.loadedIndexFile = kPlayer;
    p.indexCount = static_cast<long>(keys.size());
    p.indexImage.Allocate(keys.size() * kPlayerEntry + 16384);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string entry = keys[i];
      EXPECT_EQ(entry.size(), kPlayerEntry - 2u) << "key text " << i + 1;
      entry.resize(kPlayerEntry - 2, ' ');
      const auto record = static_cast<std::uint16_t>(RecordOf(static_cast<long>(i) + 1));
      entry += static_cast<char>(record & 0xFF);
      entry += static_cast<char>(record >> 8);
      PutFarElement(p.indexImage, static_cast<long>(i) + 1, std::span<const char>(entry));
    }
  }

  // SelectByTagging's count, or nothing when the script ended with the browser open.
  std::optional<int> Select() {
    try {
      return SelectByTagging(p, p.letterSearch);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  // The records selected, in order.
  std::vector<std::int16_t> Selected() const {
    return {p.selectedRecords.begin() + 1, p.selectedRecords.begin() + 1 + p.selectedCount};
  }

  int Beeps() const {
    int n = 0;
    for (const std::string& e : backend.Events()) n += e.ends_with(" beep");
    return n;
  }
};

TEST(TagBrowserTest, TaggedEntriesAreSelectedInListOrder) {
  Tagging t("Down Down Enter Home Enter F9", Numbered(5));
  ASSERT_EQ(t.Select(), 2);
  EXPECT_EQ(t.p.selectedCount, 2);
  EXPECT_EQ(t.Selected(), RecordsOf({1, 3}));
}

TEST(TagBrowserTest, ClosingGivesTheScreenBack) {
  Tagging t("F10 Enter F9", Numbered(40));
  const Screen before = t.io.screen();
  ASSERT_EQ(t.Select(), 1);
  const Screen& s = t.io.screen();
  EXPECT_TRUE(s.blink) << "blinking is back on";
  // The collapse gives back the window, its frame and its shadow, all of it blanked by the
  // clearing that came first; only the key lines stay until the next step clears them.
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(RowText(s, row, 1, 80), std::string(80, ' ')) << "row " << row;
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.At(row, col).attr, 0x17) << row << "," << col;
  }
  EXPECT_NE(ScreenText(s), ScreenText(before));
  EXPECT_EQ(RowText(s, 24, 3, 17), "Select by TAGGING");
}

// A window narrower than its status line (a file with short entries and a short heading):
// the status line runs past the frame, and closing gives those cells back as well.
TEST(TagBrowserTest, ANarrowWindowGivesBackWhatItsStatusLineCovered) {
  SuiteContext ctx;
  ctx.dictionary = BuiltInDictionary();
  DataFiles files;
  testing::TestProgram<testing::HarnessBackend> run(ctx, files, "Esc");
  Program& p = run.p;
  FillScreen(run.io.screen(), 0x17);
  PutText(run.io.screen(), "UNDER THE STATUS LINE", 7, 50, 0x1E);
  ctx.currentFile = kLeague;
  const int length = ctx.dictionary.files[kLeague].entryLength;
  p.loadedIndexFile = kLeague;
  p.indexCount = 2;
  p.indexImage.Allocate(16384);
  for (long n = 1; n <= 2; ++n) {
    std::string entry(static_cast<std::size_t>(length - 2), 'A');
    entry += static_cast<char>(n);
    entry += '\0';
    PutFarElement(p.indexImage, n, std::span<const char>(entry));
  }
  const TagWindow w = TagWindowFor(p);
  ASSERT_LT(w.right - w.left, 40) << "the window is narrower than the status line";
  const Screen before = run.io.screen();
  EXPECT_EQ(TagBrowser(p, p.letterSearch, w, 1), 0);
  for (int row = 1; row <= 23; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(run.io.screen().At(row, col), before.At(row, col)) << row << "," << col;
}

TEST(TagBrowserTest, TagModeTogglesEveryEntryPassed) {
  struct Case {
    const char* keys;
    std::vector<long> tagged;
  };
  const Case cases[] = {
      {"F10 Down Down F9", {1, 2, 3}},
      // Toggles, not sets: going back over entries untags them.
      {"F10 Down Down Up Up F9", {3}},
      // Enter toggles the current entry, and the move down toggles the next.
      {"F10 Enter F9", {2}},
      {"F10 F10 Down Down F9", {1}},
      {"F10 PgDn F9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"End F10 PgUp F9", {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
      {"Down F10 End F9",
       {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
      {"End Up F10 Home F9",
       {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
        21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
      // Entries already tagged are untagged when the run passes them.
      {"Down Enter Home F10 Down Down F9", {1, 3}},
  };
  for (const Case& c : cases) {
    Tagging t(c.keys, Numbered(40));
    ASSERT_EQ(t.Select(), static_cast<int>(c.tagged.size())) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf(c.tagged)) << c.keys;
  }
}

TEST(TagBrowserTest, AltF10TagsAllAndThenUntagsAll) {
  struct Case {
    const char* keys;
    std::vector<long> tagged;
  };
  const Case cases[] = {
      {"Alt-F10 F9", {1, 2, 3, 4}},
      {"Alt-F10 Down Enter F9", {1, 3, 4}},
      {"Enter Enter Alt-F10 Alt-F10 F9", {}},
      {"Alt-F10 Enter Alt-F10 F9", {}},
  };
  for (const Case& c : cases) {
    Tagging t(c.keys, Numbered(4));
    ASSERT_EQ(t.Select(), static_cast<int>(c.tagged.size())) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf(c.tagged)) << c.keys;
  }
}

TEST(TagBrowserTest, EscOrTheRightButtonSelectsNothingAndKeepsTheOldSelection) {
  for (const char* keys : {"Enter Enter Esc", "Enter Enter Click-Right"}) {
    Tagging t(keys, Numbered(5));
    t.p.selectedRecords[1] = 11;
    t.p.selectedRecords[2] = 22;
    t.p.selectedRecords[3] = 33;
    t.p.selectedCount = 3;
    ASSERT_EQ(t.Select(), 0) << keys;
    EXPECT_EQ(t.p.selectedCount, 0) << keys;
    EXPECT_EQ(t.p.selectedRecords[1], 11) << keys;
    EXPECT_EQ(t.p.selectedRecords[2], 22) << keys;
    EXPECT_EQ(t.p.selectedRecords[3], 33) << keys;
  }
}

TEST(TagBrowserTest, MoreThanASelectionHoldsIsASubscriptError) {
  Tagging full("Alt-F10 F9", Numbered(kMaxSelected));
  ASSERT_EQ(full.Select(), kMaxSelected);
  EXPECT_EQ(full.p.selectedRecords[kMaxSelected], RecordOf(kMaxSelected));

  Tagging over("Alt-F10 F9", Numbered(kMaxSelected + 1));
  try {
    over.Select();
    FAIL() << "2501 records were selected";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 9);
  }
  EXPECT_TRUE(over.io.screen().blink) << "blinking is back on for the error trap";
  EXPECT_EQ(over.p.selectedCount, 0) << "no report may walk half a selection";
}

// A PLAYER entry is 52 bytes: the window's inside spans columns 13 to 66.
TEST(TagBrowserTest, AShortIndexGetsAWindowOfExactlyItsEntries) {
  Tagging t("Snap open Enter Snap tagged F10 Snap tagmode", Numbered(3));
  EXPECT_EQ(t.Select(), std::nullopt);
  EXPECT_TRUE(testing::ScreenMatches(R"(



           ╔[S:  LAST, FIRST - PLAYER   :LEAGUE  :TEAM NAME :AG]══╗
           ║ A:PLAYER 1                 :MAJORS  :CUBS      :12   ║
           ║ A:PLAYER 2                 :MAJORS  :CUBS      :12   ║
           ║ A:PLAYER 3                 :MAJORS  :CUBS      :12   ║
           ╚══  Last=    3 of    3 Max    Marked=    0 ═══════════╝















  Select by TAGGING - Alt-F10 <ALL>  - ESC to Abort - F10 Toggles ON/OFF
  Press:  ↑ ↓  <F10=TAGOFF>  <Enter>  <PgUp>  <PgDn>  <Home>  <End>  F9 = DONE)",
                                     t.backend.Txt("open")));
  const std::string open = t.backend.Attr("open");
  EXPECT_EQ(AttrAt(open, 4, 12), "74") << "frame 4 on 7";
  EXPECT_EQ(AttrAt(open, 4, 14), "74") << "title 4 on 7";
  EXPECT_EQ(AttrAt(open, 5, 13), "07") << "bar 7 on 0";
  EXPECT_EQ(AttrAt(open, 5, 64), "07") << "the bar's closing blank";
  EXPECT_EQ(AttrAt(open, 6, 13), "70") << "plain line 0 on 7";
  EXPECT_EQ(AttrAt(open, 8, 15), "30") << "status 0 on 3, from its first blank";
  EXPECT_EQ(AttrAt(open, 8, 55), "30");
  EXPECT_EQ(AttrAt(open, 5, 10), "08") << "the shadow on the left";
  EXPECT_EQ(AttrAt(open, 9, 10), "08") << "the shadow below";
  EXPECT_EQ(AttrAt(open, 24, 1), "74") << "key lines 4 on 7";
  EXPECT_EQ(AttrAt(open, 25, 80), "74");
  EXPECT_NE(t.backend.State("open").find("blink off"), std::string::npos);

  const std::string tagged = t.backend.Attr("tagged");
  EXPECT_EQ(AttrAt(tagged, 5, 13), "F0") << "tagged line 0 on 15";
  EXPECT_EQ(AttrAt(tagged, 6, 13), "07") << "the bar on an untagged entry";
  EXPECT_NE(LineOf(t.backend.Txt("tagged"), 8).find("Marked=    1"), std::string::npos);

  // F10 tags the entry under the bar: 15 on 0, and its label shows in 7 on 4.
  const std::string mode = t.backend.Attr("tagmode");
  EXPECT_EQ(AttrAt(mode, 6, 13), "0F");
  EXPECT_TRUE(
      LineOf(t.backend.Txt("tagmode"), 25).starts_with("  Press:  ↑ ↓  <F10=TAGON >  <Enter>"));
  for (int col = 17; col <= 26; ++col) EXPECT_EQ(AttrAt(mode, 25, col), "47") << col;
  EXPECT_EQ(AttrAt(mode, 25, 27), "74");
}

TEST(TagBrowserTest, MonochromeDrawsInBlackAndWhite) {
  Tagging t("F10 Snap s", Numbered(3));
  t.ctx.monochrome = 1;
  EXPECT_EQ(t.Select(), std::nullopt);
  const std::string attrs = t.backend.Attr("s");
  EXPECT_EQ(AttrAt(attrs, 4, 12), "70") << "frame 0 on 7";
  EXPECT_EQ(AttrAt(attrs, 8, 16), "70") << "status 0 on 7";
  EXPECT_EQ(AttrAt(attrs, 24, 5), "70");
  EXPECT_EQ(AttrAt(attrs, 25, 17), "07") << "the mode label 7 on 0";
  EXPECT_EQ(AttrAt(attrs, 5, 13), "0F") << "the bar on a tagged entry is the same";
}

TEST(TagBrowserTest, AnEmptyIndexListsNothingAndSelectsNothing) {
  for (const char* keys : {"Snap s F9", "Snap s Esc", "Snap s Enter Home Down PgDn End Enter F9"}) {
    Tagging t(keys, {});
    ASSERT_EQ(t.Select(), 0) << keys;
    const std::string txt = t.backend.Txt("s");
    // The frame's top on row 4 and its bottom, with the status line, right under it.
    EXPECT_TRUE(LineOf(txt, 4).starts_with(std::string(11, ' ') + "╔[S:")) << keys;
    EXPECT_EQ(LineOf(txt, 5), std::string(11, ' ') +
                                  "╚══  Last=    0 of    0 Max    Marked=    0 ═══════════╝" +
                                  std::string(13, ' '))
        << keys;
  }
  Tagging step("Enter F9", {});
  EXPECT_THROW(RecordSelectStep(step.p), Abandon);
}

TEST(TagBrowserTest, TheStatusLineCountsWhatIsShownAndTagged) {
  struct Case {
    const char* keys;
    long entries;
    const char* status;
  };
  const Case cases[] = {
      {"Enter Enter", 40, " Last=   16 of   40 Max    Marked=    2"},
      {"End Enter", 40, " Last=   40 of   40 Max    Marked=    1"},
      {"PgDn", 40, " Last=   32 of   40 Max    Marked=    0"},
      {"Alt-F10", 40, " Last=   16 of   40 Max    Marked=   40"},
      // Five digits fill the field: the blank in front goes.
      {"Alt-F10 End", 12345, " Last=12345 of12345 Max    Marked=12345"},
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " Snap s", Numbered(static_cast<int>(c.entries)));
    EXPECT_EQ(t.Select(), std::nullopt);
    const Screen& s = t.backend.LastScreen();
    EXPECT_EQ(RowText(s, 21, 16, 39), c.status) << c.keys;
    EXPECT_EQ(RowText(s, 21, 14, 1), "\xCD") << "the blanks start at column L + 2";
    EXPECT_EQ(s.At(21, 15).ch, ' ') << c.keys;
    EXPECT_EQ(s.At(21, 55).ch, ' ') << c.keys;
  }
}

TEST(TagBrowserTest, TheBarAndTheListFollowTheMoveKeys) {
  struct Case {
    const char* keys;
    long entry;  // the entry under the bar, tagged by the closing Enter
  };
  const Case cases[] = {
      {"", 1},
      {"Up", 1},
      {"Ctrl-X Ctrl-X Ctrl-E", 2},
      {"PgDn", 17},
      {"Ctrl-C Ctrl-C Ctrl-C", 25},
      {"Down Down PgDn PgDn PgDn", 27},
      {"End Down", 40},
      {"End Ctrl-R", 24},
      {"End PgUp PgUp PgUp", 16},
      {"Down Down Down Home", 1},
      {"PgDn PgDn Down Down Up", 26},
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " Enter F9", Numbered(40));
    ASSERT_EQ(t.Select(), 1) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf({c.entry})) << c.keys;
  }
}

TEST(TagBrowserTest, OtherKeysBeepWithoutANameColumn) {
  Tagging t("Down \"x\" Left Enter F9", Numbered(5));
  t.p.indexOrder = 9;  // no such order: no name column to search
  ASSERT_EQ(t.Select(), 1);
  EXPECT_EQ(t.Selected(), RecordsOf({2}));
  EXPECT_EQ(t.Beeps(), 2);
}

// Two status groups in name order: A ADAMS, A BAKER, A BROWN, B ABLE, B BOND.
std::vector<std::string> StatusGroups() {
  return {NameOrderKey('A', "ADAMS, AL"), NameOrderKey('A', "BAKER, BO"),
          NameOrderKey('A', "BROWN, BEA"), NameOrderKey('B', "ABLE, ANN"),
          NameOrderKey('B', "BOND, JIM")};
}

TEST(TagBrowserTest, TheSameLetterAgainGoesOnToTheNextStatusGroup) {
  struct Case {
    const char* keys;
    long entry;
  };
  const Case cases[] = {
      {"\"b\"", 2},
      {"\"B\"", 2},
      {"\"b\" \"b\"", 5},
      // No group after the last: the search starts over from the top.
      {"\"b\" \"b\" \"b\"", 2},
      {"\"a\"", 1},
      {"\"b\" \"a\"", 1},
      {"\"a\" \"a\"", 4},
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " Enter F9", StatusGroups());
    ASSERT_EQ(t.Select(), 1) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf({c.entry})) << c.keys;
    EXPECT_EQ(t.Beeps(), 0) << c.keys;
  }
}

TEST(TagBrowserTest, TheLetterSearchRemembersItsLastHitFromOneSelectionToTheNext) {
  Tagging first("\"b\" Esc", StatusGroups());
  ASSERT_EQ(first.Select(), 0);
  EXPECT_EQ(first.p.letterSearch.letter, 'B');
  EXPECT_EQ(first.p.letterSearch.entry, 2);
  EXPECT_EQ(first.p.letterSearch.prefix, "A:");

  Tagging next("\"b\" Enter F9", StatusGroups());
  next.p.letterSearch = first.p.letterSearch;
  ASSERT_EQ(next.Select(), 1);
  EXPECT_EQ(next.Selected(), RecordsOf({5})) << "the bar starts on entry 1, the search does not";
}

TEST(TagBrowserTest, WithOneStatusGroupTheSameLetterFindsTheFirstMatchAgain) {
  Tagging t("\"b\" \"b\" Enter F9",
            {NameOrderKey('A', "ADAMS"), NameOrderKey('A', "BAKER"), NameOrderKey('A', "BROWN")});
  ASSERT_EQ(t.Select(), 1);
  EXPECT_EQ(t.Selected(), RecordsOf({2}));
}

TEST(TagBrowserTest, TheSameLetterAgainGoesOnToTheNextTeamInTeamOrder) {
  const std::vector<std::string> keys = {TeamOrderKey('A', "MAJORS", "CUBS", "BAKER, BO"),
                                         TeamOrderKey('A', "MAJORS", "CUBS", "BELL, BO"),
                                         TeamOrderKey('A', "MAJORS", "REDS", "ADAMS, AL"),
                                         TeamOrderKey('A', "MAJORS", "REDS", "BOYD, BO"),
                                         TeamOrderKey('A', "MINORS", "CUBS", "BUSH, BO")};
  struct Case {
    const char* keys;
    long entry;
  };
  const Case cases[] = {
      {"\"b\"", 1},
      {"\"b\" \"b\"", 4},
      {"\"b\" \"b\" \"b\"", 5},
      {"\"b\" \"b\" \"b\" \"b\"", 1},
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " Enter F9", keys, 3);
    ASSERT_EQ(t.Select(), 1) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf({c.entry})) << c.keys;
  }
}

TEST(TagBrowserTest, ALetterWithoutAMatchBeepsAndLeavesTheBar) {
  Tagging t("Down \"z\" Enter F9", StatusGroups());
  ASSERT_EQ(t.Select(), 1);
  EXPECT_EQ(t.Selected(), RecordsOf({2}));
  EXPECT_EQ(t.Beeps(), 1);
  EXPECT_EQ(t.p.letterSearch.letter, 0) << "a miss is not remembered";
}

TEST(TagBrowserTest, AHitNearTheEndFillsTheWindow) {
  std::vector<std::string> keys = Numbered(30);
  keys.push_back(NameOrderKey('A', "ZED"));
  keys.push_back(NameOrderKey('A', "ZORRO"));
  Tagging t("\"z\" Snap s Enter F9", keys);
  ASSERT_EQ(t.Select(), 1);
  EXPECT_EQ(t.Selected(), RecordsOf({31}));
  // The last 16 entries fill the window, the bar on the 15th line.
  const std::string txt = t.backend.Txt("s");
  EXPECT_NE(LineOf(txt, 5).find(" A:PLAYER 17 "), std::string::npos) << LineOf(txt, 5);
  EXPECT_NE(LineOf(txt, 20).find(" A:ZORRO "), std::string::npos) << LineOf(txt, 20);
  EXPECT_EQ(AttrAt(t.backend.Attr("s"), 19, 13), "07") << "the bar";
  EXPECT_NE(LineOf(txt, 21).find("Last=   32 of   32"), std::string::npos);
}

TEST(TagBrowserTest, ThePointerMovesTheBarOneLineAtATime) {
  struct Case {
    const char* keys;
    long entry;
  };
  const Case cases[] = {
      // Below the bar acts as Down, once: the bar takes the pointer along.
      {"Mouse 12 20", 2},
      {"Mouse 12 20 Mouse 12 20", 3},
      {"Down Down Down Mouse 5 20", 3},
      {"Mouse 5 40", 1},
      // Confined to the window: row 25 is the bottom border's row.
      {"Mouse 25 1", 2},
      {"Click-Middle", 17},
      {"End Click-Middle", 24},
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " Enter F9", Numbered(40));
    ASSERT_EQ(t.Select(), 1) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf({c.entry})) << c.keys;
  }
  Tagging clicks("Click-Left Click-Left F9", Numbered(40));
  ASSERT_EQ(clicks.Select(), 2);
  EXPECT_EQ(clicks.Selected(), RecordsOf({1, 2}));
}

TEST(TagBrowserTest, ThePointerIsKeptInsideTheWindowAndOnTheBar) {
  Tagging t("Mouse 6 30 Down Down", Numbered(40));
  EXPECT_EQ(t.Select(), std::nullopt);
  const MouseState m = t.io.MouseSaveState();
  EXPECT_EQ(m.row1, 4);
  EXPECT_EQ(m.row2, 21);
  EXPECT_EQ(m.col1, 13);
  EXPECT_EQ(m.col2, 66);
  EXPECT_EQ(m.row, 8) << "on the bar";
  EXPECT_EQ(m.col, 14);
}

TEST(TagBrowserTest, APointerPastTheLastEntryMovesNothing) {
  Tagging t("End Mouse 8 20 Idle 3 Enter F9", Numbered(3));
  ASSERT_EQ(t.Select(), 1);
  EXPECT_EQ(t.Selected(), RecordsOf({3}));
}

// A real terminal's pointer: the bar goes to the entry under it, so a click tags what was
// clicked; on the frame above or the status line below, each move scrolls one line.
TEST(TagBrowserTest, ARealPointerTagsTheEntryClicked) {
  // The window's lines are rows 5 to 20.
  struct Case {
    const char* keys;
    std::vector<long> tagged;
  };
  const Case cases[] = {
      {"Mouse 12 20 Click-Left", {8}},
      {"Mouse 12 20 Click-Left Mouse 6 40 Click-Left", {2, 8}},
      // The same line clicked twice: tagged and untagged.
      {"Mouse 12 20 Click-Left Mouse 12 20 Click-Left", {}},
      {"Mouse 21 20 Mouse 21 30 Mouse 21 40 Enter", {4}},
      {"Mouse 20 20 Mouse 21 20 Mouse 21 30 Enter", {18}},
      {"Mouse 10 20 Down Down Enter", {8}},  // a resting pointer leaves the keyboard alone
      {"F10 Mouse 9 20", {1, 2, 3, 4, 5}},   // in tag mode every step tags
  };
  for (const Case& c : cases) {
    Tagging t(std::string(c.keys) + " F9", Numbered(40), 1, true);
    ASSERT_EQ(t.Select(), static_cast<int>(c.tagged.size())) << c.keys;
    EXPECT_EQ(t.Selected(), RecordsOf(c.tagged)) << c.keys;
  }
  Tagging past("Mouse 12 20 Click-Left Mouse 6 20 Click-Left F9", Numbered(3), 1, true);
  ASSERT_EQ(past.Select(), 1) << "the line below the last entry takes no click";
  EXPECT_EQ(past.Selected(), RecordsOf({2}));
}

TEST(TagBrowserTest, AClickPausesAndSoDoesThePointersFirstStepAfterIt) {
  // The same run with a key instead of the click, to take away the window's own time.
  const auto elapsed = [](const std::string& keys) {
    Tagging t(keys + " Esc", Numbered(40));
    EXPECT_EQ(t.Select(), 0) << keys;
    return t.backend.NowMicros();
  };
  const std::int64_t tick = Platform::kTickMicros;
  EXPECT_EQ(elapsed("Click-Left") - elapsed("Enter"), 3 * tick);
  EXPECT_EQ(elapsed("Click-Left Mouse 12 20") - elapsed("Enter Mouse 12 20"), 6 * tick);
  EXPECT_EQ(
      elapsed("Click-Left Mouse 12 20 Mouse 12 20") - elapsed("Enter Mouse 12 20 Mouse 12 20"),
      6 * tick);
}

TEST(TagWindowTest, GeometryHeadingAndNameColumnPerFile) {
  struct Case {
    int file;
    long entries;
    int order;
    int bottom, left, right;
    std::size_t headingLength;
    int nameColumn;
  };
  const Case cases[] = {
      {kPlayer, 300, 1, 20, 13, 66, 50, 3},
      {kPlayer, 300, 4, 20, 13, 66, 50, 26},
      {kPlayer, 15, 6, 19, 13, 66, 50, 15},
      {kPlayer, 16, 1, 20, 13, 66, 50, 3},
      {kAdults, 80, 2, 20, 4, 74, 67, 23},
      {kSponsors, 40, 0, 20, 6, 73, 64, 1},
      {kCharter, 1, 0, 5, 23, 56, 7, 0},
      // A heading wider than the entries widens the window, and then the status line does.
      {kLeague, 2, 0, 6, 29, 56, 22, 0},
      {kTeams, 20, 0, 20, 8, 71, 60, 0},
      {kSchedata, 0, 0, 4, 12, 67, 52, 0},
  };
  for (const Case& c : cases) {
    SuiteContext ctx;
    ctx.dictionary = BuiltInDictionary();
    ctx.currentFile = c.file;
    DataFiles files;
    testing::TestProgram<testing::HarnessBackend> run(ctx, files, "");
    Program& p = run.p;
    SetupSortOrders(p, c.file);
    p.indexOrder = c.order;
    p.loadedIndexFile = c.file;
    p.indexCount = c.entries;
    p.indexImage.Allocate(16384 * 4);
    const TagWindow w = TagWindowFor(p);
    EXPECT_EQ(w.entries, c.entries) << c.file;
    EXPECT_EQ(w.top, 5) << c.file;
    EXPECT_EQ(w.bottom, c.bottom) << c.file;
    EXPECT_EQ(w.left, c.left) << c.file;
    EXPECT_EQ(w.right, c.right) << c.file;
    EXPECT_EQ(w.heading.size(), c.headingLength) << c.file;
    EXPECT_EQ(w.nameColumn, c.nameColumn) << c.file;
  }
}

TEST(TagWindowTest, NeverListsMoreThanTheImageHolds) {
  SuiteContext ctx;
  ctx.dictionary = BuiltInDictionary();
  ctx.currentFile = kPlayer;
  DataFiles files;
  testing::TestProgram<testing::HarnessBackend> run(ctx, files, "");
  Program& p = run.p;
  p.loadedIndexFile = kPlayer;
  p.indexCount = 500;
  p.indexImage.Allocate(10 * kPlayerEntry + 51);
  EXPECT_EQ(TagWindowFor(p).entries, 10);
  EXPECT_EQ(TagWindowFor(p).bottom, 14);
  p.loadedIndexFile = -1;
  EXPECT_EQ(TagWindowFor(p).entries, 0) << "no index loaded";
  p.loadedIndexFile = kPlayer;
  p.indexCount = -3;
  EXPECT_EQ(TagWindowFor(p).entries, 0);
}

TEST(RecordSelectStepTest, SponsorsAreNotAskedForTheZipOrder) {
  Tagging t("Enter F9", Numbered(3));
  t.ctx.currentFile = kSponsors;
  t.ctx.dictionary.files[kSponsors].entryLength = kPlayerEntry;
  t.p.loadedIndexFile = kSponsors;
  // The script ends at the next wait: a question would never return.
  EXPECT_NO_THROW(RecordSelectStep(t.p));
  EXPECT_EQ(t.Selected(), RecordsOf({1}));
}

}  // namespace
}  // namespace vevuz1
