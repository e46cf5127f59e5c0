/*
 * Turns the text of a key script into a list of tokens in two passes. Split cuts the text into
 * words and quoted texts, each with its line number; ParseKeyScript then gives each one its
 * meaning and draws further lexemes for words that take arguments. Quoted texts become code page
 * 437 in the first pass, so a bad character near the end is reported before an unknown word near
 * the start. Every error goes through Fail, which throws, so a caller gets the whole list or
 * nothing.
 */
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace vevuz1 {
namespace {

// One word or quoted text of the script, before it is given a meaning.
struct Lexeme {
  std::string text;  // a word as written; a quoted text already in code page 437
  bool quoted = false;
  int line = 0;
};

struct NamedKey {
  std::string_view name;  // lower case: names are matched without regard to case
  int ascii;
  int scan;
};

// Each row sets either ascii or scan and leaves the other 0. F2 to F9 count up from scan::kF1, so
// F5 is kF1 + 4; this relies on those scan codes being consecutive.
constexpr NamedKey kNamedKeys[] = {
    {"enter", ch::kEnter, 0},
    {"esc", ch::kEsc, 0},
    {"tab", ch::kTab, 0},
    {"shift-tab", 0, scan::kShiftTab},
    {"backspace", ch::kBackspace, 0},
    {"space", ch::kSpace, 0},
    {"up", 0, scan::kUp},
    {"down", 0, scan::kDown},
    {"left", 0, scan::kLeft},
    {"right", 0, scan::kRight},
    {"home", 0, scan::kHome},
    {"end", 0, scan::kEnd},
    {"pgup", 0, scan::kPgUp},
    {"pgdn", 0, scan::kPgDn},
    {"ins", 0, scan::kIns},
    {"del", 0, scan::kDel},
    {"ctrl-home", 0, scan::kCtrlHome},
    {"ctrl-end", 0, scan::kCtrlEnd},
    {"center", 0, scan::kCenter},
    {"f1", 0, scan::kF1},
    {"f2", 0, scan::kF1 + 1},
    {"f3", 0, scan::kF1 + 2},
    {"f4", 0, scan::kF1 + 3},
    {"f5", 0, scan::kF1 + 4},
    {"f6", 0, scan::kF1 + 5},
    {"f7", 0, scan::kF1 + 6},
    {"f8", 0, scan::kF1 + 7},
    {"f9", 0, scan::kF1 + 8},
    {"f10", 0, scan::kF10},
    {"alt-f10", 0, scan::kAltF10},
};

// Never returns, so callers may use a value right after checking it, without an else branch.
[[noreturn]] void Fail(int line, const std::string& message) {
  throw KeyScriptError("line " + std::to_string(line) + ": " + message);
}

std::string Lower(std::string_view word) {
  std::string out(word);
  // The inner cast matters: std::tolower is undefined for a negative char, which a byte above 127
  // can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The code page 437 character showing code point cp; ASCII stands for itself.
std::optional<std::uint8_t> Cp437For(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
  // Codes 0 and 32 both show a blank; a blank types as 32, handled above.
  for (int code = 1; code < 256; ++code)
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == cp)
      return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

// Decodes one well-formed UTF-8 sequence of two to four bytes at s[i]; its length, or 0.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 could only start an overlong form, and bytes above 0xF4 a value past 0x10FFFF.
  // Example: C3 A9 starts as 0x03, and the loop below makes it (0x03 << 6) | 0x29 = 0xE9.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop, which would otherwise read past the end of a text cut off inside a
  // character.
  if (i + length > s.size()) return 0;
  for (std::size_t k = i + 1; k < i + length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the minimum 0x800, and
  // F4 90 80 80 to 0x110000. Surrogates are not characters either.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// The characters of a quoted text as the keyboard types them. A byte that does not
// start a UTF-8 character is typed as it stands, so a script saved in code page 437
// still types what it shows.
std::string TypedText(std::string_view raw, int line) {
  std::string out;
  for (std::size_t i = 0; i < raw.size();) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    if (byte == 0) Fail(line, "a text cannot type the character code 0");
    char32_t cp = 0;
    // An ASCII byte is given length 0 on purpose, so it takes the same path as a byte that starts
    // no valid UTF-8 and is copied unchanged.
    const std::size_t length = byte < 0x80 ? 0 : DecodeUtf8(raw, i, cp);
    if (length == 0) {
      out.push_back(raw[i]);
      ++i;
      continue;
    }
    const std::optional<std::uint8_t> code = Cp437For(cp);
    if (!code) {
      Fail(line, "'" + std::string(raw.substr(i, length)) +
                     "' in a text has no character in code page 437");
    }
    out.push_back(static_cast<char>(*code));
    i += length;
  }
  return out;
}

std::vector<Lexeme> Split(std::string_view text) {
  std::vector<Lexeme> lexemes;
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Must come before the IsBlank test, which also accepts a newline but would not count the
    // line. A comment likewise stops in front of its newline and leaves it for this branch.
    if (c == '\n') {
      ++line, ++i;
    } else if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      // A text ends on its own line, so a missing quote is reported where it began
      // rather than swallowing the rest of the script.
      std::string raw;
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n') Fail(line, "unterminated string");
        if (text[i] == '"') break;
        if (text[i] == '\\') {
          if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) {
            const std::string what = i + 1 < text.size() && text[i + 1] != '\n'
                                         ? std::string("\\") + text[i + 1]
                                         : std::string("\\");
            Fail(line, "unknown escape '" + what + "' in a string (write \\\\ for a backslash)");
          }
          ++i;
        }
        raw.push_back(text[i]);
        ++i;
      }
      ++i;
      // Converted only after the escapes are resolved. An empty pair of quotes still yields a
      // lexeme, with empty text.
      lexemes.push_back({TypedText(raw, line), true, line});
    } else {
      // A quote does not end a word: ab"c" is one word. After a closing quote no blank is needed,
      // so "a"Enter gives a text and then a word.
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != '#') ++i;
      lexemes.push_back({std::string(text.substr(start, i - start)), false, line});
    }
  }
  return lexemes;
}

// A key named by a word: the table, Alt-letter or Ctrl-letter.
std::optional<ScriptToken> KeyNamed(const Lexeme& lexeme) {
  // A quoted "Esc" is three typed characters, not the Esc key.
  if (lexeme.quoted) return std::nullopt;
  const std::string name = Lower(lexeme.text);
  ScriptToken token;
  token.kind = ScriptToken::Kind::kKey;
  token.line = lexeme.line;
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) {
      token.ascii = key.ascii;
      token.scan = key.scan;
      return token;
    }
  }
  if (name.size() == 5 && name.starts_with("alt-") && name[4] >= 'a' && name[4] <= 'z') {
    token.scan = AltLetterScan(name[4]);
    return token;
  }
  if (name.size() == 6 && name.starts_with("ctrl-") && name[5] >= 'a' && name[5] <= 'z') {
    // Ctrl with a letter is its place in the alphabet: Ctrl-A gives 1, Ctrl-Z gives 26.
    token.ascii = name[5] - 'a' + 1;
    return token;
  }
  return std::nullopt;
}

// Accepts null, so the result of next() can be passed straight in at the end of the script.
std::optional<int> Number(const Lexeme* lexeme) {
  if (lexeme == nullptr || lexeme->quoted || lexeme->text.empty()) return std::nullopt;
  int value = 0;
  const char* first = lexeme->text.data();
  const char* last = first + lexeme->text.size();
  if (*first < '0' || *first > '9') return std::nullopt;  // no signs
  const auto [end, error] = std::from_chars(first, last, value);
  // Refuses trailing characters, as in 12x, and values too large for an int, which from_chars
  // reports as an error.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// "bad number 'x' after Idle", or "missing number after Idle" at the end of the script.
[[noreturn]] void FailNumber(int line, const Lexeme* found, std::string_view after) {
  if (found == nullptr) Fail(line, "missing number after " + std::string(after));
  Fail(line, "bad number " + (found->quoted ? std::string("(a string)") : "'" + found->text + "'") +
                 " after " + std::string(after));
}

}  // namespace

std::vector<ScriptToken> ParseKeyScript(std::string_view text) {
  const std::vector<Lexeme> lexemes = Split(text);
  std::vector<ScriptToken> tokens;
  std::size_t i = 0;
  // Takes the next lexeme whatever line it is on, so arguments may stand on a later line than
  // their word.
  const auto next = [&]() -> const Lexeme* { return i < lexemes.size() ? &lexemes[i++] : nullptr; };
  while (i < lexemes.size()) {
    const Lexeme& lexeme = lexemes[i++];
    ScriptToken token;
    token.line = lexeme.line;
    if (lexeme.quoted) {
      token.kind = ScriptToken::Kind::kText;
      token.text = lexeme.text;
      tokens.push_back(std::move(token));
      continue;
    }
    if (std::optional<ScriptToken> key = KeyNamed(lexeme)) {
      tokens.push_back(std::move(*key));
      continue;
    }
    const std::string word = Lower(lexeme.text);
    if (word == "click-left" || word == "click-middle" || word == "click-right") {
      token.kind = ScriptToken::Kind::kClick;
      token.button = word == "click-left"     ? MouseButton::kLeft
                     : word == "click-middle" ? MouseButton::kMiddle
                                              : MouseButton::kRight;
    } else if (word == "mouse") {
      const std::optional<int> row = Number(next());
      const std::optional<int> col = row ? Number(next()) : std::nullopt;
      if (!row || !col) Fail(token.line, "Mouse needs a row and a column, as in 'Mouse 5 10'");
      if (!Screen::InRange(*row, *col)) {
        Fail(token.line, "Mouse " + std::to_string(*row) + " " + std::to_string(*col) +
                             " is off the screen (rows 1 to 25, columns 1 to 80)");
      }
      token.kind = ScriptToken::Kind::kMouse;
      token.row = *row;
      token.col = *col;
    } else if (word == "snap") {
      // The name is kept as written; only the word Snap itself is matched without regard to case.
      const Lexeme* name = next();
      if (name == nullptr || name->quoted) Fail(token.line, "Snap needs a name");
      if (!IsSnapshotName(name->text)) {
        Fail(token.line, "bad snapshot name '" + name->text +
                             "': use letters, digits, '-', '_' and '.' (not first, no \"..\")");
      }
      token.kind = ScriptToken::Kind::kSnap;
      token.text = name->text;
    } else if (word == "idle") {
      // Kept as a pointer so that FailNumber can tell a missing count from a bad one. A count of 0
      // is accepted.
      const Lexeme* count = next();
      const std::optional<int> n = Number(count);
      if (!n) FailNumber(token.line, count, "Idle");
      token.kind = ScriptToken::Kind::kIdle;
      token.count = *n;
    } else if (word == "polls") {
      const Lexeme* count = next();
      const std::optional<int> n = Number(count);
      const Lexeme* keyLexeme = n ? next() : nullptr;
      std::optional<ScriptToken> key;
      if (keyLexeme != nullptr) {
        // The size is that of the converted text, so one accented letter of two UTF-8 bytes counts
        // as one character. An empty or longer text falls through to KeyNamed, which refuses
        // anything quoted.
        if (keyLexeme->quoted && keyLexeme->text.size() == 1) {
          key = ScriptToken{};
          // Without the cast, a code above 127 could become negative where char is signed.
          key->ascii = static_cast<unsigned char>(keyLexeme->text[0]);
        } else {
          key = KeyNamed(*keyLexeme);
        }
      }
      if (!key) Fail(token.line, "Polls needs a count and a key, as in 'Polls 3 Esc'");
      token.kind = ScriptToken::Kind::kPolls;
      // Only the codes are taken from the key; the token keeps the line of the word Polls, even
      // when the key stands on a later one.
      token.count = *n;
      token.ascii = key->ascii;
      token.scan = key->scan;
    } else {
      Fail(token.line, "unknown token '" + lexeme.text + "'");
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool ScriptUsesMouse(const std::vector<ScriptToken>& tokens) {
  for (const ScriptToken& token : tokens)
    if (token.kind == ScriptToken::Kind::kClick || token.kind == ScriptToken::Kind::kMouse)
      return true;
  return false;
}

bool IsSnapshotName(std::string_view name) {
  // Room for the longest suffix and the temporary suffix within a 255-byte file name.
  constexpr std::size_t kMaxName = 255 - std::string_view(".state.tmp").size();
  // The suffix has 10 characters, so a name may have at most 245.
  if (name.empty() || name.size() > kMaxName) return false;
  // A leading dot would make a hidden file, or with "." alone a name of dots only.
  if (name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  // A slash is not in the list, so a name cannot lead into another folder. The ranges are spelled
  // out to keep the answer independent of the locale.
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace vevuz1
