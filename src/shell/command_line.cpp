/*
 * Turns the argument list into a CommandLine, works out which context file the program starts
 * from, and loads that file. ParseCommandLine refuses contradictory options, so ResolveContextPath
 * can test demoDir first without hiding a --context that was also given. LoadStartContext needs
 * the same CommandLine along with the resolved path, because it words a failure differently when
 * the user named the file.
 */
#include "shell/command_line.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/suite_context.h"
#include "league/league_generator.h"

namespace vevuz1 {
namespace {

constexpr const char* kDefaultContext = "SUITE.TOML";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string DefaultDemoDir() {
  // An empty XDG_DATA_HOME counts as unset. With HOME unset or empty too, the result is
  // ./.local/share/vevuz1-demo.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/vevuz1-demo";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/vevuz1-demo";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Moves i onto the value, so the loop's own ++i then steps past it: for {"--keys", "k.txt"} i
  // goes from 0 to 1 here and the loop ends at 2. A missing or empty value throws.
  const auto value = [&](std::size_t& i, const std::string& option) {
    if (i + 1 >= args.size() || args[i + 1].empty())
      throw ContextError("vevuz1: " + option + " needs a value (try --help)");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--context") {
      line.context = value(i, arg);
    } else if (arg == "--demo") {
      line.demoDir = "";
      // The directory is optional: `--demo --keys k` leaves the string empty, which
      // ResolveContextPath turns into the default directory.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) line.demoDir = args[++i];
    } else if (arg == "--keys") {
      line.keys = value(i, arg);
    } else if (arg == "--snapshots") {
      line.snapshots = value(i, arg);
    } else if (arg == "--events") {
      line.events = value(i, arg);
    } else {
      throw ContextError("vevuz1: unknown argument '" + arg + "' (try --help)");
    }
  }
  // Checked after the loop, so the order in which the options were given does not matter.
  if (line.context && line.demoDir)
    throw ContextError("vevuz1: --context and --demo cannot be used together");
  if (!line.keys && (line.snapshots || line.events))
    throw ContextError("vevuz1: --snapshots and --events need --keys");
  return line;
}

std::string ResolveContextPath(const CommandLine& args) {
  if (args.demoDir) {
    const std::string dir = args.demoDir->empty() ? DefaultDemoDir() : *args.demoDir;
    const std::string context = dir + "/SUITE.TOML";
    // A league that already has its SUITE.TOML is used as it stands and not generated again.
    if (!Exists(context)) {
      try {
        // A failure to create the directory is not reported here; GenerateLeague runs anyway, and
        // a standard exception from it becomes a ContextError.
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        GenerateLeague(dir, LeagueOptions{});
      } catch (const std::exception& e) {
        throw ContextError("vevuz1: cannot make the demo league in '" + dir + "': " + e.what());
      }
    }
    return context;
  }
  if (args.context) return *args.context;
  if (ContextFromEnvironment(args)) return std::getenv("VEVUZ1_CONTEXT");
  return kDefaultContext;
}

SuiteContext LoadStartContext(const CommandLine& args, const std::string& path,
                              std::string_view hint) {
  try {
    return LoadSuiteContext(path);
  } catch (const ContextError& error) {
    const char* env = std::getenv("VEVUZ1_CONTEXT");
    const bool named = args.context || args.demoDir || (env && *env);
    // The bare throw keeps the original message for a named file, and for a ./SUITE.TOML that
    // exists but does not load. The hint is added only when nothing was named and nothing was
    // found.
    if (named || Exists(path)) throw;
    throw ContextError(std::string(error.what()) + " (" + std::string(hint) + ")");
  }
}

bool ContextFromEnvironment(const CommandLine& args) {
  const char* env = std::getenv("VEVUZ1_CONTEXT");
  return !args.demoDir && !args.context && env != nullptr && *env != '\0';
}

}  // namespace vevuz1
