#include "output/report_channel.h"

#include <utility>

#include "output/report_state.h"
#include "platform/run_time_error.h"

namespace vevuz1 {
namespace {

// A block the size the kernel likes to move at once; a 2500-record report is a few dozen.
constexpr std::size_t kSpoolBlock = 65536;

// What WriteBlanks hands a printer port at a time.
constexpr std::string_view kBlanks =
    "                                                                ";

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
  buffer_.reserve(kSpoolBlock);
  return 0;
}

void ReportChannel::Write(std::string_view bytes) {
  if (printer_) {
    printer_->Write(bytes);
    return;
  }
  if (!spool_.valid()) throw RunTimeError(kBadFileNumber);
  while (buffer_.size() + bytes.size() >= kSpoolBlock) {
    const std::size_t room = kSpoolBlock - buffer_.size();
    buffer_.append(bytes.substr(0, room));
    bytes.remove_prefix(room);
    WriteSpoolBuffer();
  }
  buffer_.append(bytes);
}

void ReportChannel::WriteBlanks(std::size_t count) {
  if (printer_) {
    for (; count > kBlanks.size(); count -= kBlanks.size()) printer_->Write(kBlanks);
    printer_->Write(kBlanks.substr(0, count));
    return;
  }
  if (!spool_.valid()) throw RunTimeError(kBadFileNumber);
  while (buffer_.size() + count >= kSpoolBlock) {
    const std::size_t room = kSpoolBlock - buffer_.size();
    buffer_.append(room, ' ');
    count -= room;
    WriteSpoolBuffer();
  }
  buffer_.append(count, ' ');
}

void ReportChannel::Flush() {
  if (printer_) {
    printer_->Flush();
    return;
  }
  if (!spool_.valid()) throw RunTimeError(kBadFileNumber);
  WriteSpoolBuffer();
}

void ReportChannel::WriteSpoolBuffer() {
  struct Emptied {
    std::string& buffer;
    ~Emptied() { buffer.clear(); }
  } emptied{buffer_};
  WriteSpool(spool_, buffer_);
}

void ReportChannel::Close() {
  // Taken out first, so that the channel is closed whatever the delivery throws.
  if (std::unique_ptr<PrinterPort> printer = std::move(printer_)) {
    printer->Close();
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
  const std::string pending = std::exchange(buffer_, std::string());
  WriteSpool(spool, pending);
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
