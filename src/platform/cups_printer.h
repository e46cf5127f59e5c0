#pragma once
// A CUPS queue as the printer "LPT1": the named queue, or the default destination when the
// name is empty. Each report is one job: a raw job ("application/vnd.cups-raw") that the
// printer gets byte for byte, control texts included, or a text/plain job that the queue's
// text filter sets at 10 characters per inch for an 80-column report and 17 for a wider
// one. A text job gets no control texts and has its code page 437 characters as UTF-8.
//
// libcups is loaded the first time a queue is used (cups_library.h). Without it a queue is
// never ready and Open gives 68.
//
// The scheduler is the one libcups names (CUPS_SERVER, client.conf, the local socket).
// Every exchange with it has a time limit, so a scheduler that dies or stops answering
// in the middle of a report gives a run-time error instead of a hung program.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace vevuz1 {

class CupsPrinter final : public PrinterPort {
 public:
  CupsPrinter(std::string queue, bool textJob);
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;
  // A job still under way is cancelled: an owner that never closed it gave the report up.
  ~CupsPrinter() override;

  // Ready when the queue exists, accepts jobs and is not stopped: which of those it is not,
  // or that the scheduler cannot be reached.
  std::string WhyNotReady() override;
  // Reaches the scheduler and the queue: 0, 68 when either cannot be had, 70 when the
  // scheduler refuses this user, 55 when already open. The job itself starts with the
  // first bytes, so a report that writes nothing leaves no job behind.
  int Open() override;
  // Failures in the middle of a job cancel it and throw RunTimeError 25 when the scheduler
  // is gone or does not answer in time, 57 when it refuses the job or its document; 52
  // when not open. A job whose creation got no answer is looked up and cancelled.
  void Write(std::string_view bytes) override;
  // Ends the job so far, so that its pages print while the program waits for the
  // operator; the next Write starts another job.
  void Flush() override;
  void Close() override;

  void SetWidth(int columns) override { columns_ = columns; }
  bool TakesControlCodes() const override { return !textJob_; }

 private:
  struct Session;  // the connection, the destination and the job, in libcups's types

  void Send();
  void StartJob();
  void FinishJob();
  // Cancels the job under way and throws the run-time error for the failure `what`;
  // cleanUp runs first, after the failure is read.
  [[noreturn]] void Fail(const std::string& what, const std::function<void()>& cleanUp = {});

  std::string queue_;
  bool textJob_;
  int columns_ = 80;
  std::unique_ptr<Session> session_;
  std::string buffer_;
  int failedWith_ = 0;  // the error already thrown for this output, 0 while all is well
};

}  // namespace vevuz1
