#pragma once
// A printer that makes a PDF file of each report: the report's bytes, control texts and
// all, go through the printer interpreter as they would through a dot-matrix printer, and
// at the end of the report the pages it printed are laid out and written as one PDF file.
//
// The target is a file or a folder. A file is written anew by each report. A folder (a path
// ending in '/', or naming a folder) gets a file of its own for each report, named from the
// report's name and the time it started (pdf_file_name.h), never one that is there already.
//
// The file appears whole or not at all: the report is written under a temporary name in
// the target's folder (".NAME.XXXXXX", mode 0600), flushed to the disk and renamed when the
// report closes. A report given up, a port destroyed without Close and a failed Close
// leave neither the temporary file nor a new PDF (an older file of that name stays as it
// was).

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/find_mono_font.h"
#include "platform/pdf_layout.h"
#include "platform/pdf_settings.h"
#include "platform/printer.h"
#include "platform/printer_interpreter.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

struct PdfPrinterOptions {
  std::string path;  // the file, or the folder
  std::string name;  // what the report is called: the file's name in a folder, the title
  PdfPageSetup setup;
  // The TrueType font for characters Courier lacks: a file named by the operator, a font
  // already found (`font`, or in the memo for the file named), or else fontconfig's.
  std::string fontFile;
  std::optional<MonospacedFont> font;
  std::shared_ptr<FontMemo> fontMemo;
  // Files the target file may not be (the files the program reads).
  std::vector<FileIdentity> refused;
  // The time a report starts, for its name in a folder; null: the system's clock.
  std::function<std::time_t()> clock;
};

class PdfPrinter final : public PrinterPort {
 public:
  explicit PdfPrinter(PdfPrinterOptions options);
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;
  // An open report is given up (Abandon).
  ~PdfPrinter() override;

  // Ready for a file when its folder exists and can be written and the file is not one of
  // the refused; for a folder when it exists and can be written, or is to be made (its path
  // ends in '/') in a folder that exists and can be written.
  std::string WhyNotReady() override;
  // Loads libharu the first time (hpdf_library.h), finds the font (fontconfig loaded for
  // its search, fontconfig_library.h), 53 when a library or the font is not there:
  // FailedFile names its file, problem() says why and what to install, and the printer log
  // keeps that line. Then makes a folder target that is not there yet, then the temporary
  // file: 0, or 76 path not found, 70 permission denied, 75 a refused target, 61 disk full,
  // 67 too many files, 64 a bad name, 57 otherwise; 55 when already open.
  int Open() override;
  // Interprets the bytes; nothing reaches the disk before Close. 52 when not open, 7 when
  // memory runs out.
  void Write(std::string_view bytes) override;
  // Notes where the report waits for the operator (a label sheet takes the alignment
  // sample once, however often it is printed).
  void Flush() override;
  // Writes the PDF into the temporary file, flushes it to the disk and gives it its name.
  // Failures leave no file and throw RunTimeError: 61 disk full (or the file size limit),
  // 70 permission denied, 75 a refused target, 7 out of memory, 57 otherwise (libharu, the
  // font). Only cleans up after a failure Write reported; nothing to do when not open.
  void Close() override;
  // Ends the report without a PDF: the temporary file is removed. Never throws.
  void Abandon() noexcept override;

  std::string FileWritten() const override { return written_; }
  std::string FailedFile() const override { return failedFile_; }

  // While a report is open, the file it is written into; "" otherwise.
  const std::string& temporaryPath() const { return temporaryPath_; }
  // Why the last Open gave 53, as one line.
  const std::string& problem() const { return problem_; }

 private:
  bool IsFolderTarget() const;
  std::string Folder() const;
  bool Refused(const std::string& path) const;
  // Notes why the report cannot start, naming `file`: 53.
  int CannotStart(std::string file, std::string problem);
  int FindFont();
  void WriteFile(std::string_view bytes);
  // Gives the temporary file its name; the name.
  std::string NameTheFile();

  PdfPrinterOptions options_;
  std::optional<PrinterInterpreter> interpreter_;  // while a report is open
  std::vector<PrintPosition> pauses_;
  UniqueFd file_;
  std::string temporaryPath_;
  // The report's target as it was when the report started.
  bool folderTarget_ = false;
  std::string folder_;
  std::time_t started_ = 0;
  std::optional<MonospacedFont> font_;
  std::string written_;
  std::string failedFile_;
  std::string problem_;
  bool failed_ = false;
};

}  // namespace vevuz1
