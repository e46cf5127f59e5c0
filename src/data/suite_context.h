#pragma once
// The suite context: the block of shared values the suite's programs hand to each other,
// read from the context file at start-up.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/dictionary.h"
#include "ui/colours.h"
#include "ui/show_help.h"

namespace vevuz1 {

// A context that cannot be used. what() is the one line shown to the operator,
// naming the file, the key or line, and what is wrong.
class ContextError : public std::runtime_error {
 public:
  // Control characters in the message (a key or path quoted from the file, a character the
  // TOML parser met) are written as escapes, so the message stays one line and sends
  // nothing to the terminal but text.
  explicit ContextError(const std::string& message);
};

struct SuiteContext {
  std::string contextFile;  // the file the context was read from

  // [suite]
  std::string dataDir;     // ends in '/'
  std::string programDir;  // ends in '/'
  std::string masterFile = "MASTER.DAT";
  std::string helpFile;  // without ".DAT"
  int helpTopic = 1;
  int playerIndexOrder = 0;
  int adultIndexOrder = 0;
  std::string dictionaryFile;  // empty: the built-in league dictionary
  std::int64_t memoryBytes = 8388608;

  // [screen]
  int videoPage = 0;
  int snowFree = 1;
  int monochrome = 0;
  int screenFg = 0;
  int screenBg = 0;
  std::uint8_t normalAttr = 0x17;
  std::uint8_t promptAttr = 0x70;
  std::uint8_t highlightAttr = 0x1E;
  std::uint8_t menuAttr = 0x30;
  std::uint8_t menuSelectAttr = 0x4F;

  // [printer]
  std::string printerDevice = "cups-text:";
  std::string printerLabel = "LPT1";
  int reportChannel = 11;
  int pageLength = 66;
  int printerTimeoutSeconds = 30;  // a printer that takes nothing this long is a device fault
  std::string pageEject = "\f";
  std::string reportDate;  // resolved at load: "" becomes today as MM/DD/YY
  std::string printerInit = "\x1B@";
  std::string printerNormal = "\x12";
  std::string printerCondensed = "\x0F";
  std::string printerBoldOn =
      "\x1B"
      "E";
  std::string printerBoldOff =
      "\x1B"
      "F";
  std::string printerP8 =
      "\x1B"
      "0";
  std::string printerUN = "\x1B-1";
  std::string printerUF = "\x1B-0";
  std::string printerDN = "\x1BW1";
  std::string printerDF = "\x1BW0";

  // [pdf]: the sheet and the font of a "pdf:" printer
  std::string pdfPaper = "letter";      // or "a4"
  std::optional<double> pdfMarginLeft;  // inches; unset: the sheet's own
  std::optional<double> pdfMarginTop;
  std::string pdfLabels;  // "" the roll, or the sheet the label reports fill
  std::string pdfFont;    // a TrueType file; "" fontconfig's choice

  // [state]: master record values and the current file
  std::array<std::int16_t, kFileCount> maxRecords{};
  std::array<std::int16_t, kFileCount> recordCount{};
  std::array<std::int16_t, kFileCount> nextRecord{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  int currentFile = 0;
  int currentRecord = 1;
  std::string currentPath;

  Dictionary dictionary;

  bool operator==(const SuiteContext&) const = default;
};

// The context's colours as the widgets use them.
inline Colours ColoursOf(const SuiteContext& c) {
  return {c.monochrome == 1, c.normalAttr, c.promptAttr,
          c.highlightAttr,   c.menuAttr,   c.menuSelectAttr};
}

// Where the context's help is; the viewer keeps the topic it showed last in the context.
inline HelpFile HelpFileOf(SuiteContext& c) {
  return {c.helpFile + ".DAT", c.memoryBytes, c.helpTopic};
}

// Reads and checks a context file; throws ContextError.
SuiteContext LoadSuiteContext(const std::string& path);

// Writes the whole context, [state] included, as a context file that LoadSuiteContext reads
// back to the same values (paths made absolute, so the file may live anywhere), readable by
// its owner only. Throws ContextError when the file cannot be written.
void WriteSuiteContext(const SuiteContext& context, const std::string& path);

// A printer device as a command line names it: its paths stay as typed (from the current
// folder), and a PDF printer's "~/" is the home folder, as in a context file. The shell
// leaves a "~" after "pdf:" alone, so without this "--to pdf:~/prints/" would be a folder
// named "~" here.
std::string DeviceFromCommandLine(const std::string& text);

}  // namespace vevuz1
