// Every report's bytes, kept as checksums: each report of the demo league, and the larger
// ones of a 2500-player league, is run from a key script as the operator runs it, to a
// printer that is a file, and a few to the screen, whose spool file is read; with them the
// generator's files for both leagues. Any change of a single byte in any of them fails
// here, so work on the code around the reports can show that they print what they printed.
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

enum class Out { kPrinter, kScreen };

struct Run {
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

struct Sum {
  std::string_view name;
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
};
// ---- checksums end ----
// clang-format on

std::uint64_t Checksum(std::string_view bytes) {
  return testing::league_guard_detail::Fnv1a(bytes);
}

bool ShowsMainMenuOnly(const Screen& s) {
  std::string bar, list;
  for (int c = 1; c <= Screen::kCols; ++c) {
    bar += static_cast<char>(s.At(2, c).ch);
    list += static_cast<char>(s.At(5, c).ch);
  }
  return bar.find("Player  Adult  Sponsors  Quit") != std::string::npos &&
         list == std::string(Screen::kCols, ' ');
}

// A league from the generator, its context changed to print to a file and to date every
// page the same day.
class League {
 public:
  explicit League(const LeagueOptions& options) {
    GenerateLeague(home_.path(), options);
    const std::string contextPath = home_ / "SUITE.TOML";
    std::string context = ReadFileText(contextPath);
    const std::string demoDevice = "device = \"printer.out\"";
    const std::size_t at = context.find(demoDevice);
    if (at == std::string::npos) throw std::runtime_error("no printer in " + context);
    context.replace(at, demoDevice.size(),
                    "device = \"" + printer_ + "\"\nreport_date = \"05/01/26\"");
    generated_ = testing::RecordFolder(home_.path());
    home_.Write("SUITE.TOML", context);
    contextPath_ = contextPath;
  }

  const testing::FolderState& generated() const { return generated_; }

  // What the run printed, or spooled for the screen.
  std::string Output(const Run& run) {
    fs::remove(printer_);
    SuiteContext ctx = LoadSuiteContext(contextPath_);
    DataFiles files = DataFiles::Open(ctx);
    testing::WatchingBackend backend(run.keys, ctx.programDir, printer_);
    Platform platform(backend);
    Program program(platform, ctx, files);
    try {
      RunProgram(program);
    } catch (const ScriptEnded&) {
    }
    EXPECT_TRUE(ShowsMainMenuOnly(backend.LastScreen()))
        << run.name << ": the keys did not lead back to the main menu";
    if (run.out == Out::kScreen) {
      EXPECT_FALSE(fs::exists(printer_)) << run.name;
      EXPECT_TRUE(backend.lastSpool.has_value()) << run.name << ": nothing was spooled";
      return backend.lastSpool.value_or("");
    }
    const std::string printed = ReadFileText(printer_);
    EXPECT_FALSE(printed.empty()) << run.name << ": nothing was printed";
    return printed;
  }

 private:
  TempDir home_;
  TempDir printerDir_;
  const std::string printer_ = printerDir_ / "printer.out";
  std::string contextPath_;
  testing::FolderState generated_;
};

void AddLeague(const std::string& prefix, const LeagueOptions& options, std::span<const Run> runs,
               std::vector<Sum>& sums, std::vector<std::string>& names) {
  League league(options);
  for (const auto& [path, entry] : league.generated()) {
    if (entry.kind != 'f') continue;
    names.push_back(prefix + "/generated/" + path);
    sums.push_back({{}, entry.size, entry.checksum});
  }
  for (const Run& run : runs) {
    const std::string bytes = league.Output(run);
    names.push_back(prefix + "/report/" + run.name);
    sums.push_back({{}, static_cast<std::int64_t>(bytes.size()), Checksum(bytes)});
  }
}

TEST(ReportChecksumsTest, EveryReportAndEveryGeneratedFileIsAsRecorded) {
  std::vector<Sum> sums;
  std::vector<std::string> names;  // the names the sums point at
  AddLeague("demo", LeagueOptions{}, kDemoRuns, sums, names);
  AddLeague("large", LeagueOptions{.players = 2500, .adults = 600, .sponsors = 200}, kLargeRuns,
            sums, names);
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i].name = names[i];

  if (std::getenv("VEVUZ1_PRINT_CHECKSUMS") != nullptr) {
    std::printf("// ---- checksums begin ----\nconstexpr Sum kExpected[] = {\n");
    for (const Sum& s : sums) {
      std::printf("    {\"%.*s\", %" PRId64 ", 0x%016" PRIx64 "ull},\n",
                  static_cast<int>(s.name.size()), s.name.data(), s.bytes, s.fnv);
    }
    std::printf("};\n// ---- checksums end ----\n");
  }

  std::map<std::string_view, const Sum*> expected;
  for (const Sum& s : kExpected) expected[s.name] = &s;
  for (const Sum& s : sums) {
    const auto it = expected.find(s.name);
    if (it == expected.end()) {
      ADD_FAILURE() << s.name << ": not in the table";
      continue;
    }
    EXPECT_EQ(s.bytes, it->second->bytes) << s.name << ": another size";
    EXPECT_EQ(s.fnv, it->second->fnv) << s.name << ": other bytes";
    expected.erase(it);
  }
  for (const auto& [name, sum] : expected) ADD_FAILURE() << name << ": no longer made";
}

}  // namespace
}  // namespace vevuz1
