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

#include "data/run_time_error.h"
#include "platform/write_pdf.h"

namespace vevuz1 {
namespace {

constexpr int kOutOfMemory = 7;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;

int ErrorNumber(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case EISDIR:
      return kPathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENAMETOOLONG:
    case ELOOP:
      return kBadFileName;
    case ENOMEM:
      return kOutOfMemory;
    default:
      return kDeviceIoError;
  }
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

RunTimeError FileError(int err, const std::string& what, const std::string& path) {
  return RunTimeError(ErrorNumber(err), what + " " + path + ": " + std::strerror(err));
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
  if (!fd) return ErrorNumber(errno);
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

void PdfPrinter::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(file_.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FileError(n < 0 ? errno : EIO, "cannot write the PDF file", temporaryPath_);
    bytes.remove_prefix(static_cast<std::size_t>(n));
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
             [this](std::string_view bytes) { WriteAll(bytes); });
    // The name is given only to a file whose bytes are on the disk.
    if (::fsync(file_.get()) != 0 && errno != EINVAL) {
      throw FileError(errno, "cannot write the PDF file", temporaryPath_);
    }
    // A close interrupted by a signal has closed the file all the same.
    if (::close(file_.Release()) != 0 && errno != EINTR) {
      throw FileError(errno, "cannot write the PDF file", temporaryPath_);
    }
    if (::rename(temporaryPath_.c_str(), options_.path.c_str()) != 0) {
      throw FileError(errno, "cannot name the PDF file", options_.path);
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
