// The on-line help viewer driven by key scripts on the headless backend: its screen, the
// list and paging rules, damaged topic files, the mouse, the callers that open it, and
// the help file the league generator writes.

#include "ui/show_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "league/help_topics.h"
#include "league/league_plan.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_ops.h"
#include "shell/main_menu.h"
#include "shell/menu_text.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/line_editor.h"
#include "ui/popup_menu.h"

namespace vevuz1 {
namespace {

// Opens the help viewer on topic files built in memory, plays a key and mouse script, and checks
// the screen met at each wait. TopicFile and Topics produce the file bytes, RunHelp writes them to
// a temporary folder and runs ShowHelp over a painted screen, and WaitRecorder keeps the screen
// and pointer before each input is delivered. Tests therefore index waits by input: waits[0] is
// the opening screen and waits[k] the result of the first k inputs. Further tests open the help
// from the menus and the line editor, and page the league's generated topics through the viewer.
constexpr std::uint8_t kPlain = 0x07;
constexpr std::uint8_t kInverse = 0x70;

// Keeps the screen and the pointer each wait for input met, so a test sees what every
// key of its script was pressed on.
class WaitRecorder : public HeadlessBackend {
 public:
  // Takes the options by value and moves them into the base, which also receives the parsed
  // script.
  explicit WaitRecorder(std::string_view script, HeadlessOptions options = {})
      : HeadlessBackend(ParseKeyScript(script), std::move(options)) {}
  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    // Recorded before the base class runs, because its Wait delivers the next input or throws
    // ScriptEnded. The screen at which a script ran out is thus kept as well.
    waits.push_back(LastScreen());
    pointers.push_back(LastPointer());
    return HeadlessBackend::Wait(timeoutMs, events);
  }
  // Grows together with pointers, one entry a wait, so the same index gives the screen and the
  // pointer of one moment.
  std::vector<Screen> waits;
  std::vector<PointerView> pointers;
};

std::vector<std::string> EventNames(const HeadlessBackend& backend) {
  std::vector<std::string> names;
  // Keeps the name after the first blank; a string without a blank stays whole, because npos + 1
  // is 0.
  for (const std::string& e : backend.Events()) names.push_back(e.substr(e.find(' ') + 1));
  return names;
}

// The screen the help is opened on: every cell different, the cursor somewhere of its own.
Screen Desk() {
  // The letter moves on by one for each column and by seven for each row, and the colour by one
  // for either, so a screen given back shifted by a row or a column does not match. Cell (1, 1)
  // gets 'i' (8 letters after 'a') and colour 0x12.
  Screen s;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      s.At(r, c) = Cell{static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                        static_cast<std::uint8_t>(0x10 + (r + c) % 8)};
  s.cursor = CursorState{12, 40, true, 3, 7};
  return s;
}

// Takes a length, not an end column: column 2 with length 20 reads columns 2 to 21. Rows and
// columns count from 1.
std::string Text(const Screen& s, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += static_cast<char>(s.At(row, c).ch);
  return text;
}

// A text of blanks alone has no last non-blank and becomes empty, which lets tests write "" for a
// blank row.
std::string Trimmed(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// The title shown on list row r (1 to 22) and the text on text row r, trailing blanks off.
std::string ListRow(const Screen& s, int r) {
  // List row r is one screen row lower, below the frame; the 20 title columns are 2 to 21.
  return Trimmed(Text(s, r + 1, 2, 20));
}
std::string TextRow(const Screen& s, int r) {
  // The text window's inside is 56 columns wide, screen columns 24 to 79, one whole record.
  return Trimmed(Text(s, r + 1, 24, 56));
}
// Always 22 entries, blank ones included, so a comparison with Lines also catches text left over
// below the expected rows.
std::vector<std::string> TextRows(const Screen& s) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 22; ++r) rows.push_back(TextRow(s, r));
  return rows;
}
// The list row (1 to 22) painted as the highlight, or 0.
int HighlightedRow(const Screen& s) {
  // Looks at the first title column alone and takes the topmost match. 0 means that no row is
  // highlighted, which happens when N is negative.
  for (int r = 1; r <= 22; ++r)
    if (s.At(r + 1, 2).attr == kInverse) return r;
  return 0;
}
// The title in the text window's frame, between "[ " and " ]".
std::string WindowTitle(const Screen& s) {
  // The blanks inside the brackets are kept, so a normal title comes back as " TOPIC 2 " and an
  // empty one as two blanks. "?" stands for a frame without a title.
  const std::string top = Text(s, 1, 23, 58);
  const std::size_t open = top.find('['), close = top.find(']');
  if (open == std::string::npos || close == std::string::npos) return "?";
  return top.substr(open + 1, close - open - 1);
}

// A topic file written record by record.
class TopicFile {
 public:
  // Record 0 is a whole 56-byte record of blanks whose first two bytes hold N, the number of
  // topics. Entries and texts are appended after it, so the first of them is record 1.
  explicit TopicFile(int n) : bytes_(56, ' ') { Put(0, 0, n); }

  // Appends a record holding text (blank-padded) and returns its number.
  long Record(const std::string& text) {
    // Longer text is cut at 56 bytes, so the file stays a whole number of records and a record
    // number times 56 is its offset. After the first call there are 112 bytes, and 112 / 56 - 1
    // returns 1.
    std::string record = text.substr(0, 56);
    record.resize(56, ' ');
    bytes_ += record;
    return static_cast<long>(bytes_.size() / 56) - 1;
  }
  // An entry is an ordinary record: 20 bytes of title, then two words, the first text record at
  // offset 20 and the length at 22. Entries have to be added before any text, as topic k is looked
  // up in record k.
  long Entry(const std::string& title, int first, int length) {
    const long k = Record(title.substr(0, 20));
    Put(k, 20, first);
    Put(k, 22, length);
    return k;
  }
  // Writes a 16-bit word, low byte first and negative values in two's complement: -5 is stored as
  // FB FF. The record must have been appended already; nothing is extended here.
  void Put(long record, int offset, int value) {
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes_[static_cast<std::size_t>(record * 56 + offset)] = static_cast<char>(word & 0xFF);
    bytes_[static_cast<std::size_t>(record * 56 + offset + 1)] = static_cast<char>(word >> 8);
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Titles and text lines both carry the topic's number, so the list, the frame title and the text
// can each be traced to the topic they came from.
std::string TopicTitle(int k) {
  return "TOPIC " + std::to_string(k);
}
std::string LineOf(int k, int j) {
  return "T" + std::to_string(k) + " line " + std::to_string(j);
}

// `entries` entries titled TOPIC k, N = n; topic k has lines[k - 1] text lines
// "Tk line j" (one line when lines is shorter), stored as L = lines + 1.
std::string Topics(int n, int entries, std::vector<int> lines = {}) {
  // Topics without a count get one line. n and entries are independent: Topics(3, 6) has N = 3 but
  // six entries, which shows how far past N the list goes.
  lines.resize(static_cast<std::size_t>(entries), 1);
  TopicFile file(n);
  // Entries are written first with zeros, because they must stand before the texts whose record
  // numbers are not known yet; the second loop fills them in.
  for (int k = 1; k <= entries; ++k) file.Entry(TopicTitle(k), 0, 0);
  for (int k = 1; k <= entries; ++k) {
    const int count = lines[static_cast<std::size_t>(k - 1)];
    long first = 0;
    for (int j = 1; j <= count; ++j) {
      const long record = file.Record(LineOf(k, j));
      if (j == 1) first = record;
    }
    // For Topics(3, 3, {0, 29, 1}) the entries are records 1 to 3. Topic 1 has no text and keeps
    // first = 0 with L = 1, topic 2 gets records 4 to 32 with L = 30, and topic 3 record 33 with L
    // = 2.
    file.Put(k, 20, static_cast<int>(first));
    file.Put(k, 22, count + 1);
  }
  return file.bytes();
}

// Filled by position in the tests, as in {file, topic, memory}, so the order of the fields
// matters. The default memory is ample for every file built here.
struct HelpCall {
  std::optional<std::string> file;  // none: there is no topic file
  int helpTopic = 1;
  std::int64_t memoryBytes = 8388608;
  bool pointerFollowsHand = false;  // a real terminal's pointer
};

struct HelpRun {
  bool ended = false;  // the script ran out while the help waited
  std::vector<Screen> waits;
  std::vector<PointerView> pointers;
  Screen after;  // the screen model once the help returned
  int helpTopic = 0;
  std::vector<std::string> events;
  MouseState mouseBefore;
  MouseState mouseAfter;
  // Needs at least one recorded wait; a run in which the help did not open has none.
  const Screen& Last() const { return waits.back(); }
};

// Opens the help on the desk, with a mouse that is shown, confined and somewhere of its
// own when the script uses one.
HelpRun RunHelp(const std::string& script, const HelpCall& call) {
  // Lives until the function returns, so the file is there for as long as the help may read it.
  TempDir dir;
  if (call.file) dir.Write("HELP.DAT", *call.file);
  HeadlessOptions options;
  options.pointerFollowsHand = call.pointerFollowsHand;
  SuiteContext ctx;
  // The context holds the name without its extension, while the data lies in HELP.DAT.
  ctx.helpFile = dir / "HELP";
  ctx.helpTopic = call.helpTopic;
  ctx.memoryBytes = call.memoryBytes;
  DataFiles files;
  testing::TestProgram<WaitRecorder> program(ctx, files, script, options);
  const WaitRecorder& backend = program.backend;
  Platform& io = program.io;
  Program& p = program.p;
  io.MouseReset();
  // Painted before the mouse is set up and the help opened, so this is the screen that has to come
  // back.
  io.screen() = Desk();
  if (io.MousePresent()) {
    // The help confines the pointer to its own list. These limits, the position and the shown
    // state all differ from that, so a state that is not given back is noticed.
    io.MouseLimits(4, 30, 20, 70);
    io.MouseSetPos(10, 50);
    io.MouseShow();
  }
  HelpRun run;
  // Saved directly before the call, to be compared with the state after the help returns.
  run.mouseBefore = io.MouseSaveState();
  try {
    ShowHelp(p.io, p.colours(), p.help());
  } catch (const ScriptEnded&) {
    run.ended = true;
  }
  // Everything is copied into the result here, since the program, its context and the folder end
  // with this function.
  run.waits = backend.waits;
  run.pointers = backend.pointers;
  run.after = io.screen();
  // Read from the context, where the help leaves the topic to open next time.
  run.helpTopic = ctx.helpTopic;
  run.events = EventNames(backend);
  run.mouseAfter = io.MouseSaveState();
  return run;
}

// --- The screen ---------------------------------------------------------------------

TEST(ShowHelpTest, TheViewerScreenWithItsColours) {
  // N is 2 but there are three entries, so the third is entry N + 1. Entries are records 1 to 3
  // and the texts 4 to 6: the first topic shows records 4 and 5 (F = 4, L = 3), the second record
  // 6.
  TopicFile file(2);
  // The two leading blanks must stay in the list but be dropped in the window's title, as the
  // picture below shows.
  file.Entry("  FIRST TOPIC", 4, 3);
  file.Entry("SECOND", 6, 2);
  file.Entry("AFTER THE LAST", 0, 1);
  file.Record(" The first line of the first topic.");
  file.Record(" Its second line.");
  file.Record(" Only line of the second topic.");
  const HelpRun run = RunHelp("Esc", {file.bytes()});
  ASSERT_FALSE(run.ended);
  ASSERT_EQ(run.waits.size(), 1u);
  const Screen& s = run.waits[0];
  EXPECT_TRUE(testing::ScreenMatches(R"(
╒[ HELP TOPIC ]══════╕╒[ FIRST TOPIC ]═════════════════════════════════════════╕
│  FIRST TOPIC       ││ The first line of the first topic.                     │
│SECOND              ││ Its second line.                                       │
│AFTER THE LAST      ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
│                    ││                                                        │
╘════════════════════╛╘════════════════════════════════════════════════════════╛
    ↑↓  Select Topic          PgDn/PgUp  to View Topic     F1  Help   ESC  End  
)",
                                     ScreenText(s)));

  // Collects the colours of a run of cells, so that one comparison covers the run and a failure
  // prints every value in it.
  const auto attrs = [&](int row, int col, int length) {
    std::vector<std::uint8_t> a;
    for (int c = col; c < col + length; ++c) a.push_back(s.At(row, c).attr);
    return a;
  };
  const auto all = [](int length, std::uint8_t attr) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(length), attr);
  };
  EXPECT_EQ(attrs(1, 1, 2), all(2, 0x06)) << "list frame";
  EXPECT_EQ(attrs(1, 3, 12), all(12, 0x0E)) << "list title";
  EXPECT_EQ(attrs(2, 2, 20), all(20, kInverse)) << "highlighted entry";
  EXPECT_EQ(attrs(3, 2, 20), all(20, kPlain));
  EXPECT_EQ(attrs(4, 2, 20), all(20, kPlain)) << "entry N + 1";
  EXPECT_EQ(attrs(1, 23, 2), all(2, 0x06)) << "text frame";
  // The 11 letters of the title and a blank on either side, columns 25 to 37; the brackets keep
  // the frame's colour.
  EXPECT_EQ(attrs(1, 25, 13), all(13, kInverse)) << "text title, a blank either side";
  EXPECT_EQ(attrs(24, 23, 58), all(58, 0x06));
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(attrs(row, 24, 56), all(56, kPlain)) << row;
  // The nine runs from here on cover the whole key line: 3 + 4 + 22 + 11 + 18 + 4 + 7 + 5 + 6 = 80
  // columns. The key names are the inverse ones.
  EXPECT_EQ(attrs(25, 1, 3), all(3, 0x0E)) << "key line";
  EXPECT_EQ(attrs(25, 4, 4), all(4, kInverse));
  EXPECT_EQ(attrs(25, 8, 22), all(22, 0x0E));
  EXPECT_EQ(attrs(25, 30, 11), all(11, kInverse));
  EXPECT_EQ(attrs(25, 41, 18), all(18, 0x0E));
  EXPECT_EQ(attrs(25, 59, 4), all(4, kInverse));
  EXPECT_EQ(attrs(25, 63, 7), all(7, 0x0E));
  EXPECT_EQ(attrs(25, 70, 5), all(5, kInverse));
  EXPECT_EQ(attrs(25, 75, 6), all(6, 0x0E));
  EXPECT_FALSE(s.cursor.visible);
}

// --- The list -----------------------------------------------------------------------

TEST(ShowHelpTest, ListRules) {
  struct Case {
    const char* name;
    int n;
    int entries;
    int helpTopic;
    std::string keys;  // pressed before the Esc that leaves
    std::string firstRow;
    std::string lastRow;
    int highlightedRow;
    int topicAfter;
  };
  // The list has 22 rows. With N = 40 its last page starts at 40 - 21 = 19, so topic 25 sits on
  // row 25 - 19 + 1 = 7. From there six Ups reach row 1 and the seventh scrolls to topic 18. From
  // topic 1, 21 Downs reach row 22 and the 22nd scrolls to topics 2 to 23. A remembered topic
  // outside 1 to N opens topic 1.
  const Case cases[] = {
      {"N3ShowsEntries1To4", 3, 6, 1, "", "TOPIC 1", "", 1, 1},
      {"TheHighlightStopsAtN", 3, 6, 1, "Down Down Down Down", "TOPIC 1", "", 3, 3},
      {"UpStopsAtTheFirst", 3, 6, 2, "Up Up Up", "TOPIC 1", "", 1, 1},
      {"Topic25Of40", 40, 41, 25, "", "TOPIC 19", "TOPIC 40", 7, 25},
      {"Topic1", 40, 41, 1, "", "TOPIC 1", "TOPIC 22", 1, 1},
      {"Topic0", 40, 41, 0, "", "TOPIC 1", "TOPIC 22", 1, 1},
      {"TopicAboveN", 40, 41, 41, "", "TOPIC 1", "TOPIC 22", 1, 1},
      {"Topic22StaysOnTheFirstPage", 40, 41, 22, "", "TOPIC 1", "TOPIC 22", 22, 22},
      // Put at the end of the list, a remembered topic this far up would be out of view.
      {"Topic30Of100InView", 100, 100, 30, "", "TOPIC 30", "TOPIC 51", 1, 30},
      {"DownScrollsAtTheBottom", 40, 41, 1, Repeat("Down ", 22), "TOPIC 2", "TOPIC 23", 22, 23},
      {"UpScrollsAtTheTop", 40, 41, 25, "Up Up Up Up Up Up Up", "TOPIC 18", "TOPIC 39", 1, 18},
      {"End", 40, 41, 1, "End", "TOPIC 19", "TOPIC 40", 22, 40},
      {"EndOfAShortList", 3, 6, 1, "End", "TOPIC 1", "", 3, 3},
      {"Home", 40, 41, 25, "Home", "TOPIC 1", "TOPIC 22", 1, 1},
      {"CtrlXAndCtrlE", 40, 41, 1, "Ctrl-X Ctrl-X Ctrl-X Ctrl-E", "TOPIC 1", "TOPIC 22", 3, 3},
      {"OtherKeysDoNothing", 40, 41, 3, "Left Right Enter \"a\" F5 Tab", "TOPIC 1", "TOPIC 22", 3,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Esc is added so the help returns and stores its topic; the last wait is then the screen
    // after all of the case's keys.
    const HelpRun run = RunHelp(c.keys + " Esc", {Topics(c.n, c.entries), c.helpTopic});
    ASSERT_FALSE(run.ended);
    const Screen& s = run.Last();
    EXPECT_EQ(ListRow(s, 1), c.firstRow);
    EXPECT_EQ(ListRow(s, 22), c.lastRow);
    EXPECT_EQ(HighlightedRow(s), c.highlightedRow);
    const int selected = c.topicAfter;
    // The highlight, the window title and the text are updated separately on the screen, so all
    // three are checked against the same topic.
    EXPECT_EQ(ListRow(s, c.highlightedRow), TopicTitle(selected));
    EXPECT_EQ(WindowTitle(s), " " + TopicTitle(selected) + " ");
    EXPECT_EQ(TextRow(s, 1), LineOf(selected, 1));
    EXPECT_EQ(run.helpTopic, c.topicAfter);
    // Keys that run against either end of the list, and keys with no meaning here, must stay
    // silent.
    EXPECT_FALSE(std::count(run.events.begin(), run.events.end(), "beep"));
  }
}

TEST(ShowHelpTest, TheShortListShowsEntryNPlusOneAndNothingBelow) {
  // Six entries exist, so entries 5 and 6 could be read from the file; their absence comes from
  // the N + 1 rule and not from missing data.
  const HelpRun run = RunHelp("Esc", {Topics(3, 6)});
  const Screen& s = run.Last();
  EXPECT_EQ(ListRow(s, 4), "TOPIC 4");
  EXPECT_EQ(ListRow(s, 5), "");
  EXPECT_EQ(s.At(6, 2).attr, 0x06) << "rows past N + 1 are not written";
}

// --- The text -----------------------------------------------------------------------

std::vector<std::string> Lines(int topic, int from, int to) {
  // The expected text window: the given lines, then blanks up to 22 rows. A range that ends before
  // it starts, such as (1, 1, 0), gives an empty window.
  std::vector<std::string> lines;
  for (int j = from; j <= to; ++j) lines.push_back(LineOf(topic, j));
  lines.resize(22);
  return lines;
}

TEST(ShowHelpTest, TextPaging) {
  // Topic 1 has no text (L = 1); topic 2 has 29 records (L = 30); topic 3 one (L = 2).
  const std::string file = Topics(3, 3, {0, 29, 1});
  struct Case {
    const char* name;
    const char* keys;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"L1ShowsNoText", "", Lines(1, 1, 0)},
      {"L30FirstPage", "Down", Lines(2, 1, 22)},
      {"L30SecondPageFromItsRecord22", "Down PgDn", Lines(2, 22, 29)},
      {"PgDnStopsAtRecordLMinus1", "Down PgDn PgDn PgDn", Lines(2, 29, 29)},
      {"PgUpFromTheLast", "Down PgDn PgDn PgUp", Lines(2, 8, 29)},
      {"PgUpStopsAtTheFirst", "Down PgDn PgUp PgUp", Lines(2, 1, 22)},
      {"PgDnOfOneLine", "Down Down PgDn", Lines(3, 1, 1)},
      {"PgDnWithoutText", "PgDn PgUp PgDn", Lines(1, 1, 0)},
      {"AnotherTopicStartsAtItsTop", "Down PgDn Down Up", Lines(2, 1, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HelpRun run = RunHelp(std::string(c.keys) + " Esc", {file});
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(TextRows(run.Last()), c.rows);
  }
}

// A file of 400 text records spans several 16,384-byte blocks; a topic deep in it shows.
TEST(ShowHelpTest, TextBeyondTheFirstBlock) {
  TopicFile file(1);
  file.Entry("DEEP", 0, 0);
  for (int j = 1; j <= 400; ++j) file.Record(LineOf(1, j));
  file.Put(1, 20, 2 + 350);
  file.Put(1, 22, 30);
  const HelpRun run = RunHelp("PgDn Esc", {file.bytes()});
  EXPECT_EQ(TextRows(run.waits[0]), Lines(1, 351, 372));
  EXPECT_EQ(TextRows(run.Last()), Lines(1, 372, 379));
}

// --- The built-in page --------------------------------------------------------------

TEST(ShowHelpTest, F1ShowsTheBuiltInPageAndEscGoesBackToTheSamePage) {
  const std::string file = Topics(3, 3, {0, 29, 1});
  // The first three keys reach topic 2's second page and open the built-in page. Down, PgUp and
  // the left button are pressed on it; the first Esc closes the page and the second the help.
  const HelpRun run = RunHelp("Down PgDn F1 Down PgUp Click-Left Esc Esc", {file});
  ASSERT_FALSE(run.ended);
  // Met by the fourth input, the first after F1. Waits 4 to 6 follow the three ignored inputs and
  // wait 7 the first Esc.
  const Screen& page = run.waits[3];
  const std::vector<std::string> expected = {
      "",
      "",
      "    *** HOW TO USE ONLINE HELP ***",
      "",
      "  Keyboard Users:",
      "  Use Up/Dn arrows to select a TOPIC",
      "  Use PgDn/PgUp to view all info on a TOPIC",
      "  Press ESC key to exit back to program",
      "",
      "  Mouse Users:",
      "  Move mouse up/down to select a TOPIC",
      "  Click LEFT  button to Page Down in text",
      "  Click MID   button to Page Up   in text",
      "  Click RIGHT button to exit back to program",
      "",
      "    *** Press ESC to view TOPIC ***",
      "",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(TextRows(page), expected);
  EXPECT_EQ(WindowTitle(page), " TOPIC 2 ");
  // Down, PgUp and the left button only beep while the page is shown.
  for (std::size_t w = 4; w <= 6; ++w) {
    EXPECT_EQ(ScreenText(run.waits[w]), ScreenText(page)) << w;
    EXPECT_EQ(HighlightedRow(run.waits[w]), 2);
  }
  // One beep for each of the three refused inputs, and none for F1 or either Esc.
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "beep"), 3);
  EXPECT_EQ(TextRows(run.waits[7]), Lines(2, 22, 29)) << "Esc shows the topic where it was";
  EXPECT_EQ(run.helpTopic, 2);
}

// --- Leaving ------------------------------------------------------------------------

TEST(ShowHelpTest, LeavingGivesTheScreenAndCursorBackAndRemembersTheTopic) {
  // Opens on topic 2, so two Downs make it 4. The PgDn shows that paging the text does not change
  // the topic that is remembered.
  const HelpRun run = RunHelp("Down Down PgDn Esc", {Topics(5, 5), 2});
  ASSERT_FALSE(run.ended);
  const Screen desk = Desk();
  EXPECT_EQ(ScreenText(run.after), ScreenText(desk));
  // Text alone would miss a screen given back in the wrong colours, so the attributes are compared
  // too.
  EXPECT_EQ(ScreenAttrs(run.after), ScreenAttrs(desk));
  EXPECT_EQ(run.after.cursor, desk.cursor);
  EXPECT_EQ(run.helpTopic, 4);
}

TEST(ShowHelpTest, TheTopicLastViewedOpensTheNextCall) {
  TempDir dir;
  dir.Write("HELP.DAT", Topics(30, 30));
  SuiteContext ctx;
  ctx.helpFile = dir / "HELP";
  DataFiles files;
  // One script serves both calls: the first takes three Downs and an Esc, waits 0 to 3, and the
  // second just the last Esc, wait 4. RunHelp would make a new context for each call and lose the
  // topic.
  testing::TestProgram<WaitRecorder> run(ctx, files, "Down Down Down Esc Esc");
  Program& p = run.p;
  ShowHelp(p.io, p.colours(), p.help());
  EXPECT_EQ(ctx.helpTopic, 4);
  ShowHelp(p.io, p.colours(), p.help());
  EXPECT_EQ(ListRow(run.backend.waits[4], HighlightedRow(run.backend.waits[4])), "TOPIC 4");
  EXPECT_EQ(ctx.helpTopic, 4);
}

// --- Damaged topic files ------------------------------------------------------------

TEST(ShowHelpTest, DamagedTopicFilesShowBlanksAndNeverReadOutside) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* keys;
    std::vector<std::string> listRows;  // the first rows of the list, the rest blank
    std::vector<std::string> textRows;  // the first text rows, the rest blank
    int topicAfter;
  };
  // A file of three records: N = 1, an entry "ODD" with the given first record and length, and one
  // text record. As the list goes to N + 1, it shows "REAL TEXT" as a second title whatever the
  // entry says.
  const auto entryWith = [](int first, int length) {
    TopicFile file(1);
    file.Entry("ODD", first, length);
    file.Record("REAL TEXT");
    return file.bytes();
  };
  const auto withTail = [](std::string bytes, const std::string& tail) { return bytes + tail; };
  // Topic 1 shows records 2 and 3; the file ends 7 bytes into record 3.
  std::string partial = Topics(1, 1, {1});
  // Overwrites the entry's two words with F = 2 and L = 3, two text lines. The length argument is
  // needed because the bytes contain zeros, at which a plain literal would end.
  partial.replace(56 + 20, 4, std::string("\x02\x00\x03\x00", 4));
  // Whatever a number in the file says, records that are not there show as blanks. With L = 32767,
  // PgDn moves on past the single text record and the window goes blank. With N = 32767, list rows
  // 4 to 6 show the three text records as titles, and topic 3 still has its own text. One byte 2
  // counts as N = 2, so Down gets to topic 2 with nothing to show, while an empty file stays on
  // topic 1.
  const Case cases[] = {
      // The list shows entry N + 1 too, whatever that record holds.
      {"FPastTheFile", entryWith(500, 10), "", {"ODD", "REAL TEXT"}, {}, 1},
      {"LPastTheFile", entryWith(2, 32767), "PgDn PgDn", {"ODD", "REAL TEXT"}, {}, 1},
      {"LPastTheFileFirstPage", entryWith(2, 32767), "", {"ODD", "REAL TEXT"}, {"REAL TEXT"}, 1},
      // Record 0 holds N, not text, and is not among the loaded records.
      {"FZero", entryWith(0, 2), "", {"ODD", "REAL TEXT"}, {}, 1},
      {"FNegative", entryWith(-32768, 32767), "", {"ODD", "REAL TEXT"}, {}, 1},
      {"LNegative", entryWith(2, -5), "PgDn", {"ODD", "REAL TEXT"}, {}, 1},
      {"NNegative", Topics(-5, 3), "Down End", {}, {}, 0},
      {"NZero", Topics(0, 3), "Down", {"TOPIC 1"}, {LineOf(1, 1)}, 1},
      {"NHugeEnd", Topics(32767, 3), "End", {}, {}, 32767},
      {"NHuge",
       Topics(32767, 3),
       "Down Down",
       {"TOPIC 1", "TOPIC 2", "TOPIC 3", LineOf(1, 1), LineOf(2, 1), LineOf(3, 1)},
       {LineOf(3, 1)},
       3},
      {"EmptyFile", "", "Down", {}, {}, 1},
      {"OneByte", "\x02", "Down Down", {}, {}, 2},
      {"ShorterThanARecord", std::string("\x04\x00TOPIC", 7), "Down", {}, {}, 2},
      // 3.5 records: the size rounds up to 4 records, of which 3.5 are there.
      {"HalfARecordMore",
       withTail(Topics(1, 1), std::string(28, 'x')),
       "",
       {"TOPIC 1", LineOf(1, 1)},
       {LineOf(1, 1)},
       1},
      {"APartialLastRecord",
       withTail(partial, "PARTIAL"),
       "",
       {"TOPIC 1", LineOf(1, 1)},
       {LineOf(1, 1), "PARTIAL"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HelpRun run = RunHelp(std::string(c.keys) + " Esc", {c.bytes});
    ASSERT_FALSE(run.ended);
    // Padded to the full 22 rows, so anything shown below the listed rows fails the case.
    std::vector<std::string> list(22), text(22);
    std::copy(c.listRows.begin(), c.listRows.end(), list.begin());
    std::copy(c.textRows.begin(), c.textRows.end(), text.begin());
    std::vector<std::string> shown;
    for (int r = 1; r <= 22; ++r) shown.push_back(ListRow(run.Last(), r));
    EXPECT_EQ(shown, list);
    EXPECT_EQ(TextRows(run.Last()), text);
    EXPECT_EQ(run.helpTopic, c.topicAfter);
    // Leaving must restore the screen for a damaged file just as for a good one.
    EXPECT_EQ(ScreenText(run.after), ScreenText(Desk()));
  }
}

TEST(ShowHelpTest, NegativeNWritesNoListRowsAndEndHighlightsNone) {
  // With N = -5 even entry N + 1 is -4, below the first, so no list row is written. End then
  // selects topic 0, which has no title, and the window title is left as its two blanks.
  const HelpRun run = RunHelp("End Esc", {Topics(-5, 3)});
  EXPECT_EQ(HighlightedRow(run.waits[0]), 0);
  EXPECT_EQ(TextRow(run.waits[0], 1), LineOf(1, 1)) << "entry 1 is still shown";
  EXPECT_EQ(WindowTitle(run.Last()), "  ");
}

TEST(ShowHelpTest, AHugeNPagesThroughBlankEntries) {
  // End puts topic 32767 on row 22, so the rows stand for topics 32746 to 32767, far beyond the
  // seven records of the file.
  const HelpRun run = RunHelp("End Esc", {Topics(32767, 3)});
  EXPECT_EQ(HighlightedRow(run.Last()), 22);
  // The rows are blank yet painted in the list's colours; a row that had not been written would
  // still have the frame's colour.
  for (int r = 1; r <= 22; ++r)
    EXPECT_EQ(run.Last().At(r + 1, 2).attr, r == 22 ? kInverse : kPlain);
}

TEST(ShowHelpTest, AMissingFileBeepsAndNothingElse) {
  // The script is empty, so any wait for input would end the run with ScriptEnded and set ended.
  const HelpRun run = RunHelp("", {std::nullopt, 7});
  EXPECT_FALSE(run.ended) << "no input is waited for";
  EXPECT_TRUE(run.waits.empty());
  EXPECT_EQ(run.events, std::vector<std::string>{"beep"});
  const Screen desk = Desk();
  EXPECT_EQ(ScreenText(run.after), ScreenText(desk));
  EXPECT_EQ(ScreenAttrs(run.after), ScreenAttrs(desk));
  EXPECT_EQ(run.after.cursor, desk.cursor);
  EXPECT_EQ(run.helpTopic, 7);
}

TEST(ShowHelpTest, AFolderInThePlaceOfTheFileBeeps) {
  TempDir dir;
  // The name exists, so a check for existence alone would pass; it has to count as a missing file
  // all the same.
  std::filesystem::create_directories(dir / "HELP.DAT");
  SuiteContext ctx;
  ctx.helpFile = dir / "HELP";
  DataFiles files;
  testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript(""));
  Program& p = run.p;
  // Not guarded by a try: with an empty script, a wait for input would throw out of the test and
  // fail it.
  ShowHelp(p.io, p.colours(), p.help());
  EXPECT_EQ(EventNames(run.backend), std::vector<std::string>{"beep"});
}

TEST(ShowHelpTest, TheMemoryCheck) {
  // 7 records and 30 bytes: the size rounds to 8 records, 448 bytes, besides the
  // program's reserve of 32760.
  const std::string file = Topics(3, 3) + std::string(30, ' ');
  ASSERT_EQ(file.size(), 7u * 56 + 30);
  const std::int64_t enough = 32760 + 448;
  {
    SCOPED_TRACE("one byte short");
    // Both runs use the same keys. Here the Down merely answers the message and the topic stays 2;
    // with enough memory it moves the list to topic 3.
    const HelpRun run = RunHelp("Down Esc", {file, 2, enough - 1});
    ASSERT_FALSE(run.ended);
    ASSERT_EQ(run.waits.size(), 1u) << "the message waits for one key";
    EXPECT_NE(Text(run.waits[0], 23, 1, 80).find(" NOT ENOUGH MEMORY TO LOAD ON-LINE HELP! "),
              std::string::npos);
    EXPECT_EQ(run.events, std::vector<std::string>{"error-beep"});
    EXPECT_EQ(ScreenText(run.after), ScreenText(Desk()));
    EXPECT_EQ(ScreenAttrs(run.after), ScreenAttrs(Desk()));
    EXPECT_EQ(run.after.cursor, Desk().cursor);
    EXPECT_EQ(run.helpTopic, 2);
  }
  {
    SCOPED_TRACE("just enough");
    const HelpRun run = RunHelp("Down Esc", {file, 2, enough});
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.helpTopic, 3);
  }
}

// --- The mouse ----------------------------------------------------------------------

TEST(ShowHelpTest, TheMouse) {
  const std::string file = Topics(5, 5, {1, 29, 1, 1, 1});
  // Each move is one step, however far the pointer went; the pointer is then put back
  // on the highlighted row, column 3, and stays within rows 2 to 23, columns 2 to 20.
  const HelpRun run = RunHelp(
      "Mouse 20 3 Mouse 23 70 Click-Left Click-Middle Click-Left Mouse 2 3 Mouse 9 3 Click-Right",
      {file});
  ASSERT_FALSE(run.ended);
  ASSERT_EQ(run.waits.size(), 8u);
  // The highlighted row at each of the eight waits; the pointer must be one screen row lower each
  // time, since list row 1 is screen row 2.
  const int rows[] = {1, 2, 3, 3, 3, 3, 2, 3};
  for (std::size_t w = 0; w < run.waits.size(); ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(HighlightedRow(run.waits[w]), rows[w]);
    EXPECT_EQ(run.pointers[w].row, rows[w] + 1);
    EXPECT_EQ(run.pointers[w].col, 3);
    EXPECT_FALSE(run.pointers[w].shown);
  }
  EXPECT_EQ(TextRows(run.waits[1]), Lines(2, 1, 22));
  EXPECT_EQ(run.helpTopic, 3);
  // The position and show count come back as saved, and the limits as RunHelp set them, so a
  // caller's own confinement survives the help.
  EXPECT_EQ(run.mouseAfter.row, run.mouseBefore.row);
  EXPECT_EQ(run.mouseAfter.col, run.mouseBefore.col);
  EXPECT_EQ(run.mouseAfter.showCount, run.mouseBefore.showCount);
  EXPECT_EQ(run.mouseAfter.row1, 4);
  EXPECT_EQ(run.mouseAfter.col2, 70);
}

TEST(ShowHelpTest, TheMouseButtonsPageTheText) {
  // Left acts as PgDn and middle as PgUp: the top of topic 2 goes 1, 22, 29 and back to 8, as with
  // the keys.
  const HelpRun run =
      RunHelp("Down Click-Left Click-Left Click-Middle Esc", {Topics(2, 2, {1, 29})});
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(TextRows(run.waits[2]), Lines(2, 22, 29));
  EXPECT_EQ(TextRows(run.waits[3]), Lines(2, 29, 29));
  EXPECT_EQ(TextRows(run.waits[4]), Lines(2, 8, 29));
}

// A step the list cannot take still brings the pointer back, so the keys that follow
// are not taken for more steps.
TEST(ShowHelpTest, APointerPastTheLastTopicDoesNotHoldTheKeyboard) {
  // End is on topic 3, the last, when the pointer moves down. If the pointer were left there, each
  // later wait could read as another step; instead Up gives topic 2 and Home topic 1.
  const HelpRun run = RunHelp("End Mouse 20 3 Up Home Esc", {Topics(3, 3)});
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(HighlightedRow(run.waits[3]), 2) << "Up after the move";
  EXPECT_EQ(run.helpTopic, 1);
}

// A real terminal's pointer: the highlight goes to the topic under it; past the last
// topic there is nothing to go to.
TEST(ShowHelpTest, ARealPointerHighlightsTheTopicUnderIt) {
  struct Case {
    const char* keys;
    int topic;
  };
  // Screen row r is list row r - 1, so row 5 selects topic 4 and row 3 topic 2, whatever the
  // distance moved. Row 20 would be topic 19 of five and leaves topic 1. In the last case row 4
  // selects topic 3 and Down then gives 4; a pointer that kept pulling would bring it back to 3.
  const Case cases[] = {
      {"Mouse 5 3 Esc", 4},
      {"Mouse 5 3 Mouse 3 10 Esc", 2},
      {"Mouse 20 3 Esc", 1},
      {"Mouse 4 3 Down Esc", 4},  // a resting pointer leaves the keyboard alone
  };
  for (const Case& c : cases) {
    HelpCall call{Topics(5, 5)};
    call.pointerFollowsHand = true;
    const HelpRun run = RunHelp(c.keys, call);
    ASSERT_FALSE(run.ended) << c.keys;
    EXPECT_EQ(run.helpTopic, c.topic) << c.keys;
  }
}

// --- The callers --------------------------------------------------------------------

// A program on the headless backend with a help file of 30 topics.
struct Caller : testing::TestProgram<WaitRecorder> {
  // The base builds the program and its context first; the help file's name can be set afterwards
  // because the help is opened later, by the script.
  explicit Caller(const std::string& script) : TestProgram(script) {
    dir.Write("HELP.DAT", Topics(30, 30));
    ctx.helpFile = dir / "HELP";
    io.MouseReset();
    p.menuText = MainMenuText();
  }
  // Runs f and tells whether it returned by itself. False means that the script ran out inside it,
  // so a caller that still waits fails the test instead of throwing through it.
  template <typename F>
  bool Until(F f) {
    try {
      f();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // The wait before F1 and the first wait after the help met the same screen.
  void ExpectSameBeforeAndAfter(std::size_t beforeF1, std::size_t afterHelp) const {
    // Checked before any indexing, so a script that ended early is reported and not read past the
    // end.
    ASSERT_GT(backend.waits.size(), afterHelp);
    const Screen& before = backend.waits[beforeF1];
    const Screen& inHelp = backend.waits[beforeF1 + 1];
    const Screen& after = backend.waits[afterHelp];
    // Without this, a caller that ignored F1 would pass, as its screen would not have changed at
    // all.
    EXPECT_EQ(ListRow(inHelp, 1), "TOPIC 1") << "the help was shown";
    EXPECT_EQ(ScreenText(after), ScreenText(before));
    EXPECT_EQ(ScreenAttrs(after), ScreenAttrs(before));
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.blink, before.blink);
  }

  TempDir dir;
};

TEST(ShowHelpCallersTest, TheMainMenuBar) {
  // Right is wait 0 and F1 wait 1; Down, Down and Esc go to the help at waits 2 to 4, so wait 5 is
  // the menu again. The two Enters then open column 2's list and take its first entry, which shows
  // that the menu kept its place.
  Caller run("Right F1 Down Down Esc Enter Enter");
  ASSERT_TRUE(run.Until([&] { MainMenu(run.p); }));
  run.ExpectSameBeforeAndAfter(1, 5);
  EXPECT_EQ(run.p.mainChoice, 2);
  EXPECT_EQ(run.p.subChoice, 1);
  EXPECT_EQ(run.ctx.helpTopic, 3);
}

TEST(ShowHelpCallersTest, TheMainMenuList) {
  // Here the list is already open with its second entry chosen when F1 comes at wait 2. The help
  // takes waits 3 and 4, and the last Enter has to take that same second entry.
  Caller run("Enter Down F1 Down Esc Enter");
  ASSERT_TRUE(run.Until([&] { MainMenu(run.p); }));
  run.ExpectSameBeforeAndAfter(2, 5);
  EXPECT_EQ(run.p.mainChoice, 1);
  EXPECT_EQ(run.p.subChoice, 2);
  EXPECT_EQ(run.ctx.helpTopic, 2);
}

TEST(ShowHelpCallersTest, ThePopupMenuWithAMouse) {
  Caller run("Down F1 Mouse 5 3 Click-Right Enter");
  std::vector<std::string> items = {"Order", "Age", "Name", "Number"};
  int choice = 1;
  ASSERT_TRUE(run.Until([&] {
    PopupMenu(run.p.io, run.p.colours(), run.p.help(), {8, 30}, items, choice, 3);
  }));
  // The help's waits are the two in the middle: F1 opens it, the move, the right button.
  ASSERT_EQ(run.backend.waits.size(), 5u);
  const Screen& before = run.backend.waits[1];
  const Screen& after = run.backend.waits[4];
  EXPECT_EQ(ScreenText(after), ScreenText(before));
  EXPECT_EQ(ScreenAttrs(after), ScreenAttrs(before));
  // The help moves the pointer onto its own list, so the popup must find it where it had it;
  // otherwise the menu could take the difference for a move.
  EXPECT_EQ(run.backend.pointers[4].row, run.backend.pointers[1].row);
  EXPECT_EQ(run.backend.pointers[4].col, run.backend.pointers[1].col);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(run.ctx.helpTopic, 2);
}

TEST(ShowHelpCallersTest, TheLineEditor) {
  // The quoted text is one key a character, so F1 is the fourth key, wait 3, and the "c" meets
  // wait 5. Left puts the cursor on the b, and the c typed after the help replaces it.
  Caller run("\"ab\" Left F1 Esc \"c\" Enter");
  FillScreen(run.io.screen(), 0x17);
  run.io.screen().cursor.row = 5;
  run.io.screen().cursor.col = 3;
  std::string answer;
  ASSERT_TRUE(run.Until(
      [&] { InputLine(run.p.io, run.p.colours(), run.p.help(), "Name: ", "    ", answer); }));
  run.ExpectSameBeforeAndAfter(3, 5);
  EXPECT_EQ(answer, "ac") << "typing goes on at the cursor";
}

// --- The generated help file --------------------------------------------------------

TEST(HelpTopicsTest, EveryTopicFitsTheWindow) {
  const std::vector<HelpTopic> topics = HelpTopics();
  ASSERT_GE(topics.size(), 20u);
  std::vector<std::string> titles;
  for (const HelpTopic& topic : topics) {
    SCOPED_TRACE(topic.title);
    EXPECT_FALSE(topic.title.empty());
    EXPECT_LE(topic.title.size(), kHelpTitleWidth);
    titles.push_back(topic.title);
    ASSERT_FALSE(topic.lines.empty());
    EXPECT_FALSE(topic.lines.front().empty()) << "the first line shows what the topic is";
    for (const std::string& line : topic.lines) {
      EXPECT_LE(line.size(), kHelpLineWidth) << line;
      // Printable ASCII takes one byte a column, so the size checks above are also checks of the
      // width on the screen.
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
        return c >= ' ' && c <= '~';
      })) << line;
    }
  }
  // Sorting brings equal titles next to each other, where adjacent_find sees them. Two topics with
  // one title could not be told apart in the list.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(std::adjacent_find(titles.begin(), titles.end()), titles.end()) << "titles repeat";
}

// Renaming a menu entry without its help leaves the operator looking for a name the
// help does not know.
TEST(HelpTopicsTest, EveryMenuEntryIsExplained) {
  std::string all;
  for (const HelpTopic& topic : HelpTopics()) {
    for (const std::string& line : topic.lines) all += " " + line;
  }
  // Wrapped lines join with blanks of margin and indentation between their words.
  std::string text;
  for (char c : all) {
    // Runs of blanks become one, so an entry name that was wrapped over two help lines is still
    // found as one piece.
    if (c == ' ' && !text.empty() && text.back() == ' ') continue;
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const MenuText menu = MainMenuText();
  for (int column = 1; column < kMenuColumns + 1; ++column) {
    // Both bounds are included, and unused places in the menu are skipped as empty.
    for (int row = 0; row <= kMenuRows; ++row) {
      std::string entry = menu[column][row];
      if (entry.empty()) continue;
      // Both sides are put in upper case, so the help may write a name in its own style. The cast
      // is needed because toupper is undefined for negative char values.
      for (char& c : entry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_NE(text.find(entry), std::string::npos) << menu[column][row];
    }
  }
}

TEST(HelpTopicsTest, Wrapping) {
  struct Case {
    const char* name;
    std::string paragraph;
    std::vector<std::string> lines;
  };
  const std::string word55(55, 'w');
  // A line is one blank of margin and up to 55 characters. "one two ... ten eleven" is exactly 55,
  // so just "twelve" goes on. After "F10" and its two blanks the description starts at the sixth
  // character, and the next line is indented to it: margin plus five. A paragraph's own
  // indentation is repeated on each line, and a word of 58 letters is cut after 55.
  const Case cases[] = {
      {"Empty", "", {""}},
      {"AMarginBeforeTheText", "Short.", {" Short."}},
      {"ExactlyTheWidth", std::string(55, 'a'), {" " + std::string(55, 'a')}},
      {"AtTheLastBlank",
       "one two three four five six seven eight nine ten eleven twelve",
       {" one two three four five six seven eight nine ten eleven", " twelve"}},
      {"HangingUnderTheDescription",
       "F10  tag mode on or off: while it is on, every move tags or untags",
       {" F10  tag mode on or off: while it is on, every move", "      tags or untags"}},
      {"IndentedParagraph",
       "  indented text that goes on long enough to need a second line here",
       {"   indented text that goes on long enough to need a", "   second line here"}},
      {"AWordLongerThanTheWindow", word55 + "xyz", {" " + word55, " xyz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapHelpParagraph(c.paragraph), c.lines);
  }
}

// Every line of every topic can be read in the viewer: each topic chosen with Down in
// turn and paged through with PgDn shows its lines in order, under its own title.
TEST(HelpTopicsTest, TheGeneratedFileShowsEveryTopicInTheViewer) {
  const std::vector<HelpTopic> topics = HelpTopics();
  const std::string bytes = HelpTopicFile();
  // Holds if the file is made of whole 56-byte records, the size the viewer reads.
  ASSERT_EQ(bytes.size() % 56, 0u);

  struct Expected {
    std::size_t topic;
    std::size_t firstLine;  // from 0
  };
  // Filled in step with the script: one entry for each wait, saying which topic and which first
  // line must be in view before the next key.
  std::vector<Expected> expected;
  std::string script;
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const int lines = static_cast<int>(topics[t].lines.size());
    int first = 1;
    for (;;) {
      expected.push_back({t, static_cast<std::size_t>(first - 1)});
      // The viewer's own paging rule: on 21 lines, but not past the last line. A topic of 30 lines
      // has its top at 1, 22 and 30, so it takes two PgDn and three waits.
      const int next = std::max(std::min(first + 21, lines), 1);  // L - 1 = lines
      // Once the top would stay where it is, a further PgDn shows nothing new, and the script goes
      // on to the next topic.
      if (next == first) break;
      script += "PgDn ";
      first = next;
    }
    // Down moves to the next topic at its first line; after the last topic Esc leaves, so the
    // script ends exactly with the help.
    script += t + 1 < topics.size() ? "Down " : "Esc";
  }
  const HelpRun run = RunHelp(script, {bytes});
  ASSERT_FALSE(run.ended);
  // One wait for each predicted page. Were the counts different, the comparison below would pair
  // screens with the wrong topics.
  ASSERT_EQ(run.waits.size(), expected.size());
  std::vector<std::vector<bool>> seen;
  for (const HelpTopic& topic : topics) seen.emplace_back(topic.lines.size(), false);
  for (std::size_t w = 0; w < run.waits.size(); ++w) {
    const HelpTopic& topic = topics[expected[w].topic];
    SCOPED_TRACE(topic.title);
    const Screen& s = run.waits[w];
    EXPECT_EQ(WindowTitle(s), " " + topic.title + " ");
    for (int r = 1; r <= 22; ++r) {
      // Runs past the topic's end on its last pages; those rows must be blank, so no line of the
      // next topic shows through.
      const std::size_t line = expected[w].firstLine + static_cast<std::size_t>(r - 1);
      if (line < topic.lines.size()) {
        // The row was read with its trailing blanks cut, so the expected line has to be cut the
        // same way.
        EXPECT_EQ(TextRow(s, r), Trimmed(topic.lines[line])) << "row " << r;
        seen[expected[w].topic][line] = true;
      } else {
        EXPECT_EQ(TextRow(s, r), "") << "row " << r;
      }
    }
  }
  // The row checks prove that each page is right; this proves that the pages together leave out no
  // line.
  for (std::size_t t = 0; t < topics.size(); ++t)
    EXPECT_TRUE(std::all_of(seen[t].begin(), seen[t].end(), [](bool b) { return b; }))
        << topics[t].title;
  EXPECT_EQ(run.helpTopic, static_cast<int>(topics.size()));
}

}  // namespace
}  // namespace vevuz1
