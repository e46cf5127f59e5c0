#include "output/report_channel.h"

#include <utility>

#include "data/run_time_error.h"
#include "shell/program.h"

namespace vevuz1 {
namespace {

constexpr int kBadFileNumber = 52;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;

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
  DeleteSpool();
}

void ReportChannel::AttachPrinter(std::unique_ptr<PrinterPort> printer) {
  CloseQuietly();
  DeleteSpool();
  printer_ = std::move(printer);
}

int ReportChannel::CreateSpool(const std::string& path) {
  CloseQuietly();
  DeleteSpool();
  FileHandle file;
  const int code = FileCreate(path, file);
  if (code != 0) return code;
  spool_ = std::move(file);
  spoolPath_ = path;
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

void ReportChannel::Close() {
  // Taken out first, so that the channel is closed whatever the delivery throws.
  if (std::unique_ptr<PrinterPort> printer = std::move(printer_)) {
    printer->Close();
    return;
  }
  if (!spool_.valid()) return;
  FileHandle spool = std::move(spool_);
  WriteSpool(spool, std::exchange(buffer_, std::string()));
  // A file system that reports a lost write only on closing has still lost the report.
  if (FileClose(spool) != 0) throw RunTimeError(kDeviceIoError);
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

void ReportChannel::DeleteSpool() noexcept {
  if (spoolPath_.empty()) return;
  FileDelete(spoolPath_);
  spoolPath_.clear();
}

void ReportWrite(Program& p, std::string_view bytes) {
  p.reportChannel.Write(bytes);
}

void FlushReport(Program& p) {
  if (p.reportChannel.IsOpen()) p.reportChannel.Flush();
}

void AbandonReportOutput(Program& p) noexcept {
  p.reportChannel.CloseQuietly();
  p.reportChannel.DeleteSpool();
  p.output.state = 0;
}

}  // namespace vevuz1
