// A 132-column report of 2500 records from the OUTPUT OPTIONS answer to the viewer's first
// screen: the records read and written to the spool file, the file measured and loaded,
// and the viewer drawn.

#include <benchmark/benchmark.h>

#include "report_bench.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "output/report_page.h"
#include "platform/headless_backend.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr int kRecords = 2500;

const std::string& League() {
  static const std::string dir =
      bench::GenerateBenchLeague(LeagueOptions{.players = kRecords, .adults = 10, .sponsors = 10});
  return dir;
}

// Every player field of interest on one condensed line.
void WideReport(ReportState& p) {
  ListReportPlan report;
  report.title = "W I D E   R E P O R T";
  report.subtitle = "Sorted by: Record";
  report.margin = 2;
  report.width = 132;
  report.headings = ColumnHeadings("NAME", report.margin, report.width);
  report.pageBreakAt = 6;
  report.printRecord = [](ReportState& p, ReportLine& out, long position) {
    const FileValues& v = p.files.values(kPlayer);
    out.Column(p.page.margin).Integer(position).Column(9).Text(v.fieldText[0]);
    out.Column(36).Text(v.fieldText[1]).Column(64).Text(v.fieldText[2]).Column(86);
    out.Text(v.fieldText[4]).Column(96).Text(v.fieldText[21]).Column(106).Text(v.fieldText[22]);
    out.Column(118).Text(v.fieldText[19].substr(0, 14)).EndLine();
    return 1;
  };
  RunListReport(p, report);
}

void BM_WideReportToViewer(benchmark::State& state) {
  SuiteContext ctx = LoadSuiteContext(League() + "/SUITE.TOML");
  DataFiles files = DataFiles::Open(ctx);
  for (auto _ : state) {
    if (!bench::RunReportToViewer(ctx, files, kPlayer, kRecords, nullptr, WideReport)) {
      state.SkipWithError("the run did not reach the viewer");
      break;
    }
  }
}
BENCHMARK(BM_WideReportToViewer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
