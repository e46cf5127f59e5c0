#include "shell/print_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "data/data_files.h"
#include "data/files_read.h"
#include "data/suite_context.h"
#include "output/report_answers.h"
#include "output/report_channel.h"
#include "platform/batch_backend.h"
#include "platform/platform.h"
#include "platform/progress_line.h"
#include "shell/command_line.h"
#include "shell/dispatch.h"
#include "shell/main_loop.h"
#include "shell/print_options.h"
#include "shell/program.h"
#include "shell/start_up.h"

namespace vevuz1 {
namespace {

// How far the report has got, on standard error when that is a terminal.
class ProgressOnTerminal final : public ReportProgress {
 public:
  ProgressOnTerminal(Backend& clock, std::string name)
      : clock_(clock), name_(std::move(name)), line_(STDERR_FILENO) {}

  void Start(long total) override {
    total_ = total;
    At(0);
  }
  void At(long done) override {
    line_.Show(name_ + ": " + std::to_string(done) + " of " + std::to_string(total_),
               clock_.NowMicros(), done == 0 || done == total_);
  }
  void Clear() { line_.Clear(); }

 private:
  Backend& clock_;
  std::string name_;
  ProgressLine line_;
  long total_ = 0;
};

// A closed standard descriptor would be taken by the next file the program opens, and a
// report for standard output, or a message, would land in it.
void KeepStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDWR);
  }
}

int UsageFailure(std::ostream& err, const std::string& message) {
  err << "vevuz1 print: " << message << "\n" << kPrintUsage << "\n";
  return 2;
}

}  // namespace

int PrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  KeepStandardDescriptors();
  PrintRequest request;
  try {
    request = ParsePrintCommand(args);
  } catch (const UsageError& e) {
    return UsageFailure(err, e.message);
  }
  if (request.help) {
    out << PrintHelpText();
    return 0;
  }
  if (request.list) {
    out << PrintListText();
    return 0;
  }

  CommandLine line;
  line.context = request.context;
  SuiteContext context;
  DataFiles files;
  try {
    const std::string contextPath = ResolveContextPath(line);
    // A script or a cron job (which starts in the home folder) wants the context named,
    // not a demo league.
    context = LoadStartContext(line, contextPath,
                               "vevuz1 print takes the context from --context FILE or "
                               "$VEVUZ1_CONTEXT");
    if (request.to) {
      // As the command line names it: a path from the current folder.
      context.printerDevice = DeviceFromCommandLine(*request.to);
      if (const std::string file = PrinterIsFileRead(context, *request.to); !file.empty()) {
        return UsageFailure(err, "--to '" + *request.to + "' is '" + file +
                                     "', a file vevuz1 reads: the report would be written into it");
      }
    }
    files = DataFiles::Open(context);
    CheckPrinterIsNoFileRead(context);
  } catch (const ContextError& e) {
    err << e.what() << "\n";
    return 2;
  }

  BatchBackend backend;
  Platform platform(backend);
  Program p(platform, context, files);
  auto progress = std::make_shared<ProgressOnTerminal>(backend, std::string(request.report.name));
  request.answers.progress = progress;
  p.answers = std::move(request.answers);
  p.mainChoice = request.report.mainChoice;
  p.subChoice = request.report.subChoice;

  bool delivered = false;
  std::optional<std::string> badAnswer;
  std::string failure;
  try {
    // The failures are the menus' own: the error trap words them, in a message box that
    // this backend hands over as text.
    RunTrapped(p, [&](Program& q) {
      StartUp(q);
      Dispatch(q);
      delivered = true;
    });
  } catch (const AnswerError& e) {
    AbandonReportOutput(p);
    badAnswer = e.message;
  } catch (const NoOperator&) {
    AbandonReportOutput(p);
    failure = std::string(request.report.name) + " asked a question that no option answers";
  }
  progress->Clear();
  for (const std::string& message : backend.Messages()) err << "vevuz1: " << message << "\n";
  // The screen's words say only that the printer is not ready; the command line says why.
  if (!p.output.printerNotReadyWhy.empty()) {
    err << "vevuz1 print: the printer '" << p.ctx.printerDevice
        << "' is not ready: " << p.output.printerNotReadyWhy << "\n";
  }
  if (badAnswer) return UsageFailure(err, *badAnswer);
  if (!delivered && failure.empty() && backend.Messages().empty()) {
    failure = std::string(request.report.name) + " was not printed";
  }
  if (!failure.empty()) err << "vevuz1 print: " << failure << "\n";
  err << std::flush;
  // A message is the program telling the operator something went wrong, even where the
  // menus go on after it: a run that had one is not taken as delivered.
  return delivered && backend.Messages().empty() && failure.empty() ? 0 : 1;
}

}  // namespace vevuz1
