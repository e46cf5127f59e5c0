/*
 * Expands the control codes of one template line in place. ReplaceControlCodes finds a "^", has
 * CodeOf look up the letters after it, puts in the text for the printer or the screen, and goes on
 * behind it. On the way it notes whether the line loses its line end.
 */
#include "reports/form_codes.h"

#include <array>
#include <string_view>

namespace vevuz1 {
namespace {

constexpr char kCodeMark = '^';
constexpr std::size_t kCodeLength = 3;
// As long as a code, so that the text after it keeps its column; change it together with
// kCodeLength.
constexpr std::string_view kScreenBlanks = "   ";

enum class Code {
  kDate,
  kEject,
  kNormal,
  kCondensed,
  kInit,
  kP8,
  kBoldOn,
  kBoldOff,
  kUnderlineOn,
  kUnderlineOff,
  kDoubleOn,
  kDoubleOff,
  kOther
};

struct CodeName {
  std::string_view upper;
  std::string_view lower;
  Code code;
};

constexpr std::array<CodeName, 12> kCodes = {{
    {"DA", "da", Code::kDate},
    {"FF", "ff", Code::kEject},
    {"P1", "p1", Code::kNormal},
    {"P2", "p2", Code::kCondensed},
    {"P6", "p6", Code::kInit},
    {"P8", "p8", Code::kP8},
    {"BN", "bn", Code::kBoldOn},
    {"BF", "bf", Code::kBoldOff},
    {"UN", "un", Code::kUnderlineOn},
    {"UF", "uf", Code::kUnderlineOff},
    {"DN", "dn", Code::kDoubleOn},
    {"DF", "df", Code::kDoubleOff},
}};

// A pair in mixed case ("Ff") is no code of the table.
Code CodeOf(std::string_view letters) {
  for (const CodeName& name : kCodes) {
    if (letters == name.upper || letters == name.lower) return name.code;
  }
  return Code::kOther;
}

// The views point into t, which has to outlive them. A code the table lacks gives an empty text
// and so vanishes from the printed line.
std::string_view PrinterText(Code code, const FormCodeTexts& t) {
  switch (code) {
    case Code::kDate:
      return t.reportDate;
    case Code::kEject:
      return t.pageEject;
    case Code::kNormal:
      return t.normal;
    case Code::kCondensed:
      return t.condensed;
    case Code::kInit:
      return t.init;
    case Code::kP8:
      return t.p8;
    case Code::kBoldOn:
      return t.boldOn;
    case Code::kBoldOff:
      return t.boldOff;
    case Code::kUnderlineOn:
      return t.underlineOn;
    case Code::kUnderlineOff:
      return t.underlineOff;
    case Code::kDoubleOn:
      return t.doubleOn;
    case Code::kDoubleOff:
      return t.doubleOff;
    case Code::kOther:
      break;
  }
  return {};
}

bool SetsUpPrinter(Code code) {
  return code == Code::kNormal || code == Code::kCondensed || code == Code::kInit ||
         code == Code::kP8;
}

}  // namespace

bool ReplaceControlCodes(std::string& line, const FormCodeTexts& texts) {
  bool noLineEnd = false;
  for (std::size_t from = 0;;) {
    const std::size_t at = line.find(kCodeMark, from);
    if (at == std::string::npos) break;
    // A "^" at the end of the line has fewer than two letters after it: no code.
    const Code code = CodeOf(std::string_view(line).substr(at + 1, 2));
    std::string_view replacement;
    if (texts.printer) {
      replacement = PrinterText(code, texts);
    } else {
      // The date is not fitted to the code: an eight-character date for "^DA" moves the rest of
      // the line five columns right.
      replacement = code == Code::kDate ? std::string_view(texts.reportDate) : kScreenBlanks;
    }
    const std::string put(replacement);
    line.replace(at, kCodeLength, put);
    // After an empty replacement the search resumes at the same place, where the following text
    // has moved up: on a printer "^ZZ^FF" loses "^ZZ", and "^FF" is then found at 0.
    from = at + put.size();
    // Once set it stays set, so one such code anywhere in the line is enough.
    if (code == Code::kEject || (texts.printer && SetsUpPrinter(code))) noLineEnd = true;
  }
  return noLineEnd;
}

}  // namespace vevuz1
