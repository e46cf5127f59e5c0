// vevuz1: the reports program of the league suite.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/files_read.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/terminal_backend.h"
#include "shell/command_line.h"
#include "shell/hand_over.h"
#include "shell/main_loop.h"
#include "shell/print_command.h"
#include "shell/program.h"
#include "shell/program_exit.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr const char* kUsage =
    "Usage: vevuz1 [--context FILE] [--keys SCRIPT [--snapshots DIR] [--events FILE]]\n"
    "       vevuz1 --demo [DIR]\n"
    "       vevuz1 print REPORT [options]   (vevuz1 print --help)\n"
    "\n"
    "The reports program of the league suite: master listings, phonebooks, ballots,\n"
    "labels, statistics and forms from the league's data files.\n"
    "\n"
    "  --context FILE    the suite context file (else $VEVUZ1_CONTEXT, else ./SUITE.TOML)\n"
    "  --demo [DIR]      make a demo league in DIR when it is not there, and start on it\n"
    "                    (default: $XDG_DATA_HOME/vevuz1-demo or ~/.local/share/vevuz1-demo)\n"
    "  --keys SCRIPT     run without a terminal, reading keys from SCRIPT ('-' = stdin)\n"
    "  --snapshots DIR   with --keys: write screen snapshots into DIR\n"
    "  --events FILE     with --keys: append the event log to FILE\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

// Collects the whole script as one string before any of it is parsed; "-" reads standard input up
// to its end. A file that cannot be opened throws ContextError, which Main turns into exit status
// 2.
std::string ReadScript(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(path, std::ios::binary);
  // The message carries its own "vevuz1: " because Main prints a ContextError as it stands, while
  // it adds that prefix to a KeyScriptError.
  if (!in) throw ContextError("vevuz1: cannot read key script '" + path + "'");
  text << in.rdbuf();
  return text.str();
}

// Runs the program on either backend. Platform and Program are locals here, so they are gone
// before the caller's backend is, also when an exception passes through.
int RunOn(Backend& backend, SuiteContext& context, DataFiles& files) {
  Platform platform(backend);
  Program program(platform, context, files);
  try {
    return RunProgram(program);
  } catch (const ProgramExit& exit) {
    // Logged here so that both backends record the exit; the rethrow leaves the status and the
    // farewell to Main. ScriptEnded and Terminated pass by without a log line.
    backend.LogEvent("exit " + std::to_string(exit.status));
    throw;
  }
}

int Main(int argc, char** argv) {
  // Under a file size limit (ulimit -f) a write past it would kill the program in the middle
  // of a report; ignored, the write fails with EFBIG, which is a full disk (error 61).
  std::signal(SIGXFSZ, SIG_IGN);
  // Taken ahead of every branch, so the print command consumes the mark too, although only the
  // interactive start below uses the answer.
  const bool handedOver = TakeHandOverMark();
  if (argc > 1 && std::string_view(argv[1]) == "print") {
    // Skips the program name and the word "print": "vevuz1 print X --help" hands over X and
    // --help. The command line parser below never sees these arguments.
    return PrintCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  CommandLine args;
  try {
    args = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ContextError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  // Answered before the context is looked up, so help and version work without a league. With both
  // given, help wins.
  if (args.help) {
    std::cout << kUsage;
    return 0;
  }
  if (args.version) {
    std::cout << "vevuz1 " << VEVUZ1_VERSION << "\n";
    return 0;
  }

  // Lives outside the try block because it may be printed only after the terminal backend has been
  // destroyed.
  std::optional<std::string> farewell;
  int status = 0;
  try {
    const std::string contextPath = ResolveContextPath(args);
    SuiteContext context = LoadStartContext(args, contextPath);
    // A hand-over file is read once; one the user names is theirs to keep.
    if (handedOver && ContextFromEnvironment(args)) RemoveHandOverFile(contextPath);
    // The data files are opened before a backend exists, so a missing file is reported as a plain
    // line on standard error.
    DataFiles files = DataFiles::Open(context);
    CheckPrinterIsNoFileRead(context);

    if (args.keys) {
      const std::vector<ScriptToken> tokens = ParseKeyScript(ReadScript(*args.keys));
      HeadlessOptions options;
      options.snapshotDir = args.snapshots.value_or("");
      options.eventLog = args.events.value_or("");
      HeadlessBackend backend(tokens, options);
      try {
        status = RunOn(backend, context, files);
      } catch (const ScriptEnded&) {
        // Running out of keys counts as a normal end with status 0. RunOn logs only ProgramExit,
        // so the line is written here.
        backend.LogEvent("exit 0");
        status = 0;
      } catch (const ProgramExit& exit) {
        status = exit.status;
      }
      // Returns before the terminal check and the farewell, neither of which applies to a scripted
      // run.
      return status;
    }

    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      std::cerr << "vevuz1: standard input and output must be a terminal (or use --keys)\n";
      return 2;
    }
    int signal = 0;
    {
      TerminalBackend backend;
      try {
        status = RunOn(backend, context, files);
      } catch (const ProgramExit& exit) {
        status = exit.status;
        farewell = exit.farewell;
      } catch (const Terminated& t) {
        signal = t.signal;
      }
    }  // the terminal is given back here
    if (signal != 0) {
      // The signal is raised again under its default action, so the parent process sees a death by
      // signal. The return is reached only if that did not end the process: SIGTERM, 15, would
      // give 143.
      std::signal(signal, SIG_DFL);
      std::raise(signal);
      return 128 + signal;
    }
  } catch (const ContextError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const KeyScriptError& e) {
    std::cerr << "vevuz1: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "vevuz1: " << e.what() << "\n";
    return 1;
  }
  if (farewell) std::cout << *farewell << std::flush;
  return status;
}

}  // namespace
}  // namespace vevuz1

int main(int argc, char** argv) {
  return vevuz1::Main(argc, argv);
}
