#pragma once
// The printer that "LPT1" stands for, as the context's printer device names it:
//   "|COMMAND ARGS"               the bytes are piped to the command's standard input; the
//                                 command runs without a shell (its words split on blanks),
//                                 in a process group of its own, with its output sent to
//                                 /dev/null and the last lines of its errors kept in the
//                                 printer log (printer_log.h), so it cannot write over the
//                                 screen
//   "cups:QUEUE", "cups-text:QUEUE"  CUPS queues, reached through MakeCupsPrinter
//   "pdf:PATH"                    a PDF file of each report, made by a printer interpreter
//                                 (pdf_printer.h)
//   any other text                a device or file path, opened for appending
// Failures while printing are run-time errors for the error trap.
//
// A command or device that takes nothing for a while is waited for without blocking the
// program: the wait goes through a DeviceWaiter, which watches the keyboard and the
// signals too, so the operator can stop the report and a termination signal ends the
// program. One that takes nothing for the time limit is a device fault (25).

#include <poll.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_settings.h"
#include "platform/printer_device.h"

namespace vevuz1 {

// How a printer waits for its device to take more, or for its command to end.
class DeviceWaiter {
 public:
  enum class Outcome {
    kReady,    // a descriptor is ready (its revents say how)
    kStop,     // the operator stopped the report meanwhile
    kNothing,  // the time passed, or input came that means nothing here
  };
  virtual ~DeviceWaiter() = default;
  virtual std::int64_t NowMicros() = 0;
  // Waits at most timeoutMs for the descriptors. May throw what the program's own waits
  // throw (the end of the program on a termination signal).
  virtual Outcome Wait(std::span<pollfd> fds, int timeoutMs) = 0;
};

// Thrown by a printer port when the operator stopped the report while the port waited
// for its device. The port has given its output up: it takes more without delivering it,
// and Close only cleans up. Deliberately not a std::exception: it is no failure.
struct PrinterStopped {};

// A file as the system knows it, whatever path reaches it (a link, another name).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct PrinterOptions {
  // null: the descriptors alone are waited for, on the system's clock.
  std::shared_ptr<DeviceWaiter> waiter;
  // How long a device or command may take nothing before it is a device fault.
  int timeoutSeconds = 30;
  // Files a path printer may not be (the files the program reads): such a path is not
  // ready, and is never opened for writing.
  std::vector<FileIdentity> refused;
  // A PDF printer's sheet and font, and what the report is called: the name of the file
  // it makes in a folder ("" for "report").
  PdfSettings pdf;
  std::string reportName;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Why output would not reach the printer now, as words that follow "the printer is not
  // ready: " (a pipe command: it is not found on PATH nor an executable file; a path: it
  // cannot be opened for writing); "" when it would. Looked at anew each time.
  virtual std::string WhyNotReady() = 0;
  bool Ready() { return WhyNotReady().empty(); }
  // Starts the output: 0, or the run-time error number that keeps it from starting
  // (68 device unavailable, 70 permission denied, 76 path not found, ...).
  virtual int Open() = 0;
  // Output is buffered; a failure to deliver it throws RunTimeError 61 for a full disk,
  // 25 when a pipe command has stopped reading or the device took nothing for the time
  // limit, 57 otherwise; PrinterStopped when the operator stopped the report meanwhile.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // Delivers what is buffered and ends the output. A pipe command is waited for, at most
  // the time limit; an exit status other than 0 throws RunTimeError 25. Its process group
  // is ended and the command reaped on every way out, this one, a failure, a stop and the
  // port's destruction. After a failure that Write or Flush already reported, Close only
  // cleans up.
  virtual void Close() = 0;
  // Ends the output after a failure, without throwing: what cannot be delivered is given
  // up. A printer that makes a file leaves none; the others close as they can.
  virtual void Abandon() noexcept {
    try {
      Close();
    } catch (...) {
      // The failure that brought the report down is the one the operator is shown.
    }
  }

  // The report's width in columns. A port whose jobs set their type by the width (a CUPS
  // text job) uses it for every job it starts afterwards, so it is told before Open.
  virtual void SetWidth(int columns) {}
  // Whether the printer control texts reach the printer; when not, the report's control
  // texts count as empty.
  virtual bool TakesControlCodes() const { return true; }
  // The file the last closed report became, to show the operator where it is; "" for a
  // printer that makes none.
  virtual std::string FileWritten() const { return ""; }
  // After an Open that failed: the file the failure concerns when it is not the device
  // itself (a PDF printer's font), for the message; "" otherwise.
  virtual std::string FailedFile() const { return ""; }
};

std::unique_ptr<PrinterPort> MakePrinter(const PrinterDevice& device, PrinterOptions options = {});

// Why a new file cannot be made in `folder` now ("the folder F cannot be written: ..."),
// "" when it can.
std::string FolderProblem(const std::string& folder);

// The CUPS queue of a "cups:" (raw job, textJob false) or "cups-text:" device; an empty
// queue is the default destination.
std::unique_ptr<PrinterPort> MakeCupsPrinter(const std::string& queue, bool textJob);

// Whether the printer would take output now; printer may be null.
bool PrinterReady(PrinterPort* printer);

}  // namespace vevuz1
