#include "platform/pdf_printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/printer_errors.h"
#include "platform/run_time_error.h"
#include "platform/write_all.h"
#include "platform/write_pdf.h"

namespace vevuz1 {
namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

RunTimeError WriteFailure(int err, const std::string& path) {
  return RunTimeError::OnFile(WriteErrorNumber(err), path,
                              "cannot write the PDF file " + path + ": " + std::strerror(err));
}

}  // namespace

PdfPrinter::PdfPrinter(PdfPrinterOptions options) : options_(std::move(options)) {}

PdfPrinter::~PdfPrinter() {
  Abandon();
}

bool PdfPrinter::Ready() {
  struct stat st {};
  if (::stat(options_.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  const std::string folder = FolderOf(options_.path);
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

int PdfPrinter::Open() {
  if (file_) return kFileAlreadyOpen;
  problem_.clear();
  if (!options_.font) {
    const FontSearch search =
        options_.fontFile.empty() ? FindMonospacedFont() : CheckFontFile(options_.fontFile);
    if (!search.problem.empty()) {
      problem_ = search.problem;
      return kFileNotFound;
    }
    options_.font = search.font;
  }
  struct stat st {};
  if (::stat(options_.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kPathFileAccessError;

  const std::filesystem::path target(options_.path);
  std::string name = FolderOf(options_.path) + "/." + target.filename().string() + ".XXXXXX";
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return OpenErrorNumber(errno);
  file_ = std::move(fd);
  temporaryPath_ = std::move(name);
  interpreter_.emplace(PrinterForm(options_.setup));
  pauses_.clear();
  failed_ = false;
  return 0;
}

void PdfPrinter::Write(std::string_view bytes) {
  if (!file_) throw RunTimeError(kBadFileNumber);
  if (failed_) return;
  try {
    interpreter_->Feed(bytes);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    throw RunTimeError(kOutOfMemory, "not enough memory for the PDF of the report");
  }
}

void PdfPrinter::Flush() {
  if (file_ && !failed_) pauses_.push_back(interpreter_->position());
}

void PdfPrinter::WriteFile(std::string_view bytes) {
  if (const int err = WriteAll(file_.get(), bytes); err != 0) {
    throw WriteFailure(err, temporaryPath_);
  }
}

void PdfPrinter::Close() {
  if (!file_) return;
  if (failed_) {
    Abandon();
    return;
  }
  try {
    const std::vector<PdfPage> pages =
        LayOutPages(interpreter_->TakePages(), options_.setup, std::exchange(pauses_, {}));
    interpreter_.reset();
    const MonospacedFont* font = options_.font ? &*options_.font : nullptr;
    WritePdf(pages, {.font = font, .title = options_.title},
             [this](std::string_view bytes) { WriteFile(bytes); });
    // The name is given only to a file whose bytes are on the disk.
    if (::fsync(file_.get()) != 0 && errno != EINVAL) {
      throw WriteFailure(errno, temporaryPath_);
    }
    // A close interrupted by a signal has closed the file all the same.
    if (::close(file_.Release()) != 0 && errno != EINTR) {
      throw WriteFailure(errno, temporaryPath_);
    }
    if (::rename(temporaryPath_.c_str(), options_.path.c_str()) != 0) {
      const int err = errno;
      throw RunTimeError::OnFile(
          OpenErrorNumber(err), options_.path,
          "cannot name the PDF file " + options_.path + ": " + std::strerror(err));
    }
    temporaryPath_.clear();
  } catch (const PdfError& e) {
    Abandon();
    throw RunTimeError(e.outOfMemory() ? kOutOfMemory : kDeviceIoError, e.what());
  } catch (const std::bad_alloc&) {
    Abandon();
    throw RunTimeError(kOutOfMemory, "not enough memory for the PDF of the report");
  } catch (...) {
    Abandon();
    throw;
  }
}

void PdfPrinter::Abandon() noexcept {
  file_.Reset();
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
  interpreter_.reset();
  pauses_.clear();
  failed_ = false;
}

}  // namespace vevuz1
