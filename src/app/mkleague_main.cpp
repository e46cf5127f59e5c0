// vevuz1-mkleague: writes a demo league (or a large one for load tests) into a folder.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "league/league_generator.h"

namespace {

// Reads a folder and up to four numbers from the command line, makes sure that the folder holds no
// league yet, and has the generator write one there. The arguments are all read before the folder
// is looked at, and nothing is written until both have passed. Any failure, in the arguments or in
// the generator, ends with a line on standard error and status 2.
constexpr int kUsageError = 2;

const char kUsage[] =
    "Usage: vevuz1-mkleague DIR [--players N] [--adults N] [--sponsors N] [--seed S]\n"
    "Writes a complete league into DIR: the context file SUITE.TOML, the ten data files,\n"
    "the master record, the index files, the help topic file and the form templates\n"
    "(under DIR/league/), and the program folder DIR/bin/. The same seed gives the same\n"
    "files. A folder that already holds a league is left as it is.\n"
    "\n"
    "  --players N   players, 1 to 32000 (default 300)\n"
    "  --adults N    adults, 1 to 32000 (default 80)\n"
    "  --sponsors N  sponsors, 1 to 32000 (default 40)\n"
    "  --seed S      seed of the made-up league, 0 to 4294967295 (default 1)\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Start the reports on it with: vevuz1 --context DIR/SUITE.TOML\n";

// Stands outside std::exception, so main catches it separately.
struct UsageError {
  std::string message;
};

// Whole decimal numbers only: "3x", "" and "-" are refused, not read as far as they go.
std::uint64_t ParseNumber(std::string_view option, std::string_view text, std::uint64_t max) {
  // At most 12 digits are let through, so the conversion below cannot overflow 64 bits: the
  // largest is 999999999999. Signs and spaces are refused too, since only digits pass.
  if (text.empty() || text.size() > 12 ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    throw UsageError{std::string(option) + " needs a whole number, not '" + std::string(text) +
                     "'"};
  }
  // Copied into a string because strtoull needs a closing zero byte, which a string_view does not
  // promise.
  const std::uint64_t value = std::strtoull(std::string(text).c_str(), nullptr, 10);
  if (value > max) {
    throw UsageError{std::string(option) + " " + std::string(text) + " is too large (at most " +
                     std::to_string(max) + ")"};
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  // Counts and seed that are not given keep the defaults set in LeagueOptions.
  vevuz1::LeagueOptions options;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string_view arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      }
      if (arg == "--version") {
        std::puts("vevuz1-mkleague " VEVUZ1_VERSION);
        return 0;
      }
      if (arg.starts_with("--")) {
        std::string_view name = arg;
        std::string_view value;
        // "--players=50" is split into the name "--players" and the value "50". With nothing after
        // the sign the value is empty, which ParseNumber refuses.
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
          name = arg.substr(0, eq);
          value = arg.substr(eq + 1);
        } else if (name == "--players" || name == "--adults" || name == "--sponsors" ||
                   name == "--seed") {
          // Only the four known names take the next argument, so an unknown option is reported as
          // such and not as one that lacks a value.
          if (i + 1 >= argc) throw UsageError{std::string(name) + " needs a value"};
          value = argv[++i];
        }
        // Counts beyond the limit get the generator's own message, which names the limit.
        if (name == "--players") {
          // The bound keeps the cast to int in range. A count of 50000 passes here and is left to
          // the generator, while 1000000 is refused at once.
          options.players = static_cast<int>(ParseNumber(name, value, 999999));
        } else if (name == "--adults") {
          options.adults = static_cast<int>(ParseNumber(name, value, 999999));
        } else if (name == "--sponsors") {
          options.sponsors = static_cast<int>(ParseNumber(name, value, 999999));
        } else if (name == "--seed") {
          // The bound is the largest 32-bit value, so the cast loses nothing and two different
          // seeds never become the same one.
          options.seed = static_cast<std::uint32_t>(ParseNumber(name, value, UINT32_MAX));
        } else {
          throw UsageError{"unknown option " + std::string(arg) + " (see --help)"};
        }
        continue;
      }
      if (!dir.empty()) throw UsageError{"more than one folder given: " + std::string(arg)};
      dir = arg;
    }
    if (dir.empty()) throw UsageError{"no folder given (see --help)"};
    // The files are written over whatever has their names: a league of the volunteers' own
    // in the folder would be lost, so one that is there is never touched.
    for (const char* name : {"SUITE.TOML", "league"}) {
      std::error_code error;
      const std::filesystem::path there = std::filesystem::path(dir) / name;
      // symlink_status does not follow links, so even a link that leads nowhere counts as present.
      // With the error argument it does not throw; a name that cannot be examined gives a type
      // other than not_found and is refused as well.
      if (std::filesystem::symlink_status(there, error).type() !=
          std::filesystem::file_type::not_found) {
        throw UsageError{dir + " already holds a league (" + there.string() +
                         "); it is left as it is: name a new or empty folder"};
      }
    }
    // Reached only when both names are absent; other files in the folder do not stop the run.
    vevuz1::GenerateLeague(dir, options);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "vevuz1-mkleague: %s\n", error.message.c_str());
    return kUsageError;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vevuz1-mkleague: %s\n", error.what());
    return kUsageError;
  }
  // Printed only after the generator has returned without an exception. It shows the seed even
  // when the default was used, so that the same league can be made again.
  std::printf("League written to %s: %d players, %d adults, %d sponsors (seed %u)\n", dir.c_str(),
              options.players, options.adults, options.sponsors,
              static_cast<unsigned>(options.seed));
  return 0;
}
