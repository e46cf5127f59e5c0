// The player master reports and phonebooks over 2500 selected players of a generated league,
// sent to the screen: every record read and written to the spool file, then the viewer's load
// of that file and its first screen, where the run ends. items_per_second is players per
// second. The phonebooks run in the team-first order, so their team groups are formed too.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "reports/reports.h"
#include "shell/abandon.h"
#include "shell/program.h"
#include "shell/suite_context.h"

namespace vevuz1 {
namespace {

constexpr int kPlayerCount = 2500;
constexpr int kTeamFirstOrder = 3;

const std::string& League() {
  static const std::string dir = [] {
    std::string path = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
    if (!::mkdtemp(path.data())) std::abort();
    GenerateLeague(path, LeagueOptions{.players = kPlayerCount, .adults = 10, .sponsors = 10});
    return path;
  }();
  return dir;
}

bool ShowsViewer(const Screen& screen) {
  std::string frame;
  for (int c = 1; c <= Screen::kCols; ++c) frame.push_back(static_cast<char>(screen.At(4, c).ch));
  return frame.find("Screen Report") != std::string::npos;
}

void RunPlayerReport(benchmark::State& state, void (*report)(Program&), int variant) {
  SuiteContext ctx = LoadSuiteContext(League() + "/SUITE.TOML");
  DataFiles files = DataFiles::Open(ctx);
  ctx.currentFile = kPlayer;
  for (auto _ : state) {
    // "2": the screen; the run ends at the viewer's first wait.
    HeadlessBackend backend = HeadlessBackend::FromScript("\"2\"");
    Platform io(backend);
    Program p(io, ctx, files);
    p.output.channel = ctx.reportChannel;
    p.currentChannel = kPlayer + 1;
    p.chosenOrder = kTeamFirstOrder;
    p.sortCaption = "Sorted by: TEAM - NAME - AGE ";
    p.phonebookVariant = variant;
    p.selectedCount = kPlayerCount;
    for (int i = 1; i <= kPlayerCount; ++i) {
      p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    try {
      report(p);
    } catch (const ScriptEnded&) {
    } catch (const Abandon&) {
    }
    if (!ShowsViewer(backend.LastScreen())) {
      state.SkipWithError("the report did not reach the viewer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPlayerCount);
}

BENCHMARK_CAPTURE(RunPlayerReport, Master, PlayerMasterReport, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, MasterCompressed, PlayerMasterCompressed, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookBig, PlayerPhonebookBig, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookMoney, PlayerPhonebookCompressed, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookNote, PlayerPhonebookCompressed, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookClothes, PlayerPhonebookCompressed, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
