#pragma once
// The program's command line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/suite_context.h"

namespace vevuz1 {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> context;
  std::optional<std::string> demoDir;  // set (possibly empty) when --demo was given
  std::optional<std::string> keys;
  std::optional<std::string> snapshots;
  std::optional<std::string> events;
};

// Throws ContextError with the one line to show for a bad command line.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The context file to start from: --context, $VEVUZ1_CONTEXT, or ./SUITE.TOML; with
// --demo, the demo league's, made first when it is missing.
std::string ResolveContextPath(const CommandLine& args);
// Whether that is the file $VEVUZ1_CONTEXT names (no --context, no --demo).
bool ContextFromEnvironment(const CommandLine& args);

// Reads the context file at path, which ResolveContextPath gave; throws ContextError. A start that
// names no context and finds no SUITE.TOML here is most likely someone's first try, so its message
// also says how to get a league to look at: `hint`, in brackets after the line.
inline constexpr std::string_view kDemoHint = "vevuz1 --demo starts on a demo league";
SuiteContext LoadStartContext(const CommandLine& args, const std::string& path,
                              std::string_view hint = kDemoHint);

}  // namespace vevuz1
