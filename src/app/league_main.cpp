// vevuz1-league: a league's records out to CSV files and in from them, and a check of the
// league's files. The only program of the project that writes league files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/files_read.h"
#include "data/suite_context.h"
#include "league/check_league.h"
#include "league/cp437_iconv.h"
#include "league/csv_problem.h"
#include "league/export_csv.h"
#include "league/import_into_league.h"
#include "league/league_folder.h"
#include "league/league_lock.h"
#include "platform/read_whole_file.h"
#include "platform/replace_file.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace {

using namespace vevuz1;

// Turns a command line into one export, import or check of a league and an exit status. Parse only
// gathers what was typed; the function of the chosen command then calls Allow before anything
// else, because it indexes the operands right after. The context is loaded next and narrowed to a
// LeagueFolder, which the league library works on together with the bytes read from disk or
// standard input. Mistakes and failures travel as exceptions up to main, which words them on
// standard error and picks the status.
constexpr int kProblems = 1;
// Covers a wrong command line and a context that cannot be used. Failures met later, such as an
// unreadable file, share status 1 with the problems that a check finds.
constexpr int kUsageError = 2;
constexpr const char* kProgram = "vevuz1-league: ";

const char kUsage[] =
    "Usage: vevuz1-league export KIND [--context FILE] [-o OUT.csv] [--all-fields] [--bom]\n"
    "       vevuz1-league import KIND FILE.csv [--context FILE] [--replace | --append]\n"
    "                            [--dry-run] [--truncate] [--ignore-unknown] [--no-backup]\n"
    "       vevuz1-league check [--context FILE]\n"
    "KIND is players, adults, sponsors or charter.\n"
    "\n"
    "export writes the file's records as CSV (UTF-8), one row per record, under a header of\n"
    "the field names; import reads such a file (FILE.csv, or - for standard input) and\n"
    "writes the data file, its index and the master record, checking every value first:\n"
    "a file with mistakes changes nothing. check lists what in the league's files would\n"
    "make a report go wrong.\n"
    "\n"
    "  --context FILE    the suite context file (else $VEVUZ1_CONTEXT, else ./SUITE.TOML)\n"
    "  -o OUT.csv        write the export there instead of to standard output\n"
    "  --all-fields      export the reserved fields too (FIELD 26 ...)\n"
    "  --bom             start the export with the UTF-8 byte-order mark\n"
    "  --replace         the imported records replace the file's (the default)\n"
    "  --append          the imported records come after the file's\n"
    "  --dry-run         check and tell what an import would do, write nothing\n"
    "  --truncate        cut texts wider than their field (each is listed)\n"
    "  --ignore-unknown  leave out columns that name no field (each is listed)\n"
    "  --no-backup       do not copy the replaced files to backup/ in the data folder\n"
    "  --help, --version\n"
    "\n"
    "Columns, value forms and a worked example: docs/csv.md.\n";

// Not derived from std::exception, so main needs its own handler for it; that is also what gives
// it status 2 instead of 1.
struct UsageError {
  std::string message;
};

// What was typed, before any check that it fits the command. The optionals keep "not given" apart
// from an empty value, and append and replace are separate so that giving both can be noticed.
struct Arguments {
  std::string command;
  std::vector<std::string> operands;
  std::optional<std::string> context;
  std::optional<std::string> output;
  bool allFields = false, bom = false;
  bool append = false, replace = false, dryRun = false, truncate = false;
  bool ignoreUnknown = false, noBackup = false;
};

// The options that are only there or not, each with the member it sets.
struct Flag {
  std::string_view name;
  // A pointer to member, so that one loop can set or test whichever bool belongs to the name.
  bool Arguments::*member;
};
// Parse looks names up here and Allow walks the same table to find options out of place. A new
// switch needs its entry here and a place in the Allow list of each command that takes it, or that
// command refuses it.
constexpr Flag kFlags[] = {{"--all-fields", &Arguments::allFields},
                           {"--bom", &Arguments::bom},
                           {"--append", &Arguments::append},
                           {"--replace", &Arguments::replace},
                           {"--dry-run", &Arguments::dryRun},
                           {"--truncate", &Arguments::truncate},
                           {"--ignore-unknown", &Arguments::ignoreUnknown},
                           {"--no-backup", &Arguments::noBackup}};

Arguments Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Points at the member that the next argument will fill, or is null for an argument that takes
    // no separate value. An option given twice keeps its last value.
    std::optional<std::string>* valued = arg == "--context"                 ? &a.context
                                         : arg == "-o" || arg == "--output" ? &a.output
                                                                            : nullptr;
    if (valued) {
      // Checked before the index moves on, so that an option at the end of the line is told as a
      // mistake instead of reading past the arguments.
      if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
      *valued = argv[++i];
      continue;
    }
    // The form with an equals sign exists for the context only; the 10 characters cut off are the
    // length of "--context=".
    if (arg.starts_with("--context=")) {
      a.context = std::string(arg.substr(10));
      continue;
    }
    // A lone "-" is let through as an operand, since import takes it for standard input.
    if (arg.starts_with("-") && arg != "-") {
      bool known = false;
      for (const Flag& flag : kFlags) {
        if (arg == flag.name) {
          a.*flag.member = true;
          known = true;
        }
      }
      if (!known) throw UsageError{"unknown option " + std::string(arg) + " (see --help)"};
      continue;
    }
    // The first argument that is no option is the command, wherever it stands: "--bom export
    // players" gives the command export and the one operand players.
    if (a.command.empty()) {
      a.command = arg;
    } else {
      a.operands.emplace_back(arg);
    }
  }
  return a;
}

// The result is the file's index in the dictionary. The names are matched exactly, so "Players" is
// refused like any other unknown word.
int FileOfKind(std::string_view kind) {
  if (kind == "players") return kPlayer;
  if (kind == "adults") return kAdults;
  if (kind == "sponsors") return kSponsors;
  if (kind == "charter") return kCharter;
  throw UsageError{"unknown kind '" + std::string(kind) +
                   "' (players, adults, sponsors or charter)"};
}

// Options that belong to another command are mistakes, not silently ignored.
void Allow(const Arguments& a, std::initializer_list<bool Arguments::*> allowed, bool output,
           std::size_t operands) {
  // Goes through every known switch, not just the allowed ones, so that "check --bom" is caught:
  // bom is set and the list for check is empty.
  for (const auto& [name, member] : kFlags) {
    bool ok = false;
    for (auto m : allowed) ok = ok || m == member;
    if (a.*member && !ok) throw UsageError{std::string(name) + " is not an option of " + a.command};
  }
  // Output is no bool and so is not in the table; it needs this test of its own. The context
  // option is not tested, as each command takes it.
  if (a.output && !output) throw UsageError{"-o is an option of export only"};
  // The count has to match exactly, so "export players adults" is refused with 2 operands against
  // 1. After this the callers may index the operands without looking.
  if (a.operands.size() != operands) {
    throw UsageError{a.command +
                     (a.command == "check"    ? " takes no operands"
                      : a.command == "export" ? " needs one KIND"
                                              : " needs a KIND and a CSV file") +
                     " (see --help)"};
  }
}

// The option wins over the environment, and that over the current folder. A variable that is set
// but empty counts as not set.
SuiteContext LoadContext(const Arguments& a) {
  std::string path = "SUITE.TOML";
  if (a.context) {
    path = *a.context;
  } else if (const char* env = std::getenv("VEVUZ1_CONTEXT"); env && *env) {
    path = env;
  }
  return LoadSuiteContext(path);
}

// Copies over just the settings that the league functions work with.
LeagueFolder OpenLeague(const SuiteContext& context) {
  LeagueFolder league;
  league.dataDir = context.dataDir;
  league.masterFile = context.masterFile;
  league.dictionary = context.dictionary;
  league.playerIndexOrder = context.playerIndexOrder;
  league.adultIndexOrder = context.adultIndexOrder;
  league.memoryBytes = context.memoryBytes;
  return league;
}

// The league's file that `path` is, by any name (a link, a second name), or "": an export
// written over it would leave the league a CSV file, with no backup and no lock.
std::string LeagueFileAt(const SuiteContext& context, const std::string& path) {
  struct stat out {};
  // A path that cannot be looked up matches no league file, which is the usual case of an export
  // to a new name.
  if (::stat(path.c_str(), &out) != 0) return "";
  std::vector<std::string> files = FilesTheProgramReads(context);
  // The lock file is compared as well as the files the program reads.
  files.push_back(context.dataDir + kLockFileName);
  for (const std::string& file : files) {
    struct stat st {};
    // stat follows links, and device and inode together identify a file, so two spellings of one
    // file compare equal. Names left empty in the context are passed over.
    if (!file.empty() && ::stat(file.c_str(), &st) == 0 && st.st_dev == out.st_dev &&
        st.st_ino == out.st_ino) {
      return file;
    }
  }
  return "";
}

// A regular file (or none yet) is replaced whole, so that a failed export leaves what was
// there; anything else (a terminal, a pipe) is written straight. A new file holds the
// children's names and phones, so it is its owner's only.
void WriteExport(const std::string& path, std::string_view bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Non-blocking for the open, so that a FIFO nobody reads is told instead of waited on;
    // blocking again for the writes, so that a slow reader gets it all.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // ENXIO is how a non-blocking open for writing reports a FIFO without a reader; the system's
    // own text for it would not tell the user that.
    if (!fd && errno == ENXIO)
      throw std::runtime_error("cannot write '" + path + "': nobody reads from it");
    // Holds the first failure, and each later step runs only while it is 0, so the message names
    // the step that really went wrong.
    int error = fd ? 0 : errno;
    if (error == 0) {
      const int flags = ::fcntl(fd.get(), F_GETFL);
      if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
    }
    if (error == 0) error = WriteAll(fd.get(), bytes);
    // Closed by hand because some write errors are reported only by close. Release gives up the
    // descriptor first, so that the destructor does not close it a second time.
    if (error == 0 && ::close(fd.Release()) != 0) error = errno;
    if (error != 0) {
      throw std::runtime_error("cannot write '" + path + "': " + std::strerror(error));
    }
    return;
  }
  if (const FileFault fault = ReplaceFile(path, bytes, 0600)) {
    throw std::runtime_error("cannot write '" + path + "': " + std::strerror(fault.error));
  }
}

// The order matters: the output is compared with the league's files before any of them is read and
// long before anything is written.
int Export(const Arguments& a) {
  Allow(a, {&Arguments::allFields, &Arguments::bom}, true, 1);
  const int file = FileOfKind(a.operands[0]);
  const SuiteContext context = LoadContext(a);
  if (a.output) {
    if (const std::string leagueFile = LeagueFileAt(context, *a.output); !leagueFile.empty()) {
      throw UsageError{"-o '" + *a.output + "' is '" + leagueFile +
                       "', a file of the league: the export would be written over it"};
    }
  }
  const LeagueFolder league = OpenLeague(context);
  const FileDictionary& dictionary = league.dictionary.files[static_cast<std::size_t>(file)];
  const std::string path = league.dataDir + DataFileOf(file);
  const std::string data = ReadLeagueFile(path);
  // A data file is a row of records of equal length, so a remainder means a cut last one: 250
  // bytes at a length of 100 leave 50. That is only a warning, on standard error so that it stays
  // out of a CSV on standard output, and the status is still 0.
  if (const auto rest = data.size() % static_cast<std::size_t>(dictionary.recordLength); rest) {
    std::fprintf(stderr, "%s%s: warning: ends in a part record of %zu bytes, left out\n", kProgram,
                 EscapeControls(path).c_str(), rest);
  }
  Cp437Iconv iconv;
  // The whole CSV is built in memory first, so a value that cannot be exported stops the run
  // before the output is touched.
  const std::string csv = ExportCsv(dictionary, data, {a.allFields, a.bom}, iconv);
  if (a.output) {
    WriteExport(*a.output, csv);
  } else if (const int error = WriteAll(STDOUT_FILENO, csv); error != 0) {
    throw std::runtime_error(std::string("cannot write the export: ") + std::strerror(error));
  }
  return 0;
}

// Only the bare "-" means standard input; a file of that name can still be given as "./-".
std::string ReadCsvFile(const std::string& path) {
  if (path != "-") return ReadLeagueFile(path);
  std::string bytes;
  if (const int error = ReadToEnd(STDIN_FILENO, bytes); error != 0) {
    throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(error));
  }
  return bytes;
}

// Checks the request and hands it over; the status comes from the outcome, so that an import with
// mistakes can fail without an exception.
int Import(const Arguments& a) {
  Allow(a,
        {&Arguments::append, &Arguments::replace, &Arguments::dryRun, &Arguments::truncate,
         &Arguments::ignoreUnknown, &Arguments::noBackup},
        false, 2);
  if (a.append && a.replace) throw UsageError{"--append and --replace exclude each other"};
  ImportRequest request;
  request.file = FileOfKind(a.operands[0]);
  request.csvName = a.operands[1] == "-" ? "<stdin>" : a.operands[1];
  // Replacing is what happens when this is false, so the replace option changes nothing beyond the
  // test for both above.
  request.append = a.append;
  request.dryRun = a.dryRun;
  request.backup = !a.noBackup;
  // Filled by position: truncate first, then ignoreUnknown.
  request.options = {a.truncate, a.ignoreUnknown};
  // Loaded before the CSV is read, so that a bad context is told at once instead of after waiting
  // for standard input to end.
  const LeagueFolder league = OpenLeague(LoadContext(a));
  const std::string csv = ReadCsvFile(a.operands[1]);
  Cp437Iconv iconv;
  const ImportOutcome outcome = ImportIntoLeague(league, request, csv, iconv, std::time(nullptr));
  // The lines of the values are escaped already; the others name the file as it was given.
  for (const std::string& line : outcome.messages) {
    std::fprintf(stderr, "%s\n", EscapeControls(line).c_str());
  }
  // The summary goes to standard output and the messages to standard error, so the two can be
  // redirected apart.
  if (!outcome.summary.empty()) std::printf("%s\n", EscapeControls(outcome.summary).c_str());
  return outcome.status;
}

// The problems are this command's result, not its failure, so they go to standard output; status 1
// lets a script notice them.
int Check(const Arguments& a) {
  Allow(a, {}, false, 0);
  const LeagueFolder league = OpenLeague(LoadContext(a));
  Cp437Iconv iconv;
  const std::vector<std::string> problems = CheckLeague(league, iconv);
  for (const std::string& line : problems) std::printf("%s\n", EscapeControls(line).c_str());
  if (problems.empty()) {
    std::printf("%s: the data files, their indexes and the master record agree\n",
                EscapeControls(league.dataDir).c_str());
    return 0;
  }
  std::printf("%zu %s found\n", problems.size(), problems.size() == 1 ? "problem" : "problems");
  return kProblems;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Looked for before parsing, so help and version answer even on a line that is otherwise
    // wrong, and also where the word stands as another option's value.
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      }
      if (arg == "--version") {
        std::puts("vevuz1-league " VEVUZ1_VERSION);
        return 0;
      }
    }
    const Arguments a = Parse(argc, argv);
    if (a.command == "export") return Export(a);
    if (a.command == "import") return Import(a);
    if (a.command == "check") return Check(a);
    // Tested after the known commands but before the general message, which would otherwise quote
    // an empty name.
    if (a.command.empty())
      throw UsageError{"no command given (export, import or check; see --help)"};
    throw UsageError{"unknown command '" + a.command + "' (export, import or check; see --help)"};
  } catch (const UsageError& error) {
    std::fprintf(stderr, "%s%s\n", kProgram, EscapeControls(error.message).c_str());
    return kUsageError;
  } catch (const ContextError& error) {
    // The context reader words its lines for the reports program.
    std::string_view text = error.what();
    // Takes off the 8 characters of the other program's name, so that the line does not carry two.
    if (text.starts_with("vevuz1: ")) text.remove_prefix(8);
    // The precision gives the length, since a string_view does not promise a closing zero byte.
    std::fprintf(stderr, "%s%.*s\n", kProgram, static_cast<int>(text.size()), text.data());
    return kUsageError;
  } catch (const std::bad_alloc&) {
    // A file larger than the memory the program may have; no league file is replaced
    // before everything is in memory and checked.
    std::fprintf(stderr, "%snot enough memory for the files; nothing was changed\n", kProgram);
    return kProblems;
  } catch (const std::exception& error) {
    // Messages here may hold file names as the user typed them, so control characters are escaped
    // before they reach a terminal.
    std::fprintf(stderr, "%s%s\n", kProgram, EscapeControls(error.what()).c_str());
    return kProblems;
  }
}
