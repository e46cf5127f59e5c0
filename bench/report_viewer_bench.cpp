// The screen report viewer on a 132-column report of 2500 records: loading the spool file
// into its lines, and one scroll step's redraw. Compare the CPU column.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "output/show_report_file.h"
#include "platform/dos_files.h"
#include "platform/screen.h"

namespace vevuz1 {
namespace {

constexpr int kRecords = 2500;
constexpr int kRecordsPerPage = 50;
constexpr int kWidth = 132;

// Pages of a heading and 50 record lines, each page after the first opened by a form
// feed at the start of its first line, as reports write them.
const std::string& SpoolFile() {
  static const std::string path = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    const std::string file = dir + "/JUNK.$$$";
    std::ofstream out(file, std::ios::binary);
    for (int r = 0; r < kRecords; ++r) {
      if (r % kRecordsPerPage == 0) {
        if (r != 0) out << '\f';
        out << std::string(50, ' ') << "PLAYER ROSTER BY TEAM   PAGE " << r / kRecordsPerPage + 1
            << "\r\n\r\n";
      }
      char line[kWidth + 1];
      std::snprintf(line, sizeof line, "%5d  %-24s %-20s %-30s %-12s %-10s %-8s %-12s", r + 1,
                    "LASTNAME, FIRSTNAME", "TEAM NAME", "1234 SOME STREET NAME", "TOWNSVILLE",
                    "555-1234", "MAJORS", "01/02/13");
      std::string text(line);
      text.resize(kWidth, ' ');
      out << text << "\r\n";
    }
    out << "Printing Terminated ...\f";
    return file;
  }();
  return path;
}

// What ShowReportFile reserves for the lines' text: the file and a band for each page.
std::size_t SpoolBytes() {
  const int pages = (kRecords + kRecordsPerPage - 1) / kRecordsPerPage;
  return std::filesystem::file_size(SpoolFile()) + static_cast<std::size_t>(pages) * kWidth;
}

// The measured line count of the file above: its lines and the read that meets the end.
long MeasuredLines() {
  const int pages = (kRecords + kRecordsPerPage - 1) / kRecordsPerPage;
  return kRecords + 2L * pages + 1;
}

void BM_LoadReportLines(benchmark::State& state) {
  FileHandle spool;
  if (FileOpen(SpoolFile(), 0, 0, spool) != 0) {
    state.SkipWithError("the spool file did not open");
    return;
  }
  const long capacity = MeasuredLines() + 3 * (MeasuredLines() / 55);
  long loaded = 0;
  for (auto _ : state) {
    ReportLines lines = ReserveReportLines(capacity, SpoolBytes(), kWidth);
    loaded = capacity;
    if (LoadReportLines(spool, kWidth, 0, lines, loaded) != 0) {
      state.SkipWithError("the spool file did not load");
      break;
    }
    benchmark::DoNotOptimize(lines.text.data());
  }
  state.counters["lines"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadReportLines)->Unit(benchmark::kMillisecond);

void BM_ReportViewScrollStep(benchmark::State& state) {
  const long capacity = MeasuredLines() + 3 * (MeasuredLines() / 55);
  ReportLines lines = ReserveReportLines(capacity, SpoolBytes(), kWidth);
  long loaded = capacity;
  FileHandle spool;
  if (FileOpen(SpoolFile(), 0, 0, spool) != 0 ||
      LoadReportLines(spool, kWidth, 0, lines, loaded) != 0) {
    state.SkipWithError("the spool file did not load");
    return;
  }
  Screen screen;
  long topLine = 1;
  for (auto _ : state) {
    topLine = topLine + 19 - 1 < loaded ? topLine + 1 : 1;
    DrawReportView(screen, lines, loaded, topLine, 31);
    benchmark::DoNotOptimize(screen.Cells().data());
  }
}
BENCHMARK(BM_ReportViewScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vevuz1
