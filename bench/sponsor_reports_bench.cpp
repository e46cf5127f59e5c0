// The sponsor master report, phonebook and labels over 2500 generated sponsors, each run
// as the operator runs it to the screen: the records read and printed into the spool
// file, then the viewer opened on it and left with Esc. The records counter is per
// second of the whole run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "platform/run_time_error.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr int kSponsorCount = kMaxSelected;

// Generated once for all the runs, and removed when the benchmarks are done.
class BenchLeague {
 public:
  BenchLeague() {
    dir_ = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
    if (!::mkdtemp(dir_.data())) std::abort();
    GenerateLeague(dir_, LeagueOptions{.players = 20, .adults = 10, .sponsors = kSponsorCount});
    ctx = LoadSuiteContext(dir_ + "/SUITE.TOML");
    ctx.reportDate = "05/01/26";
    ctx.currentFile = kSponsors;
    files = DataFiles::Open(ctx);
  }
  BenchLeague(const BenchLeague&) = delete;
  BenchLeague& operator=(const BenchLeague&) = delete;
  ~BenchLeague() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  SuiteContext ctx;
  DataFiles files;

 private:
  std::string dir_;
};

BenchLeague& League() {
  static BenchLeague league;
  return league;
}

// One run: "2" chooses the screen, the rest of the script answers what the report asks
// and leaves the viewer.
void RunToScreen(benchmark::State& state, void (*report)(ReportState&), std::string_view script) {
  BenchLeague& league = League();
  for (auto _ : state) {
    HeadlessBackend backend = HeadlessBackend::FromScript(script);
    Platform io(backend);
    Program p(io, league.ctx, league.files);
    p.currentChannel = kSponsors + 1;
    p.selectedCount = kSponsorCount;
    for (int i = 1; i <= kSponsorCount; ++i) p.selectedRecords[static_cast<std::size_t>(i)] = i;
    try {
      report(p);
    } catch (const ScriptEnded&) {
      state.SkipWithError("the report asked for more than the script holds");
      break;
    } catch (const Abandon&) {
      state.SkipWithError("the report was abandoned");
      break;
    } catch (const RunTimeError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.counters["records"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSponsorCount, benchmark::Counter::kIsRate);
}

void BM_SponsorMasterReport(benchmark::State& state) {
  RunToScreen(state, SponsorMasterReport, "\"2\" Esc");
}
BENCHMARK(BM_SponsorMasterReport)->Unit(benchmark::kMillisecond);

void BM_SponsorPhonebook(benchmark::State& state) {
  RunToScreen(state, SponsorPhonebook, "\"2\" Esc");
}
BENCHMARK(BM_SponsorPhonebook)->Unit(benchmark::kMillisecond);

void BM_SponsorLabels(benchmark::State& state) {
  // Enter takes the "Y" the label check offers.
  RunToScreen(state, SponsorLabels, "\"2\" Enter Esc");
}
BENCHMARK(BM_SponsorLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
