#pragma once
// What the context's printer device text names, read once: the context reader resolves
// and writes back only a path, the files check looks only at a path, and MakePrinter
// builds the port from the kind and its target.
//   "|COMMAND ARGS"      a command fed on its standard input (target: COMMAND ARGS)
//   "cups:QUEUE"         a CUPS queue given the bytes as they are (target: QUEUE)
//   "cups-text:QUEUE"    a CUPS queue given text jobs (target: QUEUE)
//   "pdf:PATH"           a PDF file of each report (target: PATH): PATH ending in '/' or
//                        naming a folder gets a new file per report, any other PATH is
//                        the file each report writes anew (pdf_printer.h)
//   "-"                  the program's standard output (given on the command line; a
//                        context's "-" is a file of that name)
//   ""                   no printer at all
//   any other text       a device or file path, appended to (target: the path)

#include <string>
#include <string_view>

namespace vevuz1 {

struct PrinterDevice {
  enum class Kind { kNone, kPipe, kCups, kCupsText, kPdf, kPath, kStdout };

  PrinterDevice() = default;
  // Reads a device text. Not explicit: a device text is a device wherever one is wanted.
  PrinterDevice(std::string_view text);  // NOLINT(google-explicit-constructor)
  PrinterDevice(const std::string& text) : PrinterDevice(std::string_view(text)) {}
  PrinterDevice(const char* text) : PrinterDevice(std::string_view(text)) {}

  bool IsPath() const { return kind == Kind::kPath; }
  // The device text that reads back as this device.
  std::string Text() const;

  Kind kind = Kind::kNone;
  std::string target;
};

}  // namespace vevuz1
