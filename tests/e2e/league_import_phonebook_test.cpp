// From a registration export to a printed phonebook: a roster with accents and quoted commas
// is imported into the league, and the reports program, run headless through its menus,
// prints the players' phonebook with them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "data/utf8_to_cp437.h"
#include "league/league_generator.h"
#include "support/harness.h"
#include "support/league_tool.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

using testing::ReadFileText;
using testing::RunTool;
using testing::ToolRun;

// As an online registration system exports it: "CSV UTF-8" with a byte-order mark, CR LF,
// first and last names apart, and an address that holds a comma and one that holds quotes.
const char kRoster[] =
    "\xEF\xBB\xBF"
    "First Name,Last Name,Street,City State,Zip,Phone,Status,Age,League,Team\r\n"
    "José,Núñez,\"12 Elm St, Apt 3\",\"Springfield, IL\",62704,555-1234,A,10,MAJOR,CUBS\r\n"
    "Zoë,Brontë,\"4 \"\"B\"\" Oak Ave\",\"Springfield, IL\",62702,555-9876,A,9,MAJOR,CUBS\r\n"
    "François,Lefèvre,7 Rue de l'Église,\"Chatham, IL\",62629,555-4410,A,11,MAJOR,CUBS\r\n"
    "Ana,O'Brien-García,\"1 Main St, Rear\",\"Springfield, IL\",62703,555-0101,W,12,MAJOR,REDS\r\n";

// The phonebook as the printer gets it, in the order of the index (status, then name in code
// page 437 byte order), written in UTF-8 here and sent in code page 437.
const char kPage[] =
    "\x1B@\x12\r\n"
    "\r\n"
    "      SPRINGFIELD YOUTH BASEBALL              P L A Y E R   P H O N E B O O K\r\n"
    "      P.O. BOX 2114                              Sorted by: NAME - TEAM - AGE\r\n"
    "      SPRINGFIELD, IL       62704\r\n"
    "      PHONE: 555-2600 IDNO: 4130512                           05/01/26  Pg: 1 \r\n"
    "      =========================================================================\r\n"
    "      NAME                      ADDRESS                   PHONE     S  AGE  \r\n"
    "      =========================================================================\r\n"
    "\r\n"
    "      Brontë, Zoë.............. 4 \"B\" Oak Ave.............555-9876  A   9\r\n"
    "      Lefèvre, François........ 7 Rue de l'Église.........555-4410  A  11\r\n"
    "      Núñez, José.............. 12 Elm St, Apt 3..........555-1234  A  10\r\n"
    "      O'Brien-García, Ana...... 1 Main St, Rear...........555-0101  W  12\r\n"
    "\f";

TEST(LeagueImportPhonebookTest, AnImportedRosterPrintsInThePlayersPhonebook) {
  TempDir home;
  TempDir scratch;
  GenerateLeague(home.path(), LeagueOptions{});
  const std::string context = home / "SUITE.TOML";
  const std::string printer = scratch / "printer.out";
  std::string toml = ReadFileText(context);
  const std::string demoDevice = "device = \"printer.out\"";
  const std::size_t at = toml.find(demoDevice);
  ASSERT_NE(at, std::string::npos);
  toml.replace(at, demoDevice.size(), "device = \"" + printer + "\"\nreport_date = \"05/01/26\"");
  home.Write("SUITE.TOML", toml);

  const ToolRun import =
      RunTool({"import", "players", scratch.Write("roster.csv", kRoster), "--context", context});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.err, "");

  // Player menu, Phonebook, the first sort order, every player tagged, not by zip code, no
  // blank lines, to the printer; then Quit to DOS.
  const std::string keys =
      scratch.Write("keys", "\"P\" \"P\" Enter Alt-F10 F9 Enter Enter \"1\" \"Q\" \"Q\"\n");
  const std::string command = "'" + std::string(VEVUZ1_BINARY) + "' --context '" + context +
                              "' --keys '" + keys + "' </dev/null >'" + (scratch / "out") +
                              "' 2>'" + (scratch / "err") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileText(scratch / "err");

  const std::optional<std::string> page = Utf8ToCp437(kPage);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(ReadFileText(printer), *page);
}

}  // namespace
}  // namespace vevuz1
