/*
 * Turns the bytes of one report into one PDF, holding everything in memory until the end. Open
 * finds the libraries and the font, settles the target and makes the temporary file; Write feeds
 * the interpreter and Flush records positions in it. Close then lays out the interpreter's pages,
 * writes them through WriteFile, syncs and closes the descriptor, and has NameTheFile put the
 * result in place. An open report is one whose file_ holds a descriptor, and temporaryPath_ is set
 * for as long as there is a file to remove. Failures in Close and the destructor both end in
 * Abandon, which returns the object to the state Open expects.
 */
#include "platform/pdf_printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/fontconfig_library.h"
#include "platform/hpdf_library.h"
#include "platform/pdf_file_name.h"
#include "platform/printer_errors.h"
#include "platform/printer_log.h"
#include "platform/run_time_error.h"
#include "platform/write_all.h"
#include "platform/write_pdf.h"
#include "platform/zlib_library.h"

namespace vevuz1 {
namespace {

// What the message names when fontconfig finds no font: the file of the font looked for.
constexpr const char* kPreferredFontFile = "DejaVuSansMono.ttf";
// Past this many files of one report in one minute something else is wrong.
constexpr int kMostFilesAMinute = 999;

// A bare "report.pdf" has no parent path and gives ".", so the callers can put "/" and a name
// after the result; "/tmp/a.pdf" gives "/tmp".
std::string ParentOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

RunTimeError WriteFailure(int err, const std::string& path) {
  return RunTimeError::OnFile(WriteErrorNumber(err), path,
                              "cannot write the PDF file " + path + ": " + std::strerror(err));
}

RunTimeError NameFailure(int err, const std::string& path) {
  return RunTimeError::OnFile(OpenErrorNumber(err), path,
                              "cannot name the PDF file " + path + ": " + std::strerror(err));
}

// Renames `from` to `to` unless `to` is there: 0, or the errno. Where the file system
// cannot rename that way, a second link is made and the first removed.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // link, too, fails with EEXIST when the name is taken, so this way round also never replaces a
  // file, and the caller can count on that errno to try another name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

PdfPrinter::PdfPrinter(PdfPrinterOptions options) : options_(std::move(options)) {}

PdfPrinter::~PdfPrinter() {
  Abandon();
}

// A trailing slash decides without looking at the disk, so a folder still to be made counts as
// one. Otherwise the disk is asked at each call and the answer can change, which is why Open keeps
// it in folderTarget_.
bool PdfPrinter::IsFolderTarget() const {
  if (options_.path.ends_with('/')) return true;
  struct stat st {};
  return ::stat(options_.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string PdfPrinter::Folder() const {
  if (!IsFolderTarget()) return ParentOf(options_.path);
  // ParentOf needs the path without its trailing slash: "out/pdf/" becomes "out/pdf", whose parent
  // is "out", while the parent of "out/pdf/" would be "out/pdf" itself. The size test keeps the
  // root as "/".
  std::string folder = options_.path;
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder.empty() ? "." : folder;
}

// Compares device and inode rather than the text of the path, so a link to a refused file or
// another spelling of its path is caught as well. A path that stat cannot reach is not refused.
bool PdfPrinter::Refused(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 &&
         std::find(options_.refused.begin(), options_.refused.end(),
                   FileIdentity{st.st_dev, st.st_ino}) != options_.refused.end();
}

std::string PdfPrinter::WhyNotReady() {
  if (options_.path.empty()) return "no PDF file or folder is named";
  const std::string folder = Folder();
  if (!IsFolderTarget()) {
    if (Refused(options_.path)) return options_.path + " is a file the program reads";
    return FolderProblem(folder);
  }
  // A folder that is not there yet is made by the first report.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT) return FolderProblem(ParentOf(folder));
  return FolderProblem(folder);
}

int PdfPrinter::CannotStart(std::string file, std::string problem) {
  failedFile_ = std::move(file);
  problem_ = std::move(problem);
  // The message line names the file; the log keeps what is wrong with it.
  AppendPrinterLog("pdf:" + options_.path, "the report could not start", problem_);
  return kFileNotFound;
}

// The cheapest source comes first: the font of an earlier Open, the one given in the options, the
// shared memo, and only then a search. Returns 0 with font_ set, or the number from CannotStart
// with font_ still empty, so the next Open looks again.
int PdfPrinter::FindFont() {
  if (font_) return 0;
  if (options_.font) {
    font_ = options_.font;
    return 0;
  }
  FontMemo* memo = options_.fontMemo.get();
  // The memo is shared between printers that may name different font files, so its font counts
  // only when it was looked for under the same name.
  if (memo != nullptr && memo->font && memo->named == options_.fontFile) {
    font_ = memo->font;
    return 0;
  }
  const FontSearch search =
      options_.fontFile.empty() ? FindMonospacedFont() : CheckFontFile(options_.fontFile);
  if (!search.problem.empty()) {
    // Without fontconfig there was no search: the file missing is the library's.
    const char* sought = Fontconfig() == nullptr ? kFontconfigLibraryName : kPreferredFontFile;
    return CannotStart(options_.fontFile.empty() ? sought : options_.fontFile, search.problem);
  }
  font_ = search.font;
  if (memo != nullptr) *memo = {options_.fontFile, search.font};
  return 0;
}

// What can fail without touching the disk is checked first, and the temporary file comes last.
// Since file_ is set only once that file exists, an Open that fails leaves no report open and
// nothing for Close to do.
int PdfPrinter::Open() {
  if (file_) return kFileAlreadyOpen;
  problem_.clear();
  failedFile_.clear();
  written_.clear();
  if (options_.path.empty()) return kBadFileName;
  std::string why;
  if (Hpdf(&why) == nullptr) {
    return CannotStart(kHpdfLibraryName, why + ": install " + kHpdfPackage);
  }
  if (Zlib(&why) == nullptr)
    return CannotStart(kZlibLibraryName, why + ": install " + kZlibPackage);
  if (const int number = FindFont(); number != 0) return number;

  // Taken once: the report is named as its target was when it started.
  folderTarget_ = IsFolderTarget();
  folder_ = Folder();
  if (!folderTarget_ && Refused(options_.path)) return kPathFileAccessError;
  // EEXIST is the usual case of a folder already there. Only the last part of the path is made; a
  // missing parent fails with ENOENT.
  if (folderTarget_ && ::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
    return OpenErrorNumber(errno);
  }
  const std::string base = folderTarget_ ? ReadableFileWord(options_.name)
                                         : std::filesystem::path(options_.path).filename().string();
  // For the target "out/jan.pdf" this is "out/.jan.pdf.XXXXXX", and mkostemp overwrites the X's in
  // place, so name then holds the real path. Being in the target's own folder lets the later
  // rename stay within one file system.
  std::string name = folder_ + "/." + base + ".XXXXXX";
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return OpenErrorNumber(errno);
  file_ = std::move(fd);
  temporaryPath_ = std::move(name);
  started_ = options_.clock ? options_.clock() : std::time(nullptr);
  interpreter_.emplace(PrinterForm(options_.setup));
  pauses_.clear();
  failed_ = false;
  return 0;
}

void PdfPrinter::Write(std::string_view bytes) {
  if (!file_) throw RunTimeError(kBadFileNumber);
  // After memory has run out the rest of the report is dropped without a further error; the caller
  // heard of it once, and Close only cleans up.
  if (failed_) return;
  try {
    interpreter_->Feed(bytes);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    throw RunTimeError(kOutOfMemory, "not enough memory for the PDF of the report");
  }
}

// Positions are kept in the order the report reached them, and LayOutPages gets them with the
// pages.
void PdfPrinter::Flush() {
  if (file_ && !failed_) pauses_.push_back(interpreter_->position());
}

void PdfPrinter::WriteFile(std::string_view bytes) {
  if (const int err = WriteAll(file_.get(), bytes); err != 0) {
    throw WriteFailure(err, temporaryPath_);
  }
}

std::string PdfPrinter::NameTheFile() {
  const std::string& temporary = temporaryPath_;
  if (!folderTarget_) {
    // The file each report writes anew, unless it has become a file the program reads.
    if (Refused(options_.path)) {
      throw RunTimeError::OnFile(kPathFileAccessError, options_.path,
                                 "the PDF file " + options_.path + " is a file the program reads");
    }
    // A plain rename replaces an older PDF in one step, so a reader finds either the old file or
    // the new one, never a part.
    if (::rename(temporary.c_str(), options_.path.c_str()) != 0) {
      throw NameFailure(errno, options_.path);
    }
    return options_.path;
  }
  std::tm local{};
  localtime_r(&started_, &local);
  // Tries one count after another until a name is free. Only EEXIST leads to the next count; any
  // other errno would come back for each name, so it ends the search.
  for (int count = 1; count <= kMostFilesAMinute; ++count) {
    const std::string name = folder_ + "/" + PdfFileName(options_.name, local, count);
    const int err = RenameNoReplace(temporary, name);
    if (err == 0) return name;
    if (err != EEXIST) throw NameFailure(err, name);
  }
  throw RunTimeError::OnFile(kPathFileAccessError, folder_,
                             "too many PDF files of one report in one minute");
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
    // The interpreter has handed over its pages and is freed before WritePdf needs memory of its
    // own.
    interpreter_.reset();
    const MonospacedFont* font = font_ ? &*font_ : nullptr;
    WritePdf(pages, {.font = font, .title = options_.name},
             [this](std::string_view bytes) { WriteFile(bytes); });
    // The name is given only to a file whose bytes are on the disk.
    if (::fsync(file_.get()) != 0 && errno != EINVAL) throw WriteFailure(errno, temporaryPath_);
    // A close interrupted by a signal has closed the file all the same.
    if (::close(file_.Release()) != 0 && errno != EINTR) throw WriteFailure(errno, temporaryPath_);
    written_ = NameTheFile();
    // Cleared only after the file has its final name. If NameTheFile throws, the path is still set
    // and Abandon removes the temporary file.
    temporaryPath_.clear();
  } catch (const PdfError& e) {
    Abandon();
    throw RunTimeError(e.outOfMemory() ? kOutOfMemory : kDeviceIoError, e.what());
  } catch (const std::bad_alloc&) {
    Abandon();
    throw RunTimeError(kOutOfMemory, "not enough memory for the PDF of the report");
  } catch (...) {
    // The RunTimeErrors of WriteFile and NameTheFile already carry their number and file, so they
    // pass on unchanged once the temporary file is gone.
    Abandon();
    throw;
  }
}

// Each step does nothing when there is nothing to give up, so this can follow a finished Close or
// another Abandon. The cleared path keeps a later call from unlinking a name this report no longer
// owns.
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
