#include "output/report_channel.h"

#include <utility>

#include "output/report_state.h"
#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

void WriteSpool(FileHandle& spool, std::string_view bytes) {
  if (bytes.empty()) return;
  const int code = FileWrite(spool, bytes);
  if (code == kDosShortTransfer) throw RunTimeError(kDiskFull);
  if (code != 0) throw RunTimeError(kDeviceIoError);
}

// The printer's share of closing: what was collected, then the port's own close. A port
// whose delivery failed is still closed, which after a failure only cleans up.
void DeliverAndClose(PrinterPort& printer, std::string_view pending) {
  try {
    if (!pending.empty()) printer.Write(pending);
  } catch (...) {
    try {
      printer.Close();
    } catch (...) {
      // The first failure is the one to tell.
    }
    throw;
  }
  printer.Close();
}

}  // namespace

ReportChannel::~ReportChannel() {
  // The run is ending in the middle of a report: the printer port is left to give up its
  // output in its own way rather than being made to deliver it.
  printer_.reset();
  if (spool_.valid()) FileClose(spool_);
}

void ReportChannel::AttachPrinter(std::unique_ptr<PrinterPort> printer) {
  CloseQuietly();
  printer_ = std::move(printer);
  if (printer_) {
    buffer_.reserve(kPrinterBlock);
    block_ = kPrinterBlock;
  }
}

int ReportChannel::CreateSpool(const std::string& folder) {
  CloseQuietly();
  FileHandle file;
  const int code = FileCreateNameless(folder, file);
  if (code != 0) return code;
  spool_ = std::move(file);
  buffer_.reserve(kSpoolBlock);
  block_ = kSpoolBlock;
  return 0;
}

void ReportChannel::WriteThrough(std::string_view bytes) {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  while (buffer_.size() + bytes.size() >= block_) {
    const std::size_t room = block_ - buffer_.size();
    buffer_.append(bytes.substr(0, room));
    bytes.remove_prefix(room);
    HandOn();
  }
  buffer_.append(bytes);
}

void ReportChannel::WriteBlanksThrough(std::size_t count) {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  while (buffer_.size() + count >= block_) {
    const std::size_t room = block_ - buffer_.size();
    buffer_.append(room, ' ');
    count -= room;
    HandOn();
  }
  buffer_.append(count, ' ');
}

void ReportChannel::Flush() {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  HandOn();
  if (printer_) printer_->Flush();
}

void ReportChannel::HandOn() {
  struct Emptied {
    std::string& buffer;
    ~Emptied() { buffer.clear(); }
  } emptied{buffer_};
  if (printer_) {
    if (!buffer_.empty()) printer_->Write(buffer_);
  } else {
    WriteSpool(spool_, buffer_);
  }
}

void ReportChannel::Close() {
  // Taken out first, so that the channel is closed whatever the delivery throws.
  if (std::unique_ptr<PrinterPort> printer = std::move(printer_)) {
    block_ = 0;
    const std::string pending = std::exchange(buffer_, std::string());
    DeliverAndClose(*printer, pending);
    return;
  }
  if (!spool_.valid()) return;
  FileHandle spool = TakeSpool();
  FileClose(spool);
}

FileHandle ReportChannel::TakeSpool() {
  if (!spool_.valid()) return FileHandle();
  // Taken out first, so that the channel is closed whatever the delivery throws.
  FileHandle spool = std::move(spool_);
  block_ = 0;
  const std::string pending = std::exchange(buffer_, std::string());
  WriteSpool(spool, pending);
  if (FileRewind(spool) != 0) throw RunTimeError(kDeviceIoError);
  return spool;
}

void ReportChannel::CloseQuietly() noexcept {
  std::unique_ptr<PrinterPort> printer = std::move(printer_);
  block_ = 0;
  std::string pending = std::exchange(buffer_, std::string());
  if (spool_.valid()) FileClose(spool_);
  if (!printer) return;
  // The printer gets what the report had written, as it would have had it collected
  // those bytes itself.
  try {
    DeliverAndClose(*printer, pending);
  } catch (...) {
    // Already shown, or about to be: the failure that brought the report down.
  }
}

void ReportWrite(ReportState& p, std::string_view bytes) {
  p.reportChannel.Write(bytes);
}

void FlushReport(ReportState& p) {
  if (p.reportChannel.IsOpen()) p.reportChannel.Flush();
}

void AbandonReportOutput(ReportState& p) noexcept {
  p.reportChannel.CloseQuietly();
  p.output.state = 0;
}

}  // namespace vevuz1
