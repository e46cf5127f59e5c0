#include "output/report_channel.h"

#include <cstring>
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
  if (printer_) UseBlock(kPrinterBlock);
}

int ReportChannel::CreateSpool(const std::string& folder) {
  CloseQuietly();
  FileHandle file;
  const int code = FileCreateNameless(folder, file);
  if (code != 0) return code;
  spool_ = std::move(file);
  UseBlock(kSpoolBlock);
  return 0;
}

void ReportChannel::UseBlock(std::size_t bytes) {
  if (room_ < bytes) {
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    room_ = bytes;
  }
  filled_ = 0;
  block_ = bytes;
}

std::string_view ReportChannel::TakePending() {
  block_ = 0;
  return std::string_view(buffer_.get(), std::exchange(filled_, 0));
}

void ReportChannel::WriteThrough(std::string_view bytes) {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  while (filled_ + bytes.size() >= block_) {
    const std::size_t room = block_ - filled_;
    std::memcpy(buffer_.get() + filled_, bytes.data(), room);
    filled_ += room;
    bytes.remove_prefix(room);
    HandOn();
  }
  if (bytes.empty()) return;
  std::memcpy(buffer_.get() + filled_, bytes.data(), bytes.size());
  filled_ += bytes.size();
}

void ReportChannel::WriteBlanksThrough(std::size_t count) {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  while (filled_ + count >= block_) {
    const std::size_t room = block_ - filled_;
    std::memset(buffer_.get() + filled_, ' ', room);
    filled_ += room;
    count -= room;
    HandOn();
  }
  std::memset(buffer_.get() + filled_, ' ', count);
  filled_ += count;
}

void ReportChannel::Flush() {
  if (!IsOpen()) throw RunTimeError(kBadFileNumber);
  HandOn();
  if (printer_) printer_->Flush();
}

void ReportChannel::HandOn() {
  const std::string_view collected(buffer_.get(), std::exchange(filled_, 0));
  if (printer_) {
    if (!collected.empty()) printer_->Write(collected);
  } else {
    WriteSpool(spool_, collected);
  }
}

std::string ReportChannel::Close() {
  // Taken out first, so that the channel is closed whatever the delivery throws.
  if (std::unique_ptr<PrinterPort> printer = std::move(printer_)) {
    DeliverAndClose(*printer, TakePending());
    return printer->FileWritten();
  }
  if (!spool_.valid()) return "";
  FileHandle spool = TakeSpool();
  FileClose(spool);
  return "";
}

FileHandle ReportChannel::TakeSpool() {
  if (!spool_.valid()) return FileHandle();
  // Taken out first, so that the channel is closed whatever the delivery throws.
  FileHandle spool = std::move(spool_);
  WriteSpool(spool, TakePending());
  if (FileRewind(spool) != 0) throw RunTimeError(kDeviceIoError);
  return spool;
}

void ReportChannel::CloseQuietly() noexcept {
  std::unique_ptr<PrinterPort> printer = std::move(printer_);
  const std::string_view pending = TakePending();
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

void ReportChannel::Abandon() noexcept {
  std::unique_ptr<PrinterPort> printer = std::move(printer_);
  const std::string_view pending = TakePending();
  if (spool_.valid()) FileClose(spool_);
  if (!printer) return;
  // What the report wrote before it failed still goes to the printer, as paper would have
  // had it; a printer that makes a file then throws the whole file away.
  try {
    if (!pending.empty()) printer->Write(pending);
  } catch (...) {
    // The failure that brought the report down is the one the operator is shown.
  }
  printer->Abandon();
}

void ReportWrite(ReportState& p, std::string_view bytes) {
  p.reportChannel.Write(bytes);
}

void FlushReport(ReportState& p) {
  if (p.reportChannel.IsOpen()) p.reportChannel.Flush();
}

void AbandonReportOutput(ReportState& p) noexcept {
  p.reportChannel.Abandon();
  p.output.state = 0;
}

}  // namespace vevuz1
