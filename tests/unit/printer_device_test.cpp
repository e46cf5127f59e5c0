/*
 * Runs a table of device texts through PrinterDevice and checks the kind, the target and the text
 * written back. A recognised prefix selects the kind and is cut from the target, while a text that
 * is neither empty, a lone dash nor prefixed is kept whole as a path.
 */
#include "platform/printer_device.h"

#include <gtest/gtest.h>

namespace vevuz1 {
namespace {

TEST(PrinterDeviceTest, EachDeviceTextIsReadIntoItsKindAndTarget) {
  using Kind = PrinterDevice::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* target;
  };
  // Prefixes are matched in lower case, so "cups-text:back room" gives kCupsText with target "back
  // room", but "CUPS:office" is a path with its prefix still in the target.
  const Case cases[] = {
      {"|lp -d office", Kind::kPipe, "lp -d office"},
      {"|", Kind::kPipe, ""},
      {"cups:office", Kind::kCups, "office"},
      {"cups:", Kind::kCups, ""},
      {"cups-text:", Kind::kCupsText, ""},
      {"cups-text:back room", Kind::kCupsText, "back room"},
      {"pdf:~/league-prints/", Kind::kPdf, "~/league-prints/"},
      {"pdf:phonebook.pdf", Kind::kPdf, "phonebook.pdf"},
      {"pdf:", Kind::kPdf, ""},
      {"", Kind::kNone, ""},
      {"-", Kind::kStdout, ""},
      {"/dev/usb/lp0", Kind::kPath, "/dev/usb/lp0"},
      {"printer.out", Kind::kPath, "printer.out"},
      // Only the start counts: these are file names.
      {"cupsfile", Kind::kPath, "cupsfile"},
      {"CUPS:office", Kind::kPath, "CUPS:office"},
      {" |lp", Kind::kPath, " |lp"},
      {"out|lp", Kind::kPath, "out|lp"},
      {"PDF:x", Kind::kPath, "PDF:x"},
      {"pdfs/out.prn", Kind::kPath, "pdfs/out.prn"},
      {"./-", Kind::kPath, "./-"},
      {"--", Kind::kPath, "--"},
  };
  for (const Case& c : cases) {
    const PrinterDevice device(c.text);
    EXPECT_EQ(device.kind, c.kind) << c.text;
    EXPECT_EQ(device.target, c.target) << c.text;
    EXPECT_EQ(device.IsPath(), c.kind == Kind::kPath) << c.text;
    // The prefix cut from the target has to come back here, even where nothing follows it, as in
    // "cups:".
    EXPECT_EQ(device.Text(), c.text) << "written back as it was read";
  }
}

}  // namespace
}  // namespace vevuz1
