// Every report's bytes, kept as checksums: each report of the demo league, the larger
// ones of a 2500-player league, and every report of a league of 2500 players, adults and
// sponsors, is run from a key script as the operator runs it, to a printer that is a file,
// and to the screen, whose spool file is read and whose viewer is looked at on its first
// page, its last, and scrolled right; with them the generator's files for every league. Any
// change of a single byte in any of them fails here, so work on the code around the
// reports can show that they print, and show, what they did.
//
// When a report's output is meant to change, make the table again and paste it below:
//
//   VEVUZ1_PRINT_CHECKSUMS=1 build/vevuz1_tests --gtest_filter='ReportChecksums*'
//
// prints the whole table, as it stands in this file, between two marker lines. Look at
// the changed report itself before taking its new line.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/league_guard.h"
#include "support/temp_dir.h"
#include "support/watching_backend.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

// This value does not steer the program. The "1" or "2" in the keys does that, and Output uses it
// to decide where to look for the result. The two must agree: kScreen beside keys that answer "1"
// would find a printer file where none may be, and no spool.
enum class Out { kPrinter, kScreen };

// The pointers own nothing. In the tables they point at literals. AddBothWays builds its own Run
// from c_str() of local strings, which stay alive until the call to Output has returned.
struct Run {
  // This becomes the last part of a line's name in the table, so it must be unique within its
  // league. A second result of the same name would find its expected line already used up, and
  // fail.
  const char* name;
  const char* keys;  // from the main menu back to it
  Out out;
};

// Every list is the whole file (Alt-F10 tags all), so every record goes through every
// report. The answers vary where a report has a choice worth covering: sort orders, the
// zip-code order, blank lines, the name option, two categories of statistics.
constexpr Run kDemoRuns[] = {
    {"player-master", R"("P" "M" Enter Alt-F10 F9 Enter Enter "1")", Out::kPrinter},
    {"player-master-team-zip-blank2", R"("P" "M" "3" Alt-F10 F9 "Y" Enter "2" Enter "1")",
     Out::kPrinter},
    {"player-master-compressed", R"("P" Down Enter "4" Alt-F10 F9 Enter Enter "1")", Out::kPrinter},
    {"player-phonebook-big", R"("P" Down Down Enter "3" Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"player-phonebook-money", R"("P" Down Down Down Enter "3" Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"player-phonebook-note", R"("P" Down Down Down Down Enter "6" Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"player-phonebook-sizes-blank1",
     R"("P" Down Down Down Down Down Enter "3" Alt-F10 F9 Enter "1" Enter "1")", Out::kPrinter},
    {"player-ballot", R"("P" "V" "3" Alt-F10 F9 Enter "MAJOR BOYS" Enter "VOTE FOR ONE" Enter "1")",
     Out::kPrinter},
    {"player-labels", R"("P" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)", Out::kPrinter},
    {"player-labels-swapped-zip",
     R"("P" "L" Enter Alt-F10 F9 "Y" Enter Down Enter Enter "1" Enter)", Out::kPrinter},
    {"player-forms-data", R"("P" "F" Enter Alt-F10 F9 Enter Enter Enter "1")", Out::kPrinter},
    {"player-forms-blank3",
     R"("P" Down Down Down Down Down Down Down Down Down Enter "03" Enter Enter "1")",
     Out::kPrinter},
    {"player-top-batting", R"("P" "T" Enter Alt-F10 F9 Enter Enter "A" Enter "1")", Out::kPrinter},
    {"player-top-era", R"("P" "T" Enter Alt-F10 F9 Enter Enter "I" Enter "1")", Out::kPrinter},
    {"adult-master", R"("A" "M" Enter Alt-F10 F9 Enter Enter "1")", Out::kPrinter},
    {"adult-master-compressed", R"("A" Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"adult-phonebook-big", R"("A" Down Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"adult-phonebook-compressed", R"("A" Down Down Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"adult-labels", R"("A" "L" Enter Alt-F10 F9 Enter Enter Enter "1" Enter)", Out::kPrinter},
    {"adult-forms-data", R"("A" "F" Enter Alt-F10 F9 Enter Enter Enter "1")", Out::kPrinter},
    {"adult-forms-blank", R"("A" Down Down Down Down Down Down Enter Enter Enter "1")",
     Out::kPrinter},
    {"sponsor-master", R"("S" "M" Alt-F10 F9 Enter "1")", Out::kPrinter},
    {"sponsor-phonebook", R"("S" "P" Alt-F10 F9 Enter "1")", Out::kPrinter},
    {"sponsor-labels", R"("S" "L" Alt-F10 F9 Enter "1" Enter)", Out::kPrinter},
    {"sponsor-forms-data", R"("S" "F" Alt-F10 F9 Enter "1")", Out::kPrinter},
    {"sponsor-forms-blank", R"("S" Down Down Down Down Enter Enter Enter "1")", Out::kPrinter},
    // The screen viewer's way: the same reports spooled, without the printer's set-up texts.
    {"screen-player-master-compressed", R"("P" Down Enter "4" Alt-F10 F9 Enter Enter "2" Esc)",
     Out::kScreen},
    {"screen-player-ballot",
     R"("P" "V" "3" Alt-F10 F9 Enter "MAJOR BOYS" Enter "VOTE FOR ONE" Enter "2" Esc)",
     Out::kScreen},
    {"screen-player-top-batting", R"("P" "T" Enter Alt-F10 F9 Enter Enter "A" Enter "2" Esc)",
     Out::kScreen},
    {"screen-adult-labels", R"("A" "L" Enter Alt-F10 F9 Enter Enter Enter "2" Enter Esc)",
     Out::kScreen},
    {"screen-sponsor-forms-data", R"("S" "F" Alt-F10 F9 Enter "2" Esc)", Out::kScreen},
};

// The large league: the reports whose work grows with the file, a full selection of 2500.
constexpr Run kLargeRuns[] = {
    {"player-master", R"("P" "M" "3" Alt-F10 F9 Enter Enter "1")", Out::kPrinter},
    {"player-phonebook-money", R"("P" Down Down Down Enter "3" Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"player-labels-swapped", R"("P" "L" Enter Alt-F10 F9 Enter Down Enter Enter "1" Enter)",
     Out::kPrinter},
    {"player-top-batting", R"("P" "T" Enter Alt-F10 F9 Enter Enter "A" Enter "1")", Out::kPrinter},
    {"adult-master-compressed", R"("A" Down Enter Enter Alt-F10 F9 Enter Enter "1")",
     Out::kPrinter},
    {"sponsor-phonebook", R"("S" "P" Alt-F10 F9 Enter "1")", Out::kPrinter},
    {"screen-player-master-compressed", R"("P" Down Enter "4" Alt-F10 F9 Enter Enter "2" Esc)",
     Out::kScreen},
};

// A report of the full league, run both ways: `keys` lead from the main menu to the OUTPUT
// OPTIONS question, `after` answers what the report asks after it (the labels' line-up).
struct BothWays {
  // One name makes three lines of the table: for "adult-labels" they are
  // "full/report/adult-labels", "full/report/screen-adult-labels" and "full/viewer/adult-labels".
  const char* name;
  // These stop just before the answer "1" or "2", so that the printer's run and the screen's run
  // share the same path through the menus and differ from there on.
  const char* keys;
  // Empty when the report asks nothing more. It is written without a space in front, because
  // AddBothWays puts one there when there is something to add.
  const char* after;
};

// The full league, 2500 of each: every report with every record, some in other sort
// orders and with blank lines, and the forms with data and blank.
constexpr BothWays kFullRuns[] = {
    {"player-master", R"("P" Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-master-team-2blank", R"("P" Enter Down Down Enter Alt-F10 F9 Enter "2" Enter)", ""},
    {"player-master-compressed", R"("P" Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-phonebook-big", R"("P" Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-phonebook-money", R"("P" Down Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-phonebook-money-age-1blank",
     R"("P" Down Down Down Enter Down Down Down Down Enter Alt-F10 F9 Enter "1" Enter)", ""},
    {"player-phonebook-note", R"("P" Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-phonebook-shirts",
     R"("P" Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"player-ballot",
     R"("P" Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter "MAJOR BOYS" Enter )"
     R"("VOTE FOR ONE" Enter)",
     ""},
    {"player-labels",
     R"("P" Down Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter Enter)", "Enter"},
    {"player-labels-swapped",
     R"("P" Down Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Down Enter Enter)",
     "Enter"},
    {"player-forms-data",
     R"("P" Down Down Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter Enter)", ""},
    {"player-forms-blank",
     R"("P" Down Down Down Down Down Down Down Down Down Enter "05" Enter Enter)", ""},
    {"player-top-batting",
     R"("P" Down Down Down Down Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter )"
     R"(Enter "A" Enter)",
     ""},
    {"player-top-era",
     R"("P" Down Down Down Down Down Down Down Down Down Down Enter Enter Alt-F10 F9 Enter )"
     R"(Enter "I" Enter)",
     ""},
    {"adult-master", R"("A" Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"adult-master-compressed", R"("A" Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"adult-phonebook-big", R"("A" Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"adult-phonebook-compressed", R"("A" Down Down Down Enter Enter Alt-F10 F9 Enter Enter)", ""},
    {"adult-phonebook-compressed-2",
     R"("A" Down Down Down Enter Down Enter Alt-F10 F9 Enter "2" Enter)", ""},
    {"adult-labels", R"("A" Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter Enter)",
     "Enter"},
    {"adult-forms-data", R"("A" Down Down Down Down Down Enter Enter Alt-F10 F9 Enter Enter Enter)",
     ""},
    {"adult-forms-blank", R"("A" Down Down Down Down Down Down Enter "05" Enter Enter)", ""},
    {"sponsor-master", R"("S" Enter Alt-F10 F9 Enter)", ""},
    {"sponsor-master-1blank", R"("S" Enter Alt-F10 F9 "1" Enter)", ""},
    {"sponsor-phonebook", R"("S" Down Enter Alt-F10 F9 Enter)", ""},
    {"sponsor-labels", R"("S" Down Down Enter Alt-F10 F9)", "Enter"},
    {"sponsor-forms-data", R"("S" Down Down Down Enter Alt-F10 F9 Enter)", ""},
    {"sponsor-forms-blank", R"("S" Down Down Down Down Enter "05" Enter Enter)", ""},
};

// On the screen, after the report: the viewer's first page, its last, and that scrolled
// as far right as it goes.
constexpr std::string_view kViewerTour = "Snap first Ctrl-End Snap last End Snap right";
// These must be the names that follow Snap in kViewerTour. Their order is also the order in which
// the pages are joined before the checksum, so changing it changes every "viewer/" line of the
// table.
constexpr const char* kViewerSnaps[] = {"first", "last", "right"};

// The same type holds a line of the recorded table and a result just made, so the two are compared
// field by field and a made one can be printed as a line of the table.
struct Sum {
  // A view, not a copy: in kExpected it looks at a literal. In a result just made it stays empty
  // until the test points it at the matching string in Sums::names.
  std::string_view name;
  // Kept beside the hash so that a failure tells a change of length from a change of content. The
  // demo's player-labels and player-labels-swapped-zip are both 33603 bytes long, and the hash
  // alone tells them apart.
  std::int64_t bytes;
  std::uint64_t fnv;  // FNV-1a, 64 bits
};

// clang-format off
// ---- checksums begin ----
constexpr Sum kExpected[] = {
    {"demo/generated/SUITE.TOML", 1088, 0xe11494a72f320422ull},
    {"demo/generated/league/AD1.FRM", 929, 0x671eefacd62fd04cull},
    {"demo/generated/league/ADULTS.DAT", 20240, 0x95425b21f55bb2b3ull},
    {"demo/generated/league/ADULTS.DBI", 5520, 0x8e50353e367fb9b9ull},
    {"demo/generated/league/CHARTER.DAT", 132, 0xa12bb601fa6a8fb1ull},
    {"demo/generated/league/CHARTER.DBI", 32, 0xe9b8714c4da8c7c4ull},
    {"demo/generated/league/FIELDS.DAT", 252, 0x1654bc503f343089ull},
    {"demo/generated/league/FIELDS.DBI", 276, 0x4d2613cef837b54cull},
    {"demo/generated/league/LEAGUE.DAT", 60, 0xd457c66fc5584219ull},
    {"demo/generated/league/LEAGUE.DBI", 80, 0x73a84d789798efa5ull},
    {"demo/generated/league/MASTER.DAT", 64, 0x266c3f137d3784c9ull},
    {"demo/generated/league/PL1.FRM", 1186, 0x7f580c750b8bdd32ull},
    {"demo/generated/league/PLAYER.DAT", 112800, 0x130b474e0d01a261ull},
    {"demo/generated/league/PLAYER.DBI", 15600, 0x038f4be462a44344ull},
    {"demo/generated/league/SCHEDATA.DAT", 7740, 0x94cf8340aa820768ull},
    {"demo/generated/league/SCHEDATA.DBI", 9720, 0x26fd4a8e46a13a6aull},
    {"demo/generated/league/SCHEDULS.DAT", 184, 0x76edc0940ba9d015ull},
    {"demo/generated/league/SCHEDULS.DBI", 204, 0xf78d58fdd62955f5ull},
    {"demo/generated/league/SP1.FRM", 904, 0x0c3e084330a23f16ull},
    {"demo/generated/league/SPONSORS.DAT", 15720, 0x6c057d7bbc60ea8full},
    {"demo/generated/league/SPONSORS.DBI", 2640, 0xc627eaedd7e596d4ull},
    {"demo/generated/league/TEAMS.DAT", 1344, 0x9519d4eb5ae3dc7eull},
    {"demo/generated/league/TEAMS.DBI", 1488, 0xaabf0024f1659ca6ull},
    {"demo/generated/league/UMPIRES.DAT", 333, 0xd1a0a0c19a1fdbf9ull},
    {"demo/generated/league/UMPIRES.DBI", 369, 0x2250029b10941f0cull},
    {"demo/generated/league/VEVHELP.DAT", 25032, 0xee4e95f42cbd577bull},
    {"demo/report/player-master", 176359, 0xe3ef504becf038d9ull},
    {"demo/report/player-master-team-zip-blank2", 180399, 0xbf8f25404a1ee0b1ull},
    {"demo/report/player-master-compressed", 86790, 0x6ab734178fe72ad8ull},
    {"demo/report/player-phonebook-big", 26251, 0x5104e8a8d9e3a321ull},
    {"demo/report/player-phonebook-money", 46550, 0xc44d49079a860512ull},
    {"demo/report/player-phonebook-note", 45076, 0xdc4787751c8c91d5ull},
    {"demo/report/player-phonebook-sizes-blank1", 52561, 0xbeb0585b23740d2dull},
    {"demo/report/player-ballot", 22047, 0x23b0c74381710481ull},
    {"demo/report/player-labels", 33603, 0x0e99774336a69d76ull},
    {"demo/report/player-labels-swapped-zip", 33603, 0x499287aa0bdcce2eull},
    {"demo/report/player-forms-data", 343362, 0x1fa2c6ba552b842eull},
    {"demo/report/player-forms-blank3", 3543, 0x5e61bc50a8860d9aull},
    {"demo/report/player-top-batting", 40603, 0xf6554ba7b4d92054ull},
    {"demo/report/player-top-era", 9695, 0xa76add00ed741fa0ull},
    {"demo/report/adult-master", 33909, 0x3ba0a67bbc3c8167ull},
    {"demo/report/adult-master-compressed", 44895, 0xa6ac736f93a0a6eeull},
    {"demo/report/adult-phonebook-big", 7439, 0x7fcf9c5abdedbb13ull},
    {"demo/report/adult-phonebook-compressed", 12093, 0xb57cb4284bedfdeaull},
    {"demo/report/adult-labels", 8963, 0xa89c9bff8d442a04ull},
    {"demo/report/adult-forms-data", 70984, 0x05bd288a0db39235ull},
    {"demo/report/adult-forms-blank", 923, 0xc1c8bf8c26d61823ull},
    {"demo/report/sponsor-master", 37794, 0xb854539f55b0bf10ull},
    {"demo/report/sponsor-phonebook", 6060, 0x1ff3068f41488d9full},
    {"demo/report/sponsor-labels", 4843, 0xa726f7411855282cull},
    {"demo/report/sponsor-forms-data", 32877, 0xad13372c9d4a3db4ull},
    {"demo/report/sponsor-forms-blank", 905, 0xa653c3283489dee3ull},
    {"demo/report/screen-player-master-compressed", 86787, 0xa27546890590501eull},
    {"demo/report/screen-player-ballot", 22044, 0xf349179339e20763ull},
    {"demo/report/screen-player-top-batting", 40600, 0x4a4eac4ee774df2eull},
    {"demo/report/screen-adult-labels", 8960, 0xf657dbd55ba2b365ull},
    {"demo/report/screen-sponsor-forms-data", 32517, 0x979371b71f7c2b1eull},
    {"large/generated/SUITE.TOML", 1088, 0xe11494a72f320422ull},
    {"large/generated/league/AD1.FRM", 929, 0x671eefacd62fd04cull},
    {"large/generated/league/ADULTS.DAT", 151800, 0x1d0d363d9f4b025aull},
    {"large/generated/league/ADULTS.DBI", 41400, 0x1859ef4ea0419b97ull},
    {"large/generated/league/CHARTER.DAT", 132, 0xa12bb601fa6a8fb1ull},
    {"large/generated/league/CHARTER.DBI", 32, 0xe9b8714c4da8c7c4ull},
    {"large/generated/league/FIELDS.DAT", 252, 0x1654bc503f343089ull},
    {"large/generated/league/FIELDS.DBI", 276, 0x4d2613cef837b54cull},
    {"large/generated/league/LEAGUE.DAT", 60, 0xd457c66fc5584219ull},
    {"large/generated/league/LEAGUE.DBI", 80, 0x73a84d789798efa5ull},
    {"large/generated/league/MASTER.DAT", 64, 0xdcee0dfd907bf541ull},
    {"large/generated/league/PL1.FRM", 1186, 0x7f580c750b8bdd32ull},
    {"large/generated/league/PLAYER.DAT", 940000, 0x0194376d1c14fa28ull},
    {"large/generated/league/PLAYER.DBI", 130000, 0xc7f0eb60445464afull},
    {"large/generated/league/SCHEDATA.DAT", 7740, 0x03b562c42003c935ull},
    {"large/generated/league/SCHEDATA.DBI", 9720, 0x99688f8874ed9d0bull},
    {"large/generated/league/SCHEDULS.DAT", 184, 0x76edc0940ba9d015ull},
    {"large/generated/league/SCHEDULS.DBI", 204, 0xf78d58fdd62955f5ull},
    {"large/generated/league/SP1.FRM", 904, 0x0c3e084330a23f16ull},
    {"large/generated/league/SPONSORS.DAT", 78600, 0x9cb7bec3da9a2778ull},
    {"large/generated/league/SPONSORS.DBI", 13200, 0x0b6d97b6a0b51991ull},
    {"large/generated/league/TEAMS.DAT", 1344, 0x9519d4eb5ae3dc7eull},
    {"large/generated/league/TEAMS.DBI", 1488, 0xaabf0024f1659ca6ull},
    {"large/generated/league/UMPIRES.DAT", 740, 0x82c96a908c63e057ull},
    {"large/generated/league/UMPIRES.DBI", 820, 0x58cdf47304d4ea6dull},
    {"large/generated/league/VEVHELP.DAT", 25032, 0xee4e95f42cbd577bull},
    {"large/report/player-master", 1481851, 0x661d2fde5027adf1ull},
    {"large/report/player-phonebook-money", 372854, 0x1a7406944d64476dull},
    {"large/report/player-labels-swapped", 280003, 0x222adfb8287b829bull},
    {"large/report/player-top-batting", 333303, 0x2d52b31c7f270c71ull},
    {"large/report/adult-master-compressed", 335603, 0x566f4b85d168691bull},
    {"large/report/sponsor-phonebook", 29009, 0x795850a498cb1813ull},
    {"large/report/screen-player-master-compressed", 723292, 0x189a3558295a05b4ull},
    {"full/generated/SUITE.TOML", 1088, 0xe11494a72f320422ull},
    {"full/generated/league/AD1.FRM", 929, 0x671eefacd62fd04cull},
    {"full/generated/league/ADULTS.DAT", 632500, 0xdef77207ff8ac73aull},
    {"full/generated/league/ADULTS.DBI", 172500, 0x2adad5fdfd6d4228ull},
    {"full/generated/league/CHARTER.DAT", 132, 0xa12bb601fa6a8fb1ull},
    {"full/generated/league/CHARTER.DBI", 32, 0xe9b8714c4da8c7c4ull},
    {"full/generated/league/FIELDS.DAT", 252, 0x1654bc503f343089ull},
    {"full/generated/league/FIELDS.DBI", 276, 0x4d2613cef837b54cull},
    {"full/generated/league/LEAGUE.DAT", 60, 0xd457c66fc5584219ull},
    {"full/generated/league/LEAGUE.DBI", 80, 0x73a84d789798efa5ull},
    {"full/generated/league/MASTER.DAT", 64, 0xdb6eac497b17327aull},
    {"full/generated/league/PL1.FRM", 1186, 0x7f580c750b8bdd32ull},
    {"full/generated/league/PLAYER.DAT", 940000, 0x0194376d1c14fa28ull},
    {"full/generated/league/PLAYER.DBI", 130000, 0xc7f0eb60445464afull},
    {"full/generated/league/SCHEDATA.DAT", 7740, 0x03b562c42003c935ull},
    {"full/generated/league/SCHEDATA.DBI", 9720, 0x99688f8874ed9d0bull},
    {"full/generated/league/SCHEDULS.DAT", 184, 0x76edc0940ba9d015ull},
    {"full/generated/league/SCHEDULS.DBI", 204, 0xf78d58fdd62955f5ull},
    {"full/generated/league/SP1.FRM", 904, 0x0c3e084330a23f16ull},
    {"full/generated/league/SPONSORS.DAT", 982500, 0xefbbcf26acc31ee6ull},
    {"full/generated/league/SPONSORS.DBI", 165000, 0xb6dfa073e58a2b62ull},
    {"full/generated/league/TEAMS.DAT", 1344, 0x9519d4eb5ae3dc7eull},
    {"full/generated/league/TEAMS.DBI", 1488, 0xaabf0024f1659ca6ull},
    {"full/generated/league/UMPIRES.DAT", 740, 0x82c96a908c63e057ull},
    {"full/generated/league/UMPIRES.DBI", 820, 0x58cdf47304d4ea6dull},
    {"full/generated/league/VEVHELP.DAT", 25032, 0xee4e95f42cbd577bull},
    {"full/report/player-master", 1481851, 0x49d2171eaae22b3dull},
    {"full/report/screen-player-master", 1481848, 0x1703d27238d3bfb8ull},
    {"full/viewer/player-master", 20736, 0xbafcc670cc860fbdull},
    {"full/report/player-master-team-2blank", 1512855, 0x78d9ad873db9efbaull},
    {"full/report/screen-player-master-team-2blank", 1512852, 0x95b1f86f256df807ull},
    {"full/viewer/player-master-team-2blank", 20484, 0x5edcd37706ffa7eeull},
    {"full/report/player-master-compressed", 723295, 0xa17d6b4c675e7ff2ull},
    {"full/report/screen-player-master-compressed", 723292, 0xd99f5ca0585f613cull},
    {"full/viewer/player-master-compressed", 20484, 0x928293f8647f8dc7ull},
    {"full/report/player-phonebook-big", 212502, 0x31e7ee3b4b81f0b5ull},
    {"full/report/screen-player-phonebook-big", 212499, 0xbc9be686cacd4532ull},
    {"full/viewer/player-phonebook-big", 20484, 0x7ffbd41b567d2cdcull},
    {"full/report/player-phonebook-money", 371870, 0x2fab5eef331e3f4dull},
    {"full/report/screen-player-phonebook-money", 371867, 0xd2707006b1f52887ull},
    {"full/viewer/player-phonebook-money", 20736, 0x5766a291e420f329ull},
    {"full/report/player-phonebook-money-age-1blank", 416068, 0x8b547792f52ca1adull},
    {"full/report/screen-player-phonebook-money-age-1blank", 416065, 0x97b7db546e9bc2e7ull},
    {"full/viewer/player-phonebook-money-age-1blank", 20484, 0xfd1bb125ca6e2b06ull},
    {"full/report/player-phonebook-note", 374370, 0x31bc1f535528a491ull},
    {"full/report/screen-player-phonebook-note", 374367, 0x168cfff7bd327b3bull},
    {"full/viewer/player-phonebook-note", 20736, 0x8815a54d5b97de01ull},
    {"full/report/player-phonebook-shirts", 374370, 0x5bb5cc2604232b3aull},
    {"full/report/screen-player-phonebook-shirts", 374367, 0x4d6c75c7e0ac7a14ull},
    {"full/viewer/player-phonebook-shirts", 20736, 0x6bb029584d29e1b2ull},
    {"full/report/player-ballot", 124927, 0x3bad63cf72274775ull},
    {"full/report/screen-player-ballot", 124924, 0x787639692a4e910full},
    {"full/viewer/player-ballot", 20488, 0xfcb2426d61e87ba9ull},
    {"full/report/player-labels", 280003, 0x51577ed787da201bull},
    {"full/report/screen-player-labels", 280000, 0xeac8ce6428ba87d6ull},
    {"full/viewer/player-labels", 20232, 0x297f6c984d595f31ull},
    {"full/report/player-labels-swapped", 280003, 0x222adfb8287b829bull},
    {"full/report/screen-player-labels-swapped", 280000, 0xf3791f76e7b8231eull},
    {"full/viewer/player-labels-swapped", 20232, 0x054a0e57a350ccd0ull},
    {"full/report/player-forms-data", 2861776, 0x2cf2852363e4cf95ull},
    {"full/report/screen-player-forms-data", 2839276, 0x8c82680accbd2481ull},
    {"full/viewer/player-forms-data", 20232, 0x4bd90ce6c76e9389ull},
    {"full/report/player-forms-blank", 5905, 0xe908cb509c850204ull},
    {"full/report/screen-player-forms-blank", 5860, 0x5b1079188990735bull},
    {"full/viewer/player-forms-blank", 20232, 0x2363b0bcdc7e4c49ull},
    {"full/report/player-top-batting", 333303, 0x2d52b31c7f270c71ull},
    {"full/report/screen-player-top-batting", 333300, 0x48bb31492c9a6dfbull},
    {"full/viewer/player-top-batting", 20484, 0xd233182287aa583full},
    {"full/report/player-top-era", 74192, 0xe3281b9f1fe3d4d3ull},
    {"full/report/screen-player-top-era", 74189, 0x55f30abea92f4cddull},
    {"full/viewer/player-top-era", 20484, 0x2e9636b36b6a1a59ull},
    {"full/report/adult-master", 1070871, 0xc318e0cd80ca83efull},
    {"full/report/screen-adult-master", 1070868, 0xb136b4804b2fbd02ull},
    {"full/viewer/adult-master", 20484, 0x1bd64d89ceb638bdull},
    {"full/report/adult-master-compressed", 1398351, 0xa55b3f42b903973eull},
    {"full/report/screen-adult-master-compressed", 1398348, 0xcd34d733be8aa520ull},
    {"full/viewer/adult-master-compressed", 20484, 0xafd7edd767f427daull},
    {"full/report/adult-phonebook-big", 225944, 0x49eb5f9e8de1f58aull},
    {"full/report/screen-adult-phonebook-big", 225941, 0x545a3237f88be129ull},
    {"full/viewer/adult-phonebook-big", 20736, 0xb1ce47b4f5527400ull},
    {"full/report/adult-phonebook-compressed", 367794, 0xae6747b8ed0aaf0aull},
    {"full/report/screen-adult-phonebook-compressed", 367791, 0x887810e792589e00ull},
    {"full/viewer/adult-phonebook-compressed", 20736, 0x9cdbe11b2a493eafull},
    {"full/report/adult-phonebook-compressed-2", 456831, 0xc38cb36f0725f553ull},
    {"full/report/screen-adult-phonebook-compressed-2", 456828, 0x3f8b3aca77b613fdull},
    {"full/viewer/adult-phonebook-compressed-2", 20736, 0x35fa74642c507b17ull},
    {"full/report/adult-labels", 280003, 0xfb70d256343afd29ull},
    {"full/report/screen-adult-labels", 280000, 0x8c9214bae588fa08ull},
    {"full/viewer/adult-labels", 20232, 0x3e1a09498c09ed44ull},
    {"full/report/adult-forms-data", 2215504, 0x2b37e6035440358eull},
    {"full/report/screen-adult-forms-data", 2195504, 0xac7b30a8ace4deaeull},
    {"full/viewer/adult-forms-data", 20232, 0x5069d76aa86cef74ull},
    {"full/report/adult-forms-blank", 4615, 0x1cd790668e66104bull},
    {"full/report/screen-adult-forms-blank", 4575, 0x4e2ffef1be17d4cbull},
    {"full/viewer/adult-forms-blank", 20232, 0x89abc2a6a4c866a8ull},
    {"full/report/sponsor-master", 2337068, 0x7a3fb41b63d961d7ull},
    {"full/report/screen-sponsor-master", 2337065, 0x672fde7c1dd2a1f1ull},
    {"full/viewer/sponsor-master", 20484, 0xae6f37ae24cf3895ull},
    {"full/report/sponsor-master-1blank", 2375344, 0xe242d2f05f5dbf33ull},
    {"full/report/screen-sponsor-master-1blank", 2375341, 0x7eb8c6ade8601fa1ull},
    {"full/viewer/sponsor-master-1blank", 20484, 0xcffe9f027ab0a2e7ull},
    {"full/report/sponsor-phonebook", 361310, 0x15d766a2285e84d2ull},
    {"full/report/screen-sponsor-phonebook", 361307, 0xc8dc97abcb12f8e0ull},
    {"full/viewer/sponsor-phonebook", 20736, 0xac2de9f73926eae4ull},
    {"full/report/sponsor-labels", 302503, 0xdf336a1e2a48ce8dull},
    {"full/report/screen-sponsor-labels", 302500, 0xafa178070fc90564ull},
    {"full/viewer/sponsor-labels", 20232, 0x894931d4acbe51e6ull},
    {"full/report/sponsor-forms-data", 2023026, 0x37ffbadd173337f6ull},
    {"full/report/screen-sponsor-forms-data", 2000526, 0x60b4ae7c0cfc5a68ull},
    {"full/viewer/sponsor-forms-data", 20232, 0x16ed7430600cbe3eull},
    {"full/report/sponsor-forms-blank", 4525, 0x16284ea20cea4fa3ull},
    {"full/report/screen-sponsor-forms-blank", 4480, 0xe54a93ede93adb0eull},
    {"full/viewer/sponsor-forms-blank", 20232, 0xa128ffe20715011bull},
};
// ---- checksums end ----
// clang-format on

std::uint64_t Checksum(std::string_view bytes) {
  // The hash is borrowed from the league guard's support code. A change to it there would change
  // every sum made through Sums::Add without any report having changed.
  return testing::league_guard_detail::Fnv1a(bytes);
}

// Tells whether the keys ended where the next command would begin. The menu bar must be on row 2
// and row 5 must be blank over its whole width, so a bar that still stands above something drawn
// on row 5 is not accepted. Only characters are compared, not colours.
bool ShowsMainMenuOnly(const Screen& s) {
  std::string bar, list;
  // Screen columns count from 1, so the loop takes in kCols itself. Starting from 0 or stopping
  // one short would also make the blank row's length disagree with the kCols spaces it is compared
  // with.
  for (int c = 1; c <= Screen::kCols; ++c) {
    bar += static_cast<char>(s.At(2, c).ch);
    list += static_cast<char>(s.At(5, c).ch);
  }
  // The bar may stand at any column, but its words must be in this order with two spaces between
  // them. Renaming or respacing the main menu therefore fails every run, even when the reports
  // have not changed.
  return bar.find("Player  Adult  Sponsors  Quit") != std::string::npos &&
         list == std::string(Screen::kCols, ' ');
}

// A league from the generator, its context changed to print to a file and to date every
// page the same day.
class League {
 public:
  // The order of the steps matters: the league is generated, its folder is recorded as the
  // generator left it, and only then is the changed context written over the first one. The
  // members are already initialized when this body runs, so printer_ can be used in the new text.
  explicit League(const LeagueOptions& options) {
    GenerateLeague(home_.path(), options);
    const std::string contextPath = home_ / "SUITE.TOML";
    std::string context = ReadFileText(contextPath);
    const std::string demoDevice = "device = \"printer.out\"";
    const std::size_t at = context.find(demoDevice);
    // The edit depends on the exact text the generator writes. If that line is ever worded
    // differently, this stops the test and shows the whole context, where replace() would throw an
    // out-of-range error that says nothing of the cause.
    if (at == std::string::npos) throw std::runtime_error("no printer in " + context);
    // The one device line becomes two: the path of this league's own printer file, and the date.
    // Without a fixed date the reports' bytes could differ from one day to the next, and no
    // checksum would hold.
    context.replace(at, demoDevice.size(),
                    "device = \"" + printer_ + "\"\nreport_date = \"05/01/26\"");
    // This must come before the changed context is written. That text holds the path of a
    // temporary folder, so its checksum would not repeat. Recorded here, SUITE.TOML has the same
    // 1088 bytes and the same sum in all three leagues.
    generated_ = testing::RecordFolder(home_.path());
    home_.Write("SUITE.TOML", context);
    contextPath_ = contextPath;
  }

  // The folder as it was before the context was changed and before any report was run. The
  // reference is good as long as the League lives.
  const testing::FolderState& generated() const { return generated_; }

  // What the run printed, or spooled for the screen. The screens its keys snapped are
  // in Snapshot afterwards.
  std::string Output(const Run& run) {
    // Whatever is found here afterwards must come from this run. In AddBothWays a screen run
    // follows a printer run at once, and the old file would break the rule that a screen run
    // prints nothing. Removing a file that is not there is no error, so the first run needs no
    // special case.
    fs::remove(printer_);
    // The folder is emptied by removing it and making it again under the same path. Otherwise a
    // run that failed to snap a page could be credited with the page of that name from the report
    // before it.
    fs::remove_all(snaps_.path());
    fs::create_directory(snaps_.path());
    // The context is read and the data files are opened anew for each run, as at a fresh start of
    // the program. The league on disk is generated once, in the constructor, so whatever one run
    // changes there is what the next run finds.
    SuiteContext ctx = LoadSuiteContext(contextPath_);
    DataFiles files = DataFiles::Open(ctx);
    HeadlessOptions snapshots;
    snapshots.snapshotDir = snaps_.path();
    // The backend stands in for keyboard, screen and printer: it is given the script, and
    // afterwards it is asked for the last screen and the last spool. It is declared outside the
    // try block so that both can still be read when the script's end has thrown.
    testing::WatchingBackend backend(run.keys, ctx.programDir, printer_, snapshots);
    Platform platform(backend);
    Program program(platform, ctx, files);
    // The scripts lead back to the main menu and do not quit from there, so running out of keys is
    // the expected way out of RunProgram. Only that exception is swallowed. Any other leaves
    // Output and fails the test.
    try {
      RunProgram(program);
    } catch (const ScriptEnded&) {
    }
    // If a report asks one question more or fewer than its script answers, the keys after it go
    // astray. This names the run where that happened, which a wrong checksum alone would not
    // explain. It is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ShowsMainMenuOnly(backend.LastScreen()))
        << run.name << ": the keys did not lead back to the main menu";
    // A screen run must leave no printer file and must have spooled something, so a report that
    // went to the wrong place is caught even if its bytes happen to be right.
    if (run.out == Out::kScreen) {
      EXPECT_FALSE(fs::exists(printer_)) << run.name;
      EXPECT_TRUE(backend.lastSpool.has_value()) << run.name << ": nothing was spooled";
      // With no spool the result is an empty text. The run goes on with the remaining reports, and
      // this one then also fails against its line in the table, with 0 bytes.
      return backend.lastSpool.value_or("");
    }
    const std::string printed = ReadFileText(printer_);
    // An empty file would still have a checksum, and the table could be made again with it. This
    // keeps a report that printed nothing from being taken as a valid result.
    EXPECT_FALSE(printed.empty()) << run.name << ": nothing was printed";
    return printed;
  }

  // The text and the attributes of the screen the last run snapped as `name`.
  std::string Snapshot(std::string_view name) const {
    // Snap writes two files for each name, one with the characters and one with the attributes.
    // Joined, they make a change of colour alone alter the viewer's checksum. They last until the
    // next call of Output, which empties the folder.
    const std::string base = snaps_ / name;
    return ReadFileText(base + ".txt") + ReadFileText(base + ".attr");
  }

 private:
  // Holds the generated league and its context for as long as this object lives, so all runs of
  // one league work on the same files.
  TempDir home_;
  // The printer's file has a folder of its own, apart from the league's files and from the
  // snapshots, which Output deletes as a whole before each run.
  TempDir printerDir_;
  TempDir snaps_;
  // Members are initialized in the order they are declared, so this must stay below printerDir_,
  // whose path it is made from.
  const std::string printer_ = printerDir_ / "printer.out";
  std::string contextPath_;
  testing::FolderState generated_;
};

// The sums and the names they go by, in the order they are made.
struct Sums {
  // sums[i] and names[i] belong together, so whatever adds to one must add to the other in the
  // same step, as Add and AddGenerated do.
  std::vector<Sum> sums;
  // These strings own the text that the sums' names will look at. Views may be taken only when
  // nothing more will be added: a growing vector moves its strings, and a short string keeps its
  // characters inside itself, so an earlier view would be left dangling.
  std::vector<std::string> names;

  // Only the size and the hash are kept, not the bytes, so reports of a megabyte or two do not
  // pile up while the test runs. The name in the sum is left empty here for the reason given at
  // names.
  void Add(std::string name, std::string_view bytes) {
    names.push_back(std::move(name));
    // The cast is needed because braces do not allow an unsigned size to be narrowed to a signed
    // field without one.
    sums.push_back({{}, static_cast<std::int64_t>(bytes.size()), Checksum(bytes)});
  }
};

// Puts the generator's files ahead of the league's reports. When the generator changes, the first
// failures therefore name the files that differ, before the reports that were made from them.
void AddGenerated(const std::string& prefix, const League& league, Sums& out) {
  for (const auto& [path, entry] : league.generated()) {
    // Only plain files have contents to compare. Other entries, such as the "league" folder
    // itself, get no line of their own, though the folder is part of each path: "league/AD1.FRM"
    // becomes "demo/generated/league/AD1.FRM".
    if (entry.kind != 'f') continue;
    out.names.push_back(prefix + "/generated/" + path);
    // Taken from the recording and not read again, since SUITE.TOML on the disk is by now the
    // changed one.
    out.sums.push_back({{}, entry.size, entry.checksum});
  }
}

// Runs each report once, to the place its own entry names. All of them share one League, which is
// generated here and removed with its folders on return.
void AddLeague(const std::string& prefix, const LeagueOptions& options, std::span<const Run> runs,
               Sums& out) {
  League league(options);
  AddGenerated(prefix, league, out);
  // For the first demo run this makes the name "demo/report/player-master". A screen run has
  // "screen-" in its own name in the table, so nothing is added for it here.
  for (const Run& run : runs) out.Add(prefix + "/report/" + run.name, league.Output(run));
}

// Each report to the printer, then to the screen with the viewer's pages; the screen's
// run is named "screen-" and the report's name, its viewer pages "viewer/" and the name.
void AddBothWays(const std::string& prefix, const LeagueOptions& options,
                 std::span<const BothWays> reports, Sums& out) {
  // Generating 2500 of each kind is done once for all the reports, and each report is then run
  // twice on it.
  League league(options);
  AddGenerated(prefix, league, out);
  for (const BothWays& report : reports) {
    const std::string keys(report.keys);
    // The space goes in only with an answer. For "player-labels" the end of the script becomes "1"
    // and then Enter, while for "player-master" the script ends with "1" and nothing after it.
    const std::string after = *report.after != '\0' ? std::string(" ") + report.after : "";
    const std::string printKeys = keys + R"( "1")" + after;
    out.Add(prefix + "/report/" + report.name,
            league.Output({report.name, printKeys.c_str(), Out::kPrinter}));

    const std::string screenName = std::string("screen-") + report.name;
    // The report's last question is answered before the viewer opens, so `after` stands ahead of
    // the tour. For "player-labels" the script ends: "2" Enter Snap first Ctrl-End Snap last End
    // Snap right Esc. The final Esc leaves the viewer, so that the main menu is there for the
    // check in Output.
    const std::string screenKeys =
        keys + R"( "2")" + after + " " + std::string(kViewerTour) + " Esc";
    // The spool needs a line of its own because it is not the printed text less a fixed amount.
    // For player-master it is 3 bytes shorter (1481848 against 1481851), but for player-forms-data
    // it is 22500 bytes shorter.
    out.Add(prefix + "/report/" + screenName,
            league.Output({screenName.c_str(), screenKeys.c_str(), Out::kScreen}));
    std::string pages;
    // This has to follow the screen's run directly, since the next report's printer run deletes
    // the snapshots.
    for (const char* snap : kViewerSnaps) pages += league.Snapshot(snap);
    // A checksum would record any screen, even a menu or an error message, when the table is made
    // again. This asks for the viewer's title somewhere in the joined pages; one page that has it
    // is enough.
    EXPECT_NE(pages.find("Screen Report"), std::string::npos)
        << report.name << ": the viewer was not on the screen";
    out.Add(prefix + "/viewer/" + report.name, pages);
  }
}

// All the results are made first, then printed if asked for, then compared. Each difference is
// reported without stopping, so one run shows everything that a change has touched.
TEST(ReportChecksumsTest, EveryReportAndEveryGeneratedFileIsAsRecorded) {
  // This must outlive the comparison below, because the names in its sums will be views of its own
  // strings.
  Sums made;
  AddLeague("demo", LeagueOptions{}, kDemoRuns, made);
  // Sizes in the table follow from these counts: ADULTS.DAT grows from 151800 bytes here to 632500
  // in the full league, which is 253 bytes for each of 600 and of 2500 adults.
  AddLeague("large", LeagueOptions{.players = 2500, .adults = 600, .sponsors = 200}, kLargeRuns,
            made);
  // The number of players is the same as in the large league, and PLAYER.DAT has the same sum in
  // both. A report run with equivalent keys in both, such as player-labels-swapped, therefore has
  // equal sums too, while player-master differs, as its sort order is chosen differently.
  AddBothWays("full", LeagueOptions{.players = 2500, .adults = 2500, .sponsors = 2500}, kFullRuns,
              made);
  std::vector<Sum>& sums = made.sums;
  // All three leagues are in by now and neither vector grows any more, so the views taken here
  // stay good. Nothing may be added to `made` after this loop.
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i].name = made.names[i];

  // It is enough that the variable is set, whatever its value. The comparison still runs
  // afterwards, so when a report has changed, the new table is printed and the test fails as well.
  if (std::getenv("VEVUZ1_PRINT_CHECKSUMS") != nullptr) {
    std::printf("// ---- checksums begin ----\nconstexpr Sum kExpected[] = {\n");
    for (const Sum& s : sums) {
      // The name is a view, which need not end in a zero, so its length is passed along, as the
      // int that printf expects. The hash is padded to 16 digits to keep leading zeros, as in
      // 0x038f4be462a44344 for the demo's PLAYER.DBI.
      std::printf("    {\"%.*s\", %" PRId64 ", 0x%016" PRIx64 "ull},\n",
                  static_cast<int>(s.name.size()), s.name.data(), s.bytes, s.fnv);
    }
    std::printf("};\n// ---- checksums end ----\n");
  }

  // Holds the recorded lines not yet matched. Looking up by name makes the order of the table's
  // lines irrelevant to the result, though the printed table follows the order in which the
  // results are made.
  std::map<std::string_view, const Sum*> expected;
  for (const Sum& s : kExpected) expected[s.name] = &s;
  for (const Sum& s : sums) {
    const auto it = expected.find(s.name);
    // A new report or a new generated file ends up here until its line is put in the table. There
    // is nothing to compare it with, so the loop goes on to the next.
    if (it == expected.end()) {
      ADD_FAILURE() << s.name << ": not in the table";
      continue;
    }
    EXPECT_EQ(s.bytes, it->second->bytes) << s.name << ": another size";
    EXPECT_EQ(s.fnv, it->second->fnv) << s.name << ": other bytes";
    // Each line of the table can be used once. What is left at the end was not made in this run,
    // and a second result with the same name is reported as not in the table.
    expected.erase(it);
  }
  // Catches what the loop above cannot see: a report dropped from the lists or a file the
  // generator no longer writes. A renamed report fails twice, under its new name above and under
  // its old one here.
  for (const auto& [name, sum] : expected) ADD_FAILURE() << name << ": no longer made";
}

}  // namespace
}  // namespace vevuz1
