#pragma once
// The control codes of a form template: "^" and two letters, replaced by a printer
// text or the date, or, on the screen, by blanks of the code's width.

#include <string>

namespace vevuz1 {

// What the codes stand for in one run. On the screen only the date and the blanks are
// used; a printer that sets its text itself gets the printer texts as empty texts.
struct FormCodeTexts {
  bool printer = true;
  std::string reportDate;
  std::string pageEject;
  std::string init;          // P6
  std::string normal;        // P1
  std::string condensed;     // P2
  std::string p8;            // P8
  std::string boldOn;        // BN
  std::string boldOff;       // BF
  std::string underlineOn;   // UN
  std::string underlineOff;  // UF
  std::string doubleOn;      // DN
  std::string doubleOff;     // DF
};

// Replaces every code from the start of the line on; a replacement is not searched
// again. true when a code of the line takes its line end away: FF always, and on the
// printer P1, P2, P6 and P8, which only set the printer up.
bool ReplaceControlCodes(std::string& line, const FormCodeTexts& texts);

}  // namespace vevuz1
