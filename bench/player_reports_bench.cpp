// The player master reports and phonebooks over 2500 selected players of a generated league,
// sent to the screen: every record read and written to the spool file, then the viewer's load
// of that file and its first screen, where the run ends. items_per_second is players per
// second. The phonebooks run in the team-first order, so their team groups are formed too.

#include <benchmark/benchmark.h>

#include "report_bench.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr int kPlayerCount = 2500;
constexpr int kTeamFirstOrder = 3;

const std::string& League() {
  static const std::string dir = bench::GenerateBenchLeague(
      LeagueOptions{.players = kPlayerCount, .adults = 10, .sponsors = 10});
  return dir;
}

void RunPlayerReport(benchmark::State& state, void (*report)(ReportState&)) {
  SuiteContext ctx = LoadSuiteContext(League() + "/SUITE.TOML");
  DataFiles files = DataFiles::Open(ctx);
  const auto prepare = [](Program& p) {
    p.chosenOrder = kTeamFirstOrder;
    p.sortCaption = "Sorted by: TEAM - NAME - AGE ";
  };
  for (auto _ : state) {
    if (!bench::RunReportToViewer(ctx, files, kPlayer, kPlayerCount, prepare, report)) {
      state.SkipWithError("the report did not reach the viewer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPlayerCount);
}

BENCHMARK_CAPTURE(RunPlayerReport, Master, PlayerMasterReport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, MasterCompressed, PlayerMasterCompressed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookBig, PlayerPhonebookBig)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookMoney, [](ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kMoney);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookNote, [](ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kNote);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunPlayerReport, PhonebookClothes, [](ReportState& p) {
  PlayerPhonebookCompressed(p, PhonebookColumns::kSizes);
})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
