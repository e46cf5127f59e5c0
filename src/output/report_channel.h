#pragma once
// The report channel: where a report's bytes go between the output gate's open and close
// phases, the printer port or the spool file that the screen viewer reads afterwards.
// Reports never learn which of the two it is.

#include <cstring>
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

  // Bytes are collected in one buffer, whichever the destination, and handed on in
  // blocks: kPrinterBlock to a printer port (what a port collects itself before it
  // delivers), kSpoolBlock to the spool file. Failures are run-time errors: the printer
  // port's own numbers, or for the spool file 61 for a full disk and 57 for any other
  // failure; 52 when nothing is open.
  void Write(std::string_view bytes) {
    if (filled_ + bytes.size() < block_ && !bytes.empty()) {
      std::memcpy(buffer_.get() + filled_, bytes.data(), bytes.size());
      filled_ += bytes.size();
      return;
    }
    WriteThrough(bytes);
  }
  // `count` blanks, as Write would take them, without a text made for them.
  void WriteBlanks(std::size_t count) {
    if (filled_ + count < block_) {
      std::memset(buffer_.get() + filled_, ' ', count);
      filled_ += count;
      return;
    }
    WriteBlanksThrough(count);
  }
  // Hands on what is collected, and has the printer deliver it.
  void Flush();
  // Delivers what is buffered and closes. The channel is closed afterwards even when the
  // delivery fails; the failure is thrown after that. A spool file is gone with it.
  // Returns the file the report became when the printer makes one (a PDF file), else "".
  std::string Close();
  // The spool file with everything written to it, its position at the start, for the
  // viewer to read; the channel is closed afterwards. Delivery failures as for Close. An
  // invalid handle when no spool file is open.
  FileHandle TakeSpool();
  // Closes whatever is open; what cannot be delivered any more is given up.
  void CloseQuietly() noexcept;
  // After a failure: as CloseQuietly, but the printer abandons its output (PrinterPort::
  // Abandon), so that a printer that makes files leaves none.
  void Abandon() noexcept;

  static constexpr std::size_t kPrinterBlock = 4096;
  static constexpr std::size_t kSpoolBlock = 65536;

 private:
  // Write and WriteBlanks when the bytes fill the block, or nothing is open.
  void WriteThrough(std::string_view bytes);
  void WriteBlanksThrough(std::size_t count);
  // Hands the collected bytes on; the buffer is empty afterwards, whatever that throws.
  void HandOn();
  // Makes room for a block of `bytes` and sets it as the block size.
  void UseBlock(std::size_t bytes);
  // What is collected, taken out: the channel holds nothing afterwards. The view stays
  // good until the next block is used.
  std::string_view TakePending();

  std::unique_ptr<PrinterPort> printer_;
  FileHandle spool_;
  // The collected bytes: the first filled_ of a buffer of room_ bytes, kept from one
  // report to the next.
  std::unique_ptr<char[]> buffer_;
  std::size_t room_ = 0;
  std::size_t filled_ = 0;
  // The block size of what is open; 0 when nothing is, so that every write goes the long
  // way and meets the error.
  std::size_t block_ = 0;
};

// The report's output, through the program's report channel.
void ReportWrite(ReportState& p, std::string_view bytes);
// For the points where the program waits for the operator in the middle of a report:
// the printer then has everything printed so far.
void FlushReport(ReportState& p);
// After a failure while a report was under way: the channel is abandoned (a spool file
// and a PDF file in the making with it) and the output state reset, so that the next report asks
// for its destination again. Never throws.
void AbandonReportOutput(ReportState& p) noexcept;

}  // namespace vevuz1
