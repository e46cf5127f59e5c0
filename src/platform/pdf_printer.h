#pragma once
// A printer that makes a PDF file of each report: the report's bytes, control texts and
// all, go through the printer interpreter as they would through a dot-matrix printer, and
// at the end of the report the pages it printed are laid out and written as one PDF file.
//
// The file appears whole or not at all: the report is written under a temporary name in
// the target's folder (".NAME.XXXXXX", mode 0600), flushed to the disk and renamed over
// NAME when the report closes. A report given up, a port destroyed without Close and a
// failed Close leave neither the temporary file nor a new PDF (an older file of that
// name stays as it was).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/find_mono_font.h"
#include "platform/pdf_layout.h"
#include "platform/printer.h"
#include "platform/printer_interpreter.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

struct PdfPrinterOptions {
  std::string path;  // the PDF file each report writes anew
  PdfPageSetup setup;
  // The TrueType font for characters Courier lacks: a file named by the operator, a font
  // already found (by an earlier port for the same device), or else fontconfig's.
  std::string fontFile;
  std::optional<MonospacedFont> font;
  std::string title;  // the documents' title, "" for none
};

class PdfPrinter final : public PrinterPort {
 public:
  explicit PdfPrinter(PdfPrinterOptions options);
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;
  // An open report is given up (Abandon).
  ~PdfPrinter() override;

  // The target's folder exists and can be written, and the target is not a folder.
  bool Ready() override;
  // Finds the font (53 when there is none: problem() says why), then makes the temporary
  // file: 0, or 76 path not found, 70 permission denied, 75 the target is a folder, 61
  // disk full, 67 too many files, 64 a bad name, 57 otherwise; 55 when already open.
  int Open() override;
  // Interprets the bytes; nothing reaches the disk before Close. 52 when not open, 7 when
  // memory runs out.
  void Write(std::string_view bytes) override;
  // Notes where the report waits for the operator (a label sheet takes the alignment
  // sample once, however often it is printed).
  void Flush() override;
  // Writes the PDF into the temporary file, flushes it to the disk and renames it to the
  // target. Failures leave no file and throw RunTimeError: 61 disk full (or the file size
  // limit), 70 permission denied, 7 out of memory, 57 otherwise (libharu, the font). Only
  // cleans up after a failure Write reported; nothing to do when not open.
  void Close() override;
  // Ends the report without a PDF: the temporary file is removed. Never throws.
  void Abandon() noexcept;

  const std::string& path() const { return options_.path; }
  // While a report is open, the file it is written into; "" otherwise.
  const std::string& temporaryPath() const { return temporaryPath_; }
  // Why the last Open gave 53, as one line for the screen.
  const std::string& problem() const { return problem_; }
  // The font found at the first Open, to hand to the next port for the same device.
  const std::optional<MonospacedFont>& font() const { return options_.font; }

 private:
  void WriteFile(std::string_view bytes);

  PdfPrinterOptions options_;
  std::optional<PrinterInterpreter> interpreter_;  // while a report is open
  std::vector<PrintPosition> pauses_;
  UniqueFd file_;
  std::string temporaryPath_;
  std::string problem_;
  bool failed_ = false;
};

}  // namespace vevuz1
