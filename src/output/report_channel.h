#pragma once
// The report channel: where a report's bytes go between the output gate's open and close
// phases, the printer port or the spool file that the screen viewer reads afterwards.
// Reports never learn which of the two it is.

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/printer.h"

namespace vevuz1 {

struct ReportState;

class ReportChannel {
 public:
  ReportChannel() = default;
  ReportChannel(const ReportChannel&) = delete;
  ReportChannel& operator=(const ReportChannel&) = delete;
  ~ReportChannel();

  bool IsOpen() const { return printer_ != nullptr || spool_.valid(); }
  // Whether printer control texts mean anything here: never in the spool file, which the
  // screen shows, nor for a printer that sets the text itself (a CUPS text job).
  bool TakesControlCodes() const { return printer_ != nullptr && printer_->TakesControlCodes(); }
  // Takes a printer port whose Open has succeeded. Whatever was open before is closed
  // first; so is it by CreateSpool.
  void AttachPrinter(std::unique_ptr<PrinterPort> printer);
  // Makes the spool file in `folder` (FileCreateNameless): it has no name there, so no
  // other process, another copy of this program among them, can see, swap or remove it,
  // and nothing of it stays on disk once it is closed. Returns FileCreateNameless's DOS
  // code; nothing is open after a failure.
  int CreateSpool(const std::string& folder);

  // Failures are run-time errors: the printer port's own numbers, or for the spool file
  // 61 for a full disk and 57 for any other failure; 52 when nothing is open.
  void Write(std::string_view bytes);
  // `count` blanks, as Write would take them, without a text made for them.
  void WriteBlanks(std::size_t count);
  void Flush();
  // Delivers what is buffered and closes. The channel is closed afterwards even when the
  // delivery fails; the failure is thrown after that. A spool file is gone with it.
  void Close();
  // The spool file with everything written to it, its position at the start, for the
  // viewer to read; the channel is closed afterwards. Delivery failures as for Close. An
  // invalid handle when no spool file is open.
  FileHandle TakeSpool();
  // Closes whatever is open; what cannot be delivered any more is given up.
  void CloseQuietly() noexcept;

 private:
  // Delivers the spool bytes collected so far; the buffer is empty afterwards, whatever
  // the delivery throws.
  void WriteSpoolBuffer();

  std::unique_ptr<PrinterPort> printer_;
  FileHandle spool_;
  // The spool file is written in whole blocks of kSpoolBlock bytes rather than a system
  // call per field, from one buffer kept for the life of the channel.
  std::string buffer_;
};

// The report's output, through the program's report channel.
void ReportWrite(ReportState& p, std::string_view bytes);
// For the points where the program waits for the operator in the middle of a report:
// the printer then has everything printed so far.
void FlushReport(ReportState& p);
// After a failure while a report was under way: the channel is closed (a spool file with
// it) and the output state reset, so that the next report asks for its destination
// again. Never throws.
void AbandonReportOutput(ReportState& p) noexcept;

}  // namespace vevuz1
