#pragma once
// The printer that "LPT1" stands for, as the context's printer device names it:
//   "|COMMAND ARGS"               the bytes are piped to the command's standard input; the
//                                 command runs without a shell (its words split on blanks)
//                                 with its own output and errors sent to /dev/null, so it
//                                 cannot write over the screen
//   "cups:QUEUE", "cups-text:QUEUE"  CUPS queues, reached through MakeCupsPrinter
//   any other text                a device or file path, opened for appending
// Failures while printing are run-time errors for the error trap.

#include <memory>
#include <string>
#include <string_view>

namespace vevuz1 {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Whether output would reach the printer now (a pipe command: it is found on PATH or
  // is an executable file; a path: it can be opened for writing).
  virtual bool Ready() = 0;
  // Starts the output: 0, or the run-time error number that keeps it from starting
  // (68 device unavailable, 70 permission denied, 76 path not found, ...).
  virtual int Open() = 0;
  // Output is buffered; a failure to deliver it throws RunTimeError 61 for a full disk,
  // 25 when a pipe command has stopped reading, 57 otherwise.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // Delivers what is buffered and ends the output. A pipe command is waited for; an exit
  // status other than 0 throws RunTimeError 25. After a failure that Write or Flush
  // already reported, Close only cleans up.
  virtual void Close() = 0;

  // The report's width in columns. A port whose jobs set their type by the width (a CUPS
  // text job) uses it for every job it starts afterwards, so it is told before Open.
  virtual void SetWidth(int columns) {}
  // Whether the printer control texts reach the printer; when not, the report's control
  // texts count as empty.
  virtual bool TakesControlCodes() const { return true; }
};

std::unique_ptr<PrinterPort> MakePrinter(const std::string& device);

// The CUPS queue of a "cups:" (raw job, textJob false) or "cups-text:" device; an empty
// queue is the default destination.
std::unique_ptr<PrinterPort> MakeCupsPrinter(const std::string& queue, bool textJob);

// PrinterReady: only port 1 has a printer behind it; printer may be null.
bool PrinterReady(PrinterPort* printer, int port);

}  // namespace vevuz1
