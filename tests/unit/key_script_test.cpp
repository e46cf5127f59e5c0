/*
 * Parses key scripts, the text that stands for typed keys, mouse actions, snapshots and waits, and
 * checks the tokens or the error that comes out. ParseKeyScript returns tokens in script order,
 * each with a kind that says which of its other fields matter. On a fault it throws KeyScriptError
 * with a message that starts with the line number. The tests go from single keys through strings
 * and layout to faults, and end with random scripts that must give either valid tokens or such an
 * error.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace vevuz1 {
namespace {

using Kind = ScriptToken::Kind;

// For scripts that must give exactly one token. EXPECT does not stop the test, so an empty result
// returns a default token instead of calling front() on an empty vector.
ScriptToken Only(std::string_view script) {
  std::vector<ScriptToken> tokens = ParseKeyScript(script);
  EXPECT_EQ(tokens.size(), 1u) << script;
  return tokens.empty() ? ScriptToken{} : tokens.front();
}

// A script that parses gives a text equal to no expected message, so a fault that goes unnoticed
// shows up as a readable mismatch. An exception of another type passes through and fails the test.
std::string ErrorOf(std::string_view script) {
  try {
    ParseKeyScript(script);
  } catch (const KeyScriptError& e) {
    return e.what();
  }
  return "(no error)";
}

// Names match in either case, as enter, alt-m and PGDN show. Ctrl with a letter gives the letter's
// place in the alphabet, so Ctrl-M is 13, the same as Enter. Alt with a letter gives ascii 0 and a
// scan code that follows the keyboard, not the alphabet: A is 30 and Z is 44.
TEST(KeyScriptKeys, NamedKeysGiveTheirCodes) {
  struct Case {
    const char* token;
    int ascii;
    int scan;
  };
  const Case cases[] = {
      {"Enter", 13, 0},      {"Esc", 27, 0},       {"Tab", 9, 0},       {"Shift-Tab", 0, 15},
      {"Backspace", 8, 0},   {"Space", 32, 0},     {"Up", 0, 72},       {"Down", 0, 80},
      {"Left", 0, 75},       {"Right", 0, 77},     {"Home", 0, 71},     {"End", 0, 79},
      {"PgUp", 0, 73},       {"PgDn", 0, 81},      {"Ins", 0, 82},      {"Del", 0, 83},
      {"Ctrl-Home", 0, 119}, {"Ctrl-End", 0, 117}, {"Center", 0, 76},   {"F1", 0, 59},
      {"F5", 0, 63},         {"F10", 0, 68},       {"Alt-F10", 0, 113}, {"Alt-A", 0, 30},
      {"Alt-M", 0, 50},      {"Alt-Z", 0, 44},     {"Ctrl-A", 1, 0},    {"Ctrl-M", 13, 0},
      {"Ctrl-Z", 26, 0},     {"enter", 13, 0},     {"alt-m", 0, 50},    {"PGDN", 0, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const ScriptToken token = Only(c.token);
    EXPECT_EQ(token.kind, Kind::kKey);
    EXPECT_EQ(token.ascii, c.ascii);
    EXPECT_EQ(token.scan, c.scan);
  }
}

TEST(KeyScriptKeys, PointerTokens) {
  const std::vector<ScriptToken> tokens =
      ParseKeyScript("Click-Left Click-Middle Click-Right Mouse 25 80");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].kind, Kind::kClick);
  EXPECT_EQ(tokens[0].button, MouseButton::kLeft);
  EXPECT_EQ(tokens[1].button, MouseButton::kMiddle);
  EXPECT_EQ(tokens[2].button, MouseButton::kRight);
  EXPECT_EQ(tokens[3].kind, Kind::kMouse);
  // The row comes first and the column second. 25 80 is the last cell of the screen, so this also
  // checks the upper bounds.
  EXPECT_EQ(tokens[3].row, 25);
  EXPECT_EQ(tokens[3].col, 80);
}

// Polls makes no token of its own: it takes the key after it and returns one kPolls token holding
// both the count and the key's codes. That is why this script has six tokens. A count of 0 is
// allowed, and a string of one character serves as a key.
TEST(KeyScriptKeys, SnapIdleAndPollsTakeTheirArguments) {
  const std::vector<ScriptToken> tokens =
      ParseKeyScript("Snap menu-1_a.b Idle 0 Idle 12 Polls 3 Esc Polls 0 Alt-X Polls 2 \"y\"");
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0].kind, Kind::kSnap);
  EXPECT_EQ(tokens[0].text, "menu-1_a.b");
  EXPECT_EQ(tokens[1].kind, Kind::kIdle);
  EXPECT_EQ(tokens[1].count, 0);
  EXPECT_EQ(tokens[2].count, 12);
  EXPECT_EQ(tokens[3].kind, Kind::kPolls);
  EXPECT_EQ(tokens[3].count, 3);
  EXPECT_EQ(tokens[3].ascii, 27);
  EXPECT_EQ(tokens[4].count, 0);
  EXPECT_EQ(tokens[4].scan, 45);
  EXPECT_EQ(tokens[5].ascii, 'y');
}

TEST(KeyScriptText, StringsTypeTheirCharacters) {
  struct Case {
    const char* script;
    std::string typed;
  };
  // Strings are typed in code page 437, one byte for each character, so the two UTF-8 bytes of é
  // become 0x82. An empty string still gives a text token, with nothing in it.
  const Case cases[] = {
      {R"("Smith, J.")", "Smith, J."},
      {R"("say \"hi\"")", "say \"hi\""},
      {R"("C:\\LEAGUE\\")", "C:\\LEAGUE\\"},
      {R"("# not a comment")", "# not a comment"},
      {R"("")", ""},
      {"\"a\tb\"", "a\tb"},
      // UTF-8 characters with a code page 437 glyph type as that code.
      {"\"Jos\xC3\xA9\"", "Jos\x82"},  // é
      {"\"\xE2\x96\x91\"", "\xB0"},    // ░
      {"\"\xE2\x98\xBA\"", "\x01"},    // ☺
      {"\"\xC2\xA0\"", "\xFF"},        // no-break space
      // A byte that starts no UTF-8 character is typed as it stands.
      {"\"\xB0\xC4\"", "\xB0\xC4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptToken token = Only(c.script);
    EXPECT_EQ(token.kind, Kind::kText);
    EXPECT_EQ(token.text, c.typed);
  }
}

TEST(KeyScriptText, CommentsAndLayout) {
  const std::vector<ScriptToken> tokens =
      ParseKeyScript("# a whole line\r\nEnter # Esc Tab\n\n  \"a\"\"b\"\tF1#F2\n");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].ascii, 13);
  EXPECT_EQ(tokens[0].line, 2);
  EXPECT_EQ(tokens[1].text, "a");
  EXPECT_EQ(tokens[2].text, "b");
  EXPECT_EQ(tokens[3].scan, 59);
  EXPECT_EQ(tokens[3].line, 4);
  EXPECT_TRUE(ParseKeyScript("").empty());
  EXPECT_TRUE(ParseKeyScript("  # nothing\n\n").empty());
}

// Only the kind of a token counts. In the first script Mouse is typed text and Click-Left is the
// name of a snapshot, so neither asks for a mouse.
TEST(KeyScriptText, MouseUseIsFlagged) {
  EXPECT_FALSE(ScriptUsesMouse(ParseKeyScript("Enter \"Mouse\" Snap Click-Left Idle 3")));
  EXPECT_TRUE(ScriptUsesMouse(ParseKeyScript("Enter Mouse 1 1")));
  EXPECT_TRUE(ScriptUsesMouse(ParseKeyScript("Click-Middle")));
}

// Messages are compared whole, line number included. A string must close on the line where it
// starts, and an escaped quote does not close it. Numbers are plain digits: a sign is refused,
// even +, and so is a value too large to hold. A comment does not stand in for a missing argument,
// and a word that runs into a quote is one unknown token.
TEST(KeyScriptErrors, EachFaultIsNamedWithItsLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"Enter\nEntr", "line 2: unknown token 'Entr'"},
      {"F11", "line 1: unknown token 'F11'"},
      {"Alt-1", "line 1: unknown token 'Alt-1'"},
      {"Ctrl-", "line 1: unknown token 'Ctrl-'"},
      {"Enter\"x\"", "line 1: unknown token 'Enter\"x\"'"},
      {"Idle x", "line 1: bad number 'x' after Idle"},
      {"Idle -1", "line 1: bad number '-1' after Idle"},
      {"Idle +1", "line 1: bad number '+1' after Idle"},
      {"Idle 99999999999", "line 1: bad number '99999999999' after Idle"},
      {"Idle \"3\"", "line 1: bad number (a string) after Idle"},
      {"Enter\nIdle # none", "line 2: missing number after Idle"},
      {"\"abc", "line 1: unterminated string"},
      {"Tab\n\"abc\ndef\"", "line 2: unterminated string"},
      {"\"abc\\\"", "line 1: unterminated string"},
      {R"("a\qb")", "line 1: unknown escape '\\q' in a string (write \\\\ for a backslash)"},
      {"\"\xE2\x98\x83\"", "line 1: '\xE2\x98\x83' in a text has no character in code page 437"},
      {"Mouse 5", "line 1: Mouse needs a row and a column, as in 'Mouse 5 10'"},
      {"Mouse x 5", "line 1: Mouse needs a row and a column, as in 'Mouse 5 10'"},
      {"Mouse 5 Enter", "line 1: Mouse needs a row and a column, as in 'Mouse 5 10'"},
      {"Mouse 0 5", "line 1: Mouse 0 5 is off the screen (rows 1 to 25, columns 1 to 80)"},
      {"Mouse 5 81", "line 1: Mouse 5 81 is off the screen (rows 1 to 25, columns 1 to 80)"},
      {"Polls 3", "line 1: Polls needs a count and a key, as in 'Polls 3 Esc'"},
      {"Polls Esc", "line 1: Polls needs a count and a key, as in 'Polls 3 Esc'"},
      {"Polls 3 Snap", "line 1: Polls needs a count and a key, as in 'Polls 3 Esc'"},
      {"Polls 3 Click-Left", "line 1: Polls needs a count and a key, as in 'Polls 3 Esc'"},
      {"Polls 3 \"ab\"", "line 1: Polls needs a count and a key, as in 'Polls 3 Esc'"},
      {"Snap", "line 1: Snap needs a name"},
      {"Snap \"menu\"", "line 1: Snap needs a name"},
      {"Snap ../menu",
       "line 1: bad snapshot name '../menu': use letters, digits, '-', '_' and '.' (not first, no "
       "\"..\")"},
      {"Snap a/b",
       "line 1: bad snapshot name 'a/b': use letters, digits, '-', '_' and '.' (not first, no "
       "\"..\")"},
      {"Snap a..b",
       "line 1: bad snapshot name 'a..b': use letters, digits, '-', '_' and '.' (not first, no "
       "\"..\")"},
      {"Snap .",
       "line 1: bad snapshot name '.': use letters, digits, '-', '_' and '.' (not first, no "
       "\"..\")"},
      {"Snap .hidden",
       "line 1: bad snapshot name '.hidden': use letters, digits, '-', '_' and '.' (not first, no "
       "\"..\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(ErrorOf(c.script), c.message);
  }
  // The length is given because the script holds a zero byte, at which a plain literal would end:
  // four characters for Tab and the space, then five for the quoted text.
  EXPECT_EQ(ErrorOf(std::string("Tab \"a\0b\"", 9)),
            "line 1: a text cannot type the character code 0");
}

TEST(KeyScriptErrors, ArbitraryBytesGiveTokensOrAnError) {
  // Pieces of real tokens mixed with stray bytes, so the parser gets past the first word.
  const std::string_view pieces[] = {
      "Enter", " ", "\n", "\"",   "\\",    "#",    "Mouse", "Polls", "Idle",
      "Snap",  "3", "99", "Alt-", "Ctrl-", "\xC3", "\xA9",  "\xE2",  std::string_view("\0", 1),
      "-",     "/", "..", "\t"};
  // The generator's output is fixed by the C++ standard, and the code takes remainders instead of
  // using a distribution, so the same scripts are tried with every library.
  std::mt19937 random(1990);
  for (int round = 0; round < 3000; ++round) {
    std::string script;
    // From 0 to 11 pieces, so the empty script is tried as well.
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      // About one piece in four is a single random byte, and the rest come from the list above.
      if (random() % 4 == 0)
        script.push_back(static_cast<char>(random() % 256));
      else
        script += pieces[random() % std::size(pieces)];
    }
    try {
      // What the parser accepts must already be usable: snapshot names fit for files and mouse
      // positions on the screen, with no further check by the caller.
      for (const ScriptToken& token : ParseKeyScript(script)) {
        if (token.kind == Kind::kSnap) {
          EXPECT_TRUE(IsSnapshotName(token.text)) << script;
        }
        if (token.kind == Kind::kMouse) {
          EXPECT_TRUE(Screen::InRange(token.row, token.col)) << script;
        }
      }
    } catch (const KeyScriptError& e) {
      // With a start position of 0, rfind gives 0 only if the message begins with "line ", so each
      // error has to name its line.
      EXPECT_EQ(std::string(e.what()).rfind("line ", 0), 0u) << e.what();
    }
  }
}

TEST(KeyScriptErrors, SnapshotNames) {
  // Dots are fine inside a name, but not as its first character or two in a row.
  EXPECT_TRUE(IsSnapshotName("Report-3_final.v2"));
  EXPECT_FALSE(IsSnapshotName(""));
  EXPECT_FALSE(IsSnapshotName(".."));
  EXPECT_FALSE(IsSnapshotName("/tmp/x"));
  EXPECT_FALSE(IsSnapshotName("a b"));
  EXPECT_FALSE(IsSnapshotName("a\\b"));
  // Letters means ASCII letters, so the two bytes of é are refused.
  EXPECT_FALSE(IsSnapshotName("caf\xC3\xA9"));
  // Every file of the snapshot, and its temporary, must fit a 255-byte file name.
  EXPECT_TRUE(IsSnapshotName(std::string(245, 'a')));
  // 245 leaves ten bytes of the 255 for what is added to the name, and one character more would
  // not fit.
  EXPECT_FALSE(IsSnapshotName(std::string(246, 'a')));
}

}  // namespace
}  // namespace vevuz1
