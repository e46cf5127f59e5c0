#pragma once

#include <string_view>
#include <vector>

namespace vevuz1 {

struct Program;

// Runs the steps and the report of the chosen bar item and entry.
void Dispatch(Program& p);

// What a report asks before and while it prints, each question answered on the command
// line by an option of its own.
enum ReportQuestion : unsigned {
  kAsksOrder = 1u << 0,       // --order
  kAsksSelect = 1u << 1,      // --select
  kAsksZip = 1u << 2,         // --zip
  kAsksBlankLines = 1u << 3,  // --blank-lines
  kAsksNames = 1u << 4,       // --names
  kAsksTopLine = 1u << 5,     // --top-line
  kAsksBallot = 1u << 6,      // --subtitle, --instructions
  kAsksTopPlayers = 1u << 7,  // --category, --count
  kAsksTemplate = 1u << 8,    // --template
  kAsksCopies = 1u << 9,      // --copies
};

// A report of the menus by the name the command line knows it by.
struct NamedReport {
  std::string_view name;  // "player-phonebook-money"
  int mainChoice;         // the bar item and the entry that run it
  int subChoice;
  int file;       // the data file it reports on
  unsigned asks;  // ReportQuestion bits
};

// Every report of the menus, in menu order: with mainChoice and subChoice set, Dispatch
// runs it.
std::vector<NamedReport> NamedReports();

}  // namespace vevuz1
