// The four adult reports over 2500 selected adults of a generated league, sent to the screen:
// every record read and written to the spool file, then the viewer's load of that file and its
// first screen, where the run ends. items_per_second is adults per second.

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

constexpr int kAdultCount = 2500;

const std::string& League() {
  static const std::string dir = bench::GenerateBenchLeague(
      LeagueOptions{.players = 10, .adults = kAdultCount, .sponsors = 10});
  return dir;
}

void RunAdultReport(benchmark::State& state, void (*report)(ReportState&)) {
  SuiteContext ctx = LoadSuiteContext(League() + "/SUITE.TOML");
  DataFiles files = DataFiles::Open(ctx);
  const auto prepare = [](Program& p) { p.sortCaption = "Sorted by: NAME"; };
  for (auto _ : state) {
    if (!bench::RunReportToViewer(ctx, files, kAdults, kAdultCount, prepare, report)) {
      state.SkipWithError("the report did not reach the viewer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kAdultCount);
}

BENCHMARK_CAPTURE(RunAdultReport, Master, AdultMasterReport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAdultReport, MasterCompressed, AdultMasterCompressed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAdultReport, PhonebookBig, AdultPhonebookBig)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAdultReport, PhonebookCompressed, AdultPhonebookCompressed)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
