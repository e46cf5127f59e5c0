// The parts of a report that run for every record: the money pictures, the line writer
// placing a record's pieces into the spool file, and the records read in the order of an
// index, from a league small enough to be read whole and from one that is not.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "output/format_text.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "platform/headless_backend.h"
#include "report_bench.h"
#include "shell/program.h"

namespace vevuz1 {
namespace {

constexpr int kRecords = 2500;

// Amounts as a league has them: whole dollars, cents, half cents, the odd large sum.
const std::vector<double>& Amounts() {
  static const std::vector<double> values = [] {
    std::mt19937 random(7);
    std::vector<double> v;
    for (int i = 0; i < 1000; ++i) {
      const int cents = static_cast<int>(random() % 500000);
      v.push_back(i % 3 == 0 ? cents / 100 : (i % 3 == 1 ? cents / 100.0 : cents / 1000.0));
    }
    return v;
  }();
  return values;
}

void BM_FormatNumberMoney(benchmark::State& state) {
  const std::vector<double>& values = Amounts();
  for (auto _ : state) {
    for (const double v : values) {
      benchmark::DoNotOptimize(FormatNumber("$####.##", v));
      benchmark::DoNotOptimize(FormatNumber("$##,###.##", -v));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * values.size());
}
BENCHMARK(BM_FormatNumberMoney)->Unit(benchmark::kMicrosecond);

// 2500 records of a master report's shape into the spool file: seven lines of fields at
// their columns, some past the column already, then the line ends.
void BM_LineWriterRecords(benchmark::State& state) {
  SuiteContext ctx;
  DataFiles files;
  HeadlessBackend backend = HeadlessBackend::FromScript("");
  Platform io(backend);
  Program p(io, ctx, files);
  std::string dir = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::abort();
  const std::string name = "ABERNATHY-WINTERS, JEREMY";
  std::int64_t bytes = 0;
  for (auto _ : state) {
    if (p.reportChannel.CreateSpool(dir) != 0) {
      state.SkipWithError("no spool file");
      break;
    }
    p.page = ReportPage{};
    ReportLine out(p);
    for (int r = 1; r <= kRecords; ++r) {
      for (int line = 0; line < 7; ++line) {
        out.Column(2).Text(name).Column(30).Text("555-1234");
        out.Column(40).Text("Shirt: ").Text("12").Column(52).Text("Status: ").Text("A");
        out.Column(62).Text("  Lg: ").Text("04SENIOR").Column(70).Text("$  12.50").EndLine();
      }
    }
    FileHandle spool = p.reportChannel.TakeSpool();
    std::int64_t size = 0;
    FileSize(spool, size);
    bytes += size;
    FileClose(spool);
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LineWriterRecords)->Unit(benchmark::kMillisecond);

// Every player record once, in a shuffled order as an index by name would have them, the
// files opened afresh each time so that nothing read before is kept.
void ReadInIndexOrder(benchmark::State& state, int players) {
  const std::string dir =
      bench::GenerateBenchLeague(LeagueOptions{.players = players, .adults = 10, .sponsors = 10});
  const SuiteContext ctx = LoadSuiteContext(dir + "/SUITE.TOML");
  std::vector<int> order;
  for (int r = 1; r <= std::min(players, kRecords); ++r) order.push_back(r * (players / kRecords));
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  for (auto _ : state) {
    DataFiles files = DataFiles::Open(ctx);
    for (const int record : order) files.ReadRecord(kPlayer + 1, kPlayer, record);
    benchmark::DoNotOptimize(files.values(kPlayer).fieldText.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * order.size());
}

void BM_ReadRecords2500Of2500(benchmark::State& state) {
  ReadInIndexOrder(state, kRecords);
}
BENCHMARK(BM_ReadRecords2500Of2500)->Unit(benchmark::kMillisecond);

void BM_ReadRecords2500Of32000(benchmark::State& state) {
  ReadInIndexOrder(state, 32000);
}
BENCHMARK(BM_ReadRecords2500Of32000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
