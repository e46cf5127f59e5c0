// What an import refuses, as the volunteer reads it: every bad value of the file on a line
// of its own, like a compiler's, then the count, exit status 1, and not one file of the
// league touched. A command line that makes no sense is exit status 2.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "league/league_generator.h"
#include "support/league_guard.h"
#include "support/league_tool.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

using testing::LeagueGuard;
using testing::RunTool;
using testing::ToolRun;

// Runs the league tool on small CSV files and malformed command lines, and compares its exit
// status and error text with the wording expected. The fixture lays out a fresh league in one
// temporary folder and writes the CSV files into another; Import joins the two into a command
// line, and the ToolRun that comes back is what the tests check. Where a run must leave the league
// alone, a LeagueGuard is made before it and reports any change when it goes out of scope. So the
// guard has to be declared ahead of the run, and its scope has to end before a run that is meant
// to write.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The test framework builds a new fixture for each test, so a league changed by one test is not
// seen by the next. The cases inside one test do share a league, which works because each of them
// has to leave it as it was.
class LeagueImportErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 20 players are part of an expected text further down: "in place of the 20 records
    // there". Change the number here and that text has to follow.
    GenerateLeague(home.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
    // A file of its own beside the league, so that the guard covers everything else.
    csvDir.Write("keep", "");
  }

  // The CSV file is named after the kind, so its messages start with "players.csv", "adults.csv"
  // and so on. A second call with the same kind overwrites the first file, so a test that needs
  // two at once must write them itself.
  ToolRun Import(const std::string& kind, const std::string& csv,
                 std::vector<std::string> flags = {}) {
    const std::string path = csvDir.Write(kind + ".csv", csv);
    std::vector<std::string> args = {"import", kind, path, "--context", home / "SUITE.TOML"};
    // The extra flags go last, after the context file, so a case names just the options it is
    // about.
    args.insert(args.end(), flags.begin(), flags.end());
    return RunTool(args);
  }

  TempDir home;
  // Kept apart from home because Import writes the CSV while a guard on home is already in force;
  // a CSV inside home would itself count as a change to the league.
  TempDir csvDir;
};

// The whole error output is compared, not parts of it, so a message that is missing, extra,
// reworded or out of order fails its case.
TEST_F(LeagueImportErrorsTest, EveryBadValueIsListedAndNothingChanges) {
  struct Case {
    const char* what;
    // Serves twice: as the KIND argument of the command and as the name of the CSV file.
    std::string kind;
    // Some literals are split after an escape, as in "\xE2\x82\xAC" followed by "12". A hex escape
    // takes in every hex digit after it, so unsplit, the 12 would become part of the last byte's
    // escape.
    std::string csv;
    // In the order the tool prints them: by line, and within a line by column.
    std::vector<std::string> messages;  // without the folder of the CSV file
    std::vector<std::string> flags = {};
  };
  const Case cases[] = {
      {"a text wider than its field",
       "players",
       "NAME\n\"WASHINGTON-JONES, CHRISTOPHER\"\n",
       {"players.csv:2:NAME: \"WASHINGTON-JONES, CHRISTOPHER\" is 29 characters, wider than the "
        "field's 25 (shorten it, or import with --truncate)"}},
      {"a character code page 437 does not have",
       "players",
       "NAME,NOTE\n\"SMITH, JO\",Pays in \xE2\x82\xAC\n",
       {"players.csv:2:NOTE: \"Pays in \xE2\x82\xAC\" holds U+20AC, which code page 437 does not "
        "have"}},
      {"a decomposed accent",
       "players",
       "NAME\n\"JOSE\xCC\x81, ANA\"\n",
       {"players.csv:2:NAME: \"JOSE\xCC\x81, ANA\" holds U+0301, which code page 437 does not "
        "have (a combining accent: write the accented letter as one character)"}},
      {"a bullet, which is a control code in code page 437 data",
       "players",
       "NAME,NOTE\nA,\xE2\x80\xA2 INHALER\n",
       {"players.csv:2:NOTE: \"\xE2\x80\xA2 INHALER\" holds U+2022, which code page 437 does not "
        "have"}},
      {"numbers that are none or do not fit",
       "players",
       "NAME,DUES PAID,HR,SB,BAVG\nA,twelve,40000,2.5,1e400\nB,\xE2\x82\xAC"
       "12,-32769,x,.5.\n",
       {"players.csv:2:DUES PAID: \"twelve\" is not a number (an amount is written 1234.50, or "
        "$1,234.50)",
        "players.csv:2:HR: \"40000\" does not fit the field (a whole number from -32768 to 32767)",
        "players.csv:2:SB: \"2.5\" is not a whole number",
        "players.csv:2:BAVG: \"1e400\" is beyond the numbers a field can hold",
        "players.csv:3:DUES PAID: \"\xE2\x82\xAC"
        "12\" is not a number (an amount is written "
        "1234.50, or $1,234.50)",
        "players.csv:3:HR: \"-32769\" does not fit the field (a whole number from -32768 to 32767)",
        "players.csv:3:SB: \"x\" is not a whole number",
        "players.csv:3:BAVG: \".5.\" is not a number"}},
      {"thousands separators out of place",
       "sponsors",
       "NAME,INVOICED\nACME,\"$12,34.50\"\n",
       {"sponsors.csv:2:INVOICED: \"$12,34.50\" is not a number (an amount is written 1234.50, "
        "or $1,234.50)"}},
      {"dates that do not exist or are ambiguous",
       "players",
       "NAME,BIRTH DATE,REGISTERED ON\nA,31/02/2015,02/30/2015\nB,5/9/14,2015-13-01\n"
       "C,1899-12-31,14-05-09\n",
       {"players.csv:2:BIRTH DATE: \"31/02/2015\" is not a date (use YYYY-MM-DD or MM/DD/YYYY)",
        "players.csv:2:REGISTERED ON: \"02/30/2015\" is not a date (February 2015 has 28 days)",
        "players.csv:3:BIRTH DATE: \"5/9/14\" has a two-digit year, which could be 1914 or 2014 "
        "(write the year in full)",
        "players.csv:3:REGISTERED ON: \"2015-13-01\" is not a date (use YYYY-MM-DD or MM/DD/YYYY)",
        "players.csv:4:BIRTH DATE: \"1899-12-31\" is outside the years a date can hold (1900 to "
        "2155)",
        "players.csv:4:REGISTERED ON: \"14-05-09\" has a two-digit year, which could be 1914 or "
        "2014 (write the year in full)"}},
      {"a line break inside a text",
       "players",
       "NAME,NOTE\nA,\"ONE\nTWO\"\nB,\n",
       {"players.csv:2:NOTE: \"ONE\\nTWO\" holds a line break, and a field is one line of text"}},
      {"rows with more or fewer cells than the header",
       "players",
       "NAME,NOTE\r\nA\r\nB,x,y\r\nC,z\r\n",
       {"players.csv:2: 1 cell, but the header has 2 cells",
        "players.csv:3: 3 cells, but the header has 2 cells"}},
      {"a quote that is never closed, named by the line its record starts on",
       "players",
       "NAME,NOTE\nA,x\nB,\"never\nC,closed\n",
       {"players.csv:3: a quoted cell starts here and its closing quote never comes (the rest of "
        "the file was read as that one cell)"}},
      {"quotes in the wrong places; reading goes on after each",
       "players",
       "NAME,STREET\nA,12 \"B\" ST\nB,\"12 B\" ST\nC,12 B ST\nD,40000 is fine here,x\n",
       {"players.csv:2: a quote inside a cell that does not start with one (quote the whole cell "
        "and write the quote twice: \"12 \"\"B\"\" ST\")",
        "players.csv:3: text after the closing quote of a cell (a quote inside a quoted cell is "
        "written twice: \"12 \"\"B\"\" ST\")",
        "players.csv:5: 3 cells, but the header has 2 cells"}},
      {"an empty file",
       "players",
       "",
       {"players.csv: the file is empty (its first line names "
        "the columns, as export writes them)"}},
      {"blank lines and a byte-order mark only",
       "players",
       "\xEF\xBB\xBF\n  \n",
       {"players.csv: the file is empty (its first line names the columns, as export writes "
        "them)"}},
      {"a header only",
       "players",
       "NAME,NOTE\r\n",
       {"players.csv: no records after the header "
        "line"}},
      {"columns that name no field, twice the same field, a column without a name",
       "players",
       "NAME,SHOE SIZE,name,,Birth_Date\nA,9,B,,\n",
       {"players.csv:1:SHOE SIZE: no PLAYER field of that name (see docs/csv.md, or import with "
        "--ignore-unknown)",
        "players.csv:1:name: the same field as column 1 (NAME)",
        "players.csv:1:column 4: the column has no name (see docs/csv.md, or import with "
        "--ignore-unknown)"}},
      {"FIRST NAME without LAST NAME",
       "adults",
       "FIRST NAME,PHONE\nJO,555-1234\n",
       {"adults.csv:1:FIRST NAME: makes NAME only together with a LAST NAME column"}},
      {"NAME and FIRST NAME with LAST NAME",
       "adults",
       "NAME,LAST NAME,FIRST NAME\nA,B,C\n",
       {"adults.csv:1:NAME: given twice: by this column and by FIRST NAME and LAST NAME"}},
      {"a file that is not UTF-8",
       "players",
       "NAME\n\"SMITH, JO\"\n\"REN\xC9, ANA\"\n",
       {"players.csv:3: the file is not UTF-8 text (byte 0xC9); save it as CSV with the UTF-8 "
        "character set"}},
      // As a spreadsheet in a language with the decimal comma saves CSV, and a registration
      // system's tab-separated export: one line that says why, not a fault on every line.
      {"semicolons, as a European spreadsheet saves CSV",
       "players",
       "\xEF\xBB\xBF\"First Name\";\"Last Name\";Dues Paid\r\nJO;\"SMITH; JR\";\"35,00\"\r\n\r\n",
       {"players.csv:1: the cells are separated by semicolons, not commas; save the file again "
        "as CSV with the comma as the field delimiter (and the point as the decimal mark)"}},
      {"tabs",
       "players",
       "NAME\tNOTE\nA\t\"x\"\n",
       {"players.csv:1: the cells are separated by tabs, not commas; save the file again as CSV "
        "with the comma as the field delimiter (and the point as the decimal mark)"}},
      {"a second charter record",
       "charter",
       "NAME\nSPRINGFIELD\nSHELBYVILLE\n",
       {"charter.csv:3: record 2 of the file, but CHARTER holds at most 1 record"}},
      {"a charter record added to the one there",
       "charter",
       "NAME\nSHELBYVILLE\n",
       {"charter.csv:2: record 1 of the file, but CHARTER holds at most 1 record, and 1 is "
        "there already"},
       {"--append"}},
      {"more records than a file may hold",
       "sponsors",
       "NAME\n" + Repeated("ACME\n", 32768),
       {"sponsors.csv:32769: record 32768 of the file, but SPONSORS holds at most 32767 "
        "records"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One guard per case ties a change to the case that made it. It is declared after the trace
    // and so destroyed before it, which means its failure still carries the case's name.
    const LeagueGuard guard(home.path());
    const ToolRun run = Import(c.kind, c.csv, c.flags);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    std::string expected;
    // The temporary folder differs from run to run, so the table leaves it out and it is put in
    // front of each message here.
    for (const std::string& m : c.messages) expected += csvDir.path() + "/" + m + "\n";
    // Each message stands for one error, so the count in the last line follows from the table: the
    // case of bad numbers has 8 messages and ends in "8 errors", a case with one message in "1
    // error".
    const std::size_t errors = c.messages.size();
    expected += csvDir / c.kind + ".csv: " + std::to_string(errors) +
                (errors == 1 ? " error" : " errors") + "; nothing was changed\n";
    EXPECT_EQ(run.err, expected);
  }
}

// The same CSV is run twice. It has two faults, a name too wide and an unknown column, and each
// has a flag that turns it from an error into a warning.
TEST_F(LeagueImportErrorsTest, WarningsAloneDoNotStopAnImportButAreListed) {
  const std::string csv = "NAME,SHOE SIZE\n\"WASHINGTON-JONES, CHRISTOPHER\",9\n";
  {
    // The block ends this guard before the second run, which does replace the players and would
    // otherwise be reported.
    const LeagueGuard guard(home.path());
    // With --truncate alone the wide name is a warning but the column SHOE SIZE is still an error,
    // hence "1 error and 1 warning". One error is enough for status 1, in a dry run too.
    const ToolRun refused = Import("players", csv, {"--truncate", "--dry-run"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("SHOE SIZE: no PLAYER field"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(": 1 error and 1 warning; nothing was changed"), std::string::npos)
        << refused.err;
  }
  const ToolRun run = Import("players", csv, {"--truncate", "--ignore-unknown", "--no-backup"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string at = csvDir / "players.csv";
  // The header's warning comes first, then the row's. The cut keeps the first 25 of 29 characters:
  // 18 up to and including the space, then the 7 of "CHRISTO".
  EXPECT_EQ(run.err,
            at + ":1:SHOE SIZE: warning: no PLAYER field of that name; the column is left out\n" +
                at +
                ":2:NAME: warning: \"WASHINGTON-JONES, CHRISTOPHER\" cut to the field's 25 "
                "characters: \"WASHINGTON-JONES, CHRISTO\"\n");
  // Without --append the import replaces what is there: the league's 20 players give way to the
  // single record of the file.
  EXPECT_EQ(run.out,
            "PLAYER: 1 record from " + at + " in place of the 20 records there (1 record now)\n");
}

TEST_F(LeagueImportErrorsTest, ControlCharactersInTheFileNameAreShownEscaped) {
  // A name left in a shared folder could otherwise colour the terminal, or make a line of
  // its own that looks like the program's.
  const std::string csv = csvDir.Write("ev\x1B[31mil\nok.csv", "NAME,DUES PAID\nA,x\n");
  // The doubled backslashes make this the visible text \x1B and \n, whereas the file's real name
  // holds an escape byte and a line break. Only the expected path is built here; no file of this
  // name is made.
  const std::string shown = csvDir / "ev\\x1B[31mil\\nok.csv";
  const LeagueGuard guard(home.path());
  // Calls RunTool directly, since Import would name the file players.csv.
  const ToolRun run = RunTool({"import", "players", csv, "--context", home / "SUITE.TOML"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, shown +
                         ":2:DUES PAID: \"x\" is not a number (an amount is written 1234.50, "
                         "or $1,234.50)\n" +
                         shown + ": 1 error; nothing was changed\n");
}

TEST_F(LeagueImportErrorsTest, AFileLargerThanTheMemoryTheProgramMayHaveIsToldAndChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit gives";
#else
  // 4 GiB of a file that takes no disk (a hole after the header), read under a limit of
  // 1 GiB of address space.
  const std::string csv = csvDir.Write("huge.csv", "NAME\n");
  // Growing a file with truncate adds zero bytes that need no disk blocks. The off_t matters: 4 <<
  // 30 is 4 GiB and would overflow a 32-bit int. It is an ASSERT because without the large file
  // the rest of the test would prove nothing.
  ASSERT_EQ(::truncate(csv.c_str(), off_t{4} << 30), 0);
  const LeagueGuard guard(home.path());
  const ToolRun run = RunTool({"import", "players", csv, "--context", home / "SUITE.TOML"}, [] {
    // Soft and hard limit are both 1 GiB, a quarter of the file's size. The hard limit cannot be
    // raised again without privileges, so it belongs in the tool's process and not in the test's
    // own.
    const struct rlimit limit = {rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &limit);
  });
  EXPECT_EQ(run.status, 1);
  // Running out of memory is no fault of one line, so the message names the program instead of a
  // file and line, and no error count follows.
  EXPECT_EQ(run.err, "vevuz1-league: not enough memory for the files; nothing was changed\n");
#endif
}

// The rows a spreadsheet writes below its data, every cell empty, come in as the blank
// records they are, but not silently; lines with nothing at all on them are no records.
TEST_F(LeagueImportErrorsTest, ARecordOfEmptyCellsIsAWarning) {
  const std::string csv =
      "NAME,PHONE,TEAM\r\n\"SMITH, JO\",555-1234,CUBS\r\n,,\r\n\r\n , ,\"\"\r\n";
  const ToolRun run = Import("players", csv, {"--dry-run"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string at = csvDir / "players.csv";
  const std::string why =
      ": warning: every cell is empty: the record is a blank one (delete the "
      "line if it is no record)\n";
  EXPECT_EQ(run.err, at + ":3" + why + at + ":5" + why);
  EXPECT_NE(run.out.find("3 records from"), std::string::npos) << run.out;
}

TEST_F(LeagueImportErrorsTest, ACommandLineThatMakesNoSenseIsExitStatusTwo) {
  const std::string context = home / "SUITE.TOML";
  // A well-formed file, so that the command line is the only thing the tool can object to.
  const std::string csv = csvDir.Write("p.csv", "NAME\nA\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The cases for -o and --truncate give no --context and still expect the complaint about the
  // option, so options have to be checked before a missing context matters.
  const Case cases[] = {
      {{}, "no command given (export, import or check; see --help)"},
      {{"inport", "players"}, "unknown command 'inport' (export, import or check; see --help)"},
      {{"export", "player", "--context", context},
       "unknown kind 'player' (players, adults, sponsors or charter)"},
      {{"import", "players", "--context", context},
       "import needs a KIND and a CSV file (see --help)"},
      {{"import", "players", csv, "--append", "--replace", "--context", context},
       "--append and --replace exclude each other"},
      {{"import", "players", csv, "-o", "x.csv"}, "-o is an option of export only"},
      {{"export", "players", "--truncate"}, "--truncate is not an option of export"},
      {{"check", "--all", "--context", context}, "unknown option --all (see --help)"},
      {{"check", "--context"}, "--context needs a value"},
      {{"check", "--context", home / "NONE.TOML"},
       "cannot read context file '" + (home / "NONE.TOML") + "': No such file or directory"},
  };
  // One guard spans all the cases, so a change would be reported once at the end without telling
  // which command line made it.
  const LeagueGuard guard(home.path());
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.args);
    // No trace is set in this loop; the expected message names the case when the status is wrong.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, "vevuz1-league: " + c.message + "\n");
  }
}

}  // namespace
}  // namespace vevuz1
