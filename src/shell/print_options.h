#pragma once
// The command line of `vevuz1 print REPORT [options]`: the report by its name and an
// option for every question the menus would ask before and while it prints, each with the
// menus' own answer when it is left out.

#include <optional>
#include <string>
#include <vector>

#include "output/report_answers.h"
#include "shell/dispatch.h"

namespace vevuz1 {

struct PrintRequest {
  bool help = false;
  bool list = false;
  NamedReport report{};
  ReportAnswers answers;
  std::optional<std::string> context;  // --context FILE
  std::optional<std::string> to;       // --to DEVICE, in place of the context's printer
};

// A command line that cannot be run: the message, without the program's name.
struct UsageError {
  std::string message;
};

// The arguments after "print". Throws UsageError: an unknown report or option, an option
// the report does not take or one given twice, a bad value, a missing one.
PrintRequest ParsePrintCommand(const std::vector<std::string>& args);

// The one line that follows every usage error.
inline constexpr const char* kPrintUsage =
    "Usage: vevuz1 print REPORT [--to DEVICE] [options]   (vevuz1 print --help, --list)";
// `vevuz1 print --help`: every option, with the names the values may take.
std::string PrintHelpText();
// `vevuz1 print --list`: one line a report, its name and where it stands in the menus.
std::string PrintListText();

// The names --order takes for the orders of `file`, order n at n - 1: the words of its
// menu text, "3. TEAM - NAME - AGE" being team-name-age.
std::vector<std::string> OrderNames(int file);
// The names --category takes, category c at c - 1: the short name of its menu text,
// "A. BAVG - Batting Average" being bavg.
std::vector<std::string> CategoryNames();

}  // namespace vevuz1
