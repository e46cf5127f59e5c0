#include "output/report_channel.h"

#include <utility>

#include "output/report_state.h"
#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

constexpr std::size_t kSpoolBlock = 4096;

void WriteSpool(FileHandle& spool, std::string_view bytes) {
  if (bytes.empty()) return;
  const int code = FileWrite(spool, bytes);
  if (code == kDosShortTransfer) throw RunTimeError(kDiskFull);
  if (code != 0) throw RunTimeError(kDeviceIoError);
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
}

int ReportChannel::CreateSpool(const std::string& folder) {
  CloseQuietly();
  FileHandle file;
  const int code = FileCreateNameless(folder, file);
  if (code != 0) return code;
  spool_ = std::move(file);
  buffer_.clear();
  return 0;
}

void ReportChannel::Write(std::string_view bytes) {
  if (printer_) {
    printer_->Write(bytes);
    return;
  }
  if (!spool_.valid()) throw RunTimeError(kBadFileNumber);
  buffer_.append(bytes);
  if (buffer_.size() >= kSpoolBlock) Flush();
}

void ReportChannel::Flush() {
  if (printer_) {
    printer_->Flush();
    return;
  }
  if (!spool_.valid()) throw RunTimeError(kBadFileNumber);
  WriteSpool(spool_, std::exchange(buffer_, std::string()));
}

std::string ReportChannel::Close() {
  // Taken out first, so that the channel is closed whatever the delivery throws.
  if (std::unique_ptr<PrinterPort> printer = std::move(printer_)) {
    printer->Close();
    return printer->FileWritten();
  }
  if (!spool_.valid()) return "";
  FileHandle spool = TakeSpool();
  FileClose(spool);
  return "";
}

FileHandle ReportChannel::TakeSpool() {
  FileHandle spool = std::move(spool_);
  if (!spool.valid()) return spool;
  WriteSpool(spool, std::exchange(buffer_, std::string()));
  if (FileRewind(spool) != 0) throw RunTimeError(kDeviceIoError);
  return spool;
}

void ReportChannel::CloseQuietly() noexcept {
  std::unique_ptr<PrinterPort> printer = std::move(printer_);
  buffer_.clear();
  if (spool_.valid()) FileClose(spool_);
  if (!printer) return;
  try {
    printer->Close();
  } catch (...) {
    // Already shown, or about to be: the failure that brought the report down.
  }
}

void ReportChannel::Abandon() noexcept {
  std::unique_ptr<PrinterPort> printer = std::move(printer_);
  CloseQuietly();
  if (printer) printer->Abandon();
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
