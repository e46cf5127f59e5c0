#include "output/route_report.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/files_read.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "output/report_state.h"
#include "output/show_report_file.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "ui/abandon.h"
#include "ui/popup_menu.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kPrinterChoice = 1;
constexpr int kScreenChoice = 2;
constexpr int kSpooling = 3;

constexpr std::string_view kNotReady = " PRINTER NOT READY - PLEASE CORRECT! ";
constexpr std::string_view kSuspended = " PRINTING SUSPENDED ...... ";
constexpr std::string_view kTerminated = "Printing Terminated ...";
constexpr std::string_view kPressAnyKey = "[ Press any KEY to continue ]";
// Where the progress screen shows how to pause and stop (ShowPrintHint).
constexpr int kHintRow = 23;
constexpr int kHintCol = 20;
constexpr std::size_t kHintLength =
    std::string_view("Press F2 to pause, ESC to stop printing").size();

std::string TargetMessage(const ReportOutput& out) {
  return " Printing to " + out.targetText + " .... ";
}

// The run-time error that stands for a spool file FileCreateNameless could not make.
int SpoolErrorNumber(int code) {
  switch (code) {
    case kDosFileNotFound:
    case kDosPathNotFound:
      return kPathNotFound;
    case kDosShortTransfer:
      return kDiskFull;
    case kDosTooManyOpenFiles:
      return kTooManyFiles;
    default:
      // No right to write in the folder, or the file system refused.
      return kPathFileAccessError;
  }
}

int AskDestination(ReportState& p) {
  for (;;) {
    std::vector<std::string> items = {"******** OUTPUT OPTIONS *********", "1. Output to Printer",
                                      "2. Output to Screen "};
    int choice = kPrinterChoice;
    PopupMenu(p.io, p.colours(), p.help(), {10, 20}, items, choice, 2);
    if (choice == kPrinterChoice || choice == kScreenChoice) return choice;
    // The report has already been asked for: there is no way back from here.
    p.io.Beep();
  }
}

// While the printer takes nothing, the operator may still stop the report, as between
// records: Esc or the right button. Other keys (F2 among them) wait for the report's own
// look at the keyboard between records.
class OperatorWait final : public DeviceWaiter {
 public:
  explicit OperatorWait(Platform& io) : io_(io) {}
  std::int64_t NowMicros() override { return io_.backend().NowMicros(); }
  Outcome Wait(std::span<pollfd> fds, int timeoutMs) override {
    const bool ready = io_.WaitDevice(fds, timeoutMs);
    if (io_.TakeStopRequest()) return Outcome::kStop;
    return ready ? Outcome::kReady : Outcome::kNothing;
  }

 private:
  Platform& io_;
};

// The [pdf] table as the PDF printer takes it; the label sheet only for a report of labels.
PdfSettings PdfSettingsOf(const ReportState& p) {
  PdfSettings pdf;
  pdf.setup.paper = PaperNamed(p.ctx.pdfPaper).value_or(PaperSize::kLetter);
  pdf.setup.marginLeftInches = p.ctx.pdfMarginLeft;
  pdf.setup.marginTopInches = p.ctx.pdfMarginTop;
  if (p.page.labels)
    pdf.setup.labels = LabelSheetNamed(p.ctx.pdfLabels).value_or(LabelSheet::kNone);
  pdf.fontFile = p.ctx.pdfFont;
  pdf.fontMemo = p.output.pdfFont;
  return pdf;
}

// true with the printer open on the channel; false when it is not ready and the operator
// has been told so.
bool OpenPrinter(ReportState& p) {
  ReportOutput& out = p.output;
  out.targetText = p.ctx.printerLabel;
  PrinterOptions options;
  options.waiter = std::make_shared<OperatorWait>(p.io);
  options.timeoutSeconds = p.ctx.printerTimeoutSeconds;
  // Asked afresh each time: a form template may have come since.
  options.refused = IdentitiesOfFilesRead(p.ctx);
  options.pdf = PdfSettingsOf(p);
  options.reportName = out.reportName;
  std::unique_ptr<PrinterPort> printer = MakePrinter(p.ctx.printerDevice, std::move(options));
  if (!PrinterReady(printer.get())) {
    out.printerNotReadyWhy = printer ? printer->WhyNotReady() : std::string();
    MessageBox(p.io, p.colours(), kNotReady);
    return false;
  }
  printer->SetWidth(p.page.width);
  if (const int number = printer->Open(); number != 0) {
    // The message names the device, or the file the device needed (a PDF printer's font).
    const std::string failed = printer->FailedFile();
    p.ctx.currentPath = failed.empty() ? p.ctx.printerDevice : failed;
    throw RunTimeError::OnFile(number, p.ctx.currentPath);
  }
  p.reportChannel.AttachPrinter(std::move(printer));
  return true;
}

void OpenSpool(ReportState& p) {
  ReportOutput& out = p.output;
  // The operator knows the spool file by this name, though on disk it has none.
  out.targetText = p.ctx.programDir + "JUNK.$$$";
  if (const int code = p.reportChannel.CreateSpool(p.ctx.programDir); code != 0) {
    p.ctx.currentPath = out.targetText;
    throw RunTimeError::OnFile(SpoolErrorNumber(code), out.targetText);
  }
  out.state = kSpooling;
}

// The report became a file: where it is, on the row that said where it was going, until the
// operator has seen it (the main menu would cover it at once). A path too long for the row
// keeps its end, where the file's own name is.
void ShowFileWritten(ReportState& p, const std::string& file) {
  ReportOutput& out = p.output;
  std::string text = " Printed to " + file + " ";
  if (text.size() > Screen::kCols) {
    text = " Printed to ..." + file.substr(file.size() - (Screen::kCols - 16)) + " ";
  }
  const int col = std::min(out.messageCol, Screen::kCols + 1 - static_cast<int>(text.size()));
  PutText(p.screen(), text, out.messageRow, col, p.ctx.highlightAttr);
  std::string prompt(kPressAnyKey);
  prompt.resize(std::max(prompt.size(), kHintLength), ' ');
  PutText(p.screen(), prompt, kHintRow, kHintCol, p.colours().prompt);
  p.io.WaitKeyOrClick();
}

}  // namespace

void OpenReportOutput(ReportState& p) {
  ReportOutput& out = p.output;
  if (out.state == kSpooling && !p.reportChannel.IsOpen()) out.state = 0;
  // A spool file left open by a report that did not close it takes this report's lines
  // too; only a closed channel asks where to go.
  if (out.state != kSpooling) {
    // A printer left open by such a report gets what it was sent before anything new.
    if (p.reportChannel.IsOpen()) p.reportChannel.Close();
    if (p.answers) {
      // From the command line the report goes to the printer, and a printer that is not
      // ready cannot be put right meanwhile: its message says why the run ends.
      if (!OpenPrinter(p)) throw Abandon{};
    } else {
      for (;;) {
        const int choice = AskDestination(p);
        if (choice == kScreenChoice) {
          OpenSpool(p);
          break;
        }
        if (OpenPrinter(p)) break;
      }
    }
  }
  PutText(p.screen(), TargetMessage(out), out.messageRow, out.messageCol, p.ctx.highlightAttr);
}

void CloseReportOutput(ReportState& p) {
  ReportOutput& out = p.output;
  PutText(p.screen(), std::string(TargetMessage(out).size(), ' '), out.messageRow, out.messageCol,
          p.ctx.normalAttr);
  if (out.state != kSpooling) {
    // From the command line the caller named the file itself, and no one is there to see it.
    const std::string file = p.reportChannel.Close();
    if (!file.empty() && !p.answers) ShowFileWritten(p, file);
    return;
  }
  out.state = 0;
  FileHandle spool = p.reportChannel.TakeSpool();
  Screen& screen = p.screen();
  screen.cursor.row = 15;
  screen.cursor.col = 10;
  PrintText(screen, "Preparing Report for Screen ....");
  // Shown while a long report loads.
  p.io.Present();
  ShowReportFile(p, std::move(spool));
}

void CheckPrintKeys(ReportState& p, int& stopped) {
  stopped = 0;
  const KeyInput k = p.io.GetKey();
  if (k.ascii == ch::kEsc || k.right != 0) {
    ReportLine(p).Text(kTerminated).EndPage();
    stopped = 1;
    return;
  }
  if (k.IsScan(scan::kF2)) {
    // The operator may be pausing to look at the paper: it must show everything so far.
    FlushReport(p);
    MessageBox(p.io, p.colours(), kSuspended);
  }
}

void EndStoppedReport(ReportState& p) noexcept {
  try {
    // The port takes the stop text as any output, and drops it with the rest.
    if (p.reportChannel.IsOpen()) ReportLine(p).Text(kTerminated).EndPage();
  } catch (...) {
    // Nothing of it could reach the printer anyway.
  }
  AbandonReportOutput(p);
}

void StopCheck(ReportState& p) {
  int stopped = 0;
  CheckPrintKeys(p, stopped);
  if (stopped == 0) return;
  if (p.reportChannel.IsOpen()) CloseReportOutput(p);
  throw Abandon{};
}

bool IsPrinterOutput(const ReportState& p) {
  return p.output.state < 2;
}

}  // namespace vevuz1
