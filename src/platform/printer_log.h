#pragma once
// The printer log: what a printer command said on its standard error, which the screen
// never shows (it would write over the full screen, and the operator sees "Device fault"
// as the program has always shown it), why a PDF printer could not start a report, which
// is longer than a message line, and why a CUPS queue could not be used at all (the library
// is not there: the screen says "PRINTER NOT READY"). Kept for whoever sets the printer up,
// in $XDG_STATE_HOME/vevuz1/printer.log, else ~/.local/state/vevuz1/printer.log: mode 0600,
// at most kPrinterLogBytes, the oldest entries going first.

#include <cstddef>
#include <string>
#include <string_view>

namespace vevuz1 {

inline constexpr std::size_t kPrinterLogBytes = 64 * 1024;

// Where the log is; "" when neither XDG_STATE_HOME nor HOME says.
std::string PrinterLogPath();

// The last lines of a stream given in pieces: at most kBytes are kept, and a line cut at
// the front is dropped.
class ErrorTail {
 public:
  static constexpr std::size_t kBytes = 4096;
  void Add(std::string_view bytes);
  // The whole lines kept, each ended by '\n' (the last one too); "" for none.
  std::string Lines() const;

 private:
  std::string kept_;
  bool cut_ = false;  // bytes were dropped from the front
};

// Appends one entry: a line with the local time, the printer device as the context names
// it ("|COMMAND ARGS", "cups:QUEUE", "pdf:PATH") and how it ended, then the lines, each
// indented. Best effort: a log that cannot be written changes nothing else. The file is
// replaced whole (a new file renamed over it), so a link in its place is never followed.
void AppendPrinterLog(std::string_view device, std::string_view ending, std::string_view lines);

}  // namespace vevuz1
