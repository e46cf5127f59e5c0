// The PDF printer over a 2500-player compressed phonebook and 2500 mailing labels of a
// generated league: the bytes the reports print (control texts and all, printed once to a
// file printer beforehand) sent line by line to the PDF printer, from Open to the renamed
// file on the disk. Counters: the pages, the file's size, and the most memory the whole
// run took beyond what the process held before it (measured once, in a child process).
//
// bench/pdf_tools.sh runs these beside enscript and glabels-3-batch on the same text; with
// VEVUZ1_BENCH_TEXTS naming a folder, the printed bytes of both reports are left there.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/find_mono_font.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/pdf_printer.h"
#include "platform/platform.h"
#include "report_bench.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

constexpr int kPlayerCount = 2500;
constexpr int kTeamFirstOrder = 3;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Notes how much the printer had each time the report waited for the operator.
class PauseWatcher : public HeadlessBackend {
 public:
  PauseWatcher(std::string_view script, std::string printer)
      : HeadlessBackend(ParseKeyScript(script)), printer_(std::move(printer)) {}
  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    std::error_code ignored;
    if (timeoutMs != 0 && std::filesystem::exists(printer_, ignored)) {
      pauses.push_back(static_cast<std::size_t>(std::filesystem::file_size(printer_)));
    }
    return HeadlessBackend::Wait(timeoutMs, events);
  }
  std::vector<std::size_t> pauses;

 private:
  std::string printer_;
};

struct Printed {
  std::string bytes;
  std::vector<std::size_t> pauses;
};

Printed PrintToFile(const std::string& league, std::string_view script,
                    const std::function<void(ReportState&)>& report) {
  SuiteContext ctx = LoadSuiteContext(league + "/SUITE.TOML");
  ctx.printerDevice = league + "/bench-printer.out";
  ctx.currentFile = kPlayer;
  std::filesystem::remove(ctx.printerDevice);
  DataFiles files = DataFiles::Open(ctx);
  PauseWatcher backend(script, ctx.printerDevice);
  Platform io(backend);
  Program p(io, ctx, files);
  p.currentChannel = kPlayer + 1;
  p.chosenOrder = kTeamFirstOrder;
  p.sortCaption = "Sorted by: TEAM - NAME - AGE ";
  p.selectedCount = kPlayerCount;
  for (int i = 1; i <= kPlayerCount; ++i)
    p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  try {
    report(p);
  } catch (const ScriptEnded&) {
  } catch (const Abandon&) {
  }
  return {ReadAll(ctx.printerDevice), backend.pauses};
}

struct Reports {
  std::string dir;
  Printed phonebook;
  Printed labels;
};

const Reports& TheReports() {
  static const Reports reports = [] {
    Reports r;
    r.dir = bench::GenerateBenchLeague(
        LeagueOptions{.players = kPlayerCount, .adults = 10, .sponsors = 10});
    r.phonebook = PrintToFile(r.dir, "\"1\"", [](ReportState& p) {
      PlayerPhonebookCompressed(p, PhonebookColumns::kMoney);
    });
    // The top line as offered, the printer, and "Y" to the alignment check.
    r.labels = PrintToFile(r.dir, "Enter \"1\" Enter", MailingLabels);
    if (r.phonebook.bytes.empty() || r.labels.bytes.empty()) std::abort();
    // bench/pdf_tools.sh gives the same bytes to the other tools.
    if (const char* folder = std::getenv("VEVUZ1_BENCH_TEXTS")) {
      std::ofstream(std::string(folder) + "/phonebook.prn", std::ios::binary) << r.phonebook.bytes;
      std::ofstream(std::string(folder) + "/labels.prn", std::ios::binary) << r.labels.bytes;
    }
    return r;
  }();
  return reports;
}

const MonospacedFont& TheFont() {
  static const MonospacedFont font = FindMonospacedFont().font;
  return font;
}

// One report through a PDF printer: the bytes a line at a time, flushed where the report
// waited. The PDF's size.
std::uintmax_t RunOnce(PdfPrinter& printer, const Printed& printed) {
  if (printer.Open() != 0) std::abort();
  std::string_view bytes = printed.bytes;
  std::size_t done = 0;
  std::size_t pause = 0;
  while (done < bytes.size()) {
    std::size_t end = bytes.find('\n', done);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    printer.Write(bytes.substr(done, end - done));
    done = end;
    while (pause < printed.pauses.size() && printed.pauses[pause] <= done) {
      printer.Flush();
      ++pause;
    }
  }
  printer.Close();
  return std::filesystem::file_size(printer.FileWritten());
}

// The peak resident memory one run adds, in MiB: measured in a child that first gives the
// free memory it inherited back to the system (so that the run cannot hide in it) and sets
// its peak back to what it then holds.
double PeakExtraMiB(const PdfPrinterOptions& options, const Printed& printed) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto kib = [](const char* key) {
      std::ifstream status("/proc/self/status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string_view(key).size());
      }
      return 0L;
    };
    const long before = kib("VmRSS:");
    PdfPrinter printer(options);
    RunOnce(printer, printed);
    const double mib = static_cast<double>(kib("VmHWM:") - before) / 1024.0;
    if (::write(pipeFds[1], &mib, sizeof mib) != static_cast<ssize_t>(sizeof mib)) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  double mib = -1;
  if (::read(pipeFds[0], &mib, sizeof mib) != static_cast<ssize_t>(sizeof mib)) mib = -1;
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  return mib;
}

void RunPdf(benchmark::State& state, const Printed& printed, LabelSheet sheet, bool findFont) {
  const Reports& reports = TheReports();
  PdfPrinterOptions options;
  options.path = reports.dir + "/bench.pdf";
  options.setup.labels = sheet;
  if (!findFont) options.font = TheFont();
  std::uintmax_t size = 0;
  for (auto _ : state) {
    // A fresh port each time, as each report gets one: a font found is not kept.
    PdfPrinter printer(options);
    size = RunOnce(printer, printed);
  }
  state.counters["KiB"] = static_cast<double>(size) / 1024.0;
  state.counters["peak_MiB"] = PeakExtraMiB(options, printed);
  state.SetItemsProcessed(state.iterations() * kPlayerCount);
}

void BM_PdfPhonebook2500(benchmark::State& state) {
  RunPdf(state, TheReports().phonebook, LabelSheet::kNone, false);
}
BENCHMARK(BM_PdfPhonebook2500)->Unit(benchmark::kMillisecond);

// The same with the font looked up through fontconfig at Open, as a port that is not told
// the font does.
void BM_PdfPhonebook2500FontLookup(benchmark::State& state) {
  RunPdf(state, TheReports().phonebook, LabelSheet::kNone, true);
}
BENCHMARK(BM_PdfPhonebook2500FontLookup)->Unit(benchmark::kMillisecond);

void BM_PdfLabels2500Sheet5160(benchmark::State& state) {
  RunPdf(state, TheReports().labels, LabelSheet::kAvery5160, false);
}
BENCHMARK(BM_PdfLabels2500Sheet5160)->Unit(benchmark::kMillisecond);

void BM_PdfLabels2500Roll(benchmark::State& state) {
  RunPdf(state, TheReports().labels, LabelSheet::kNone, false);
}
BENCHMARK(BM_PdfLabels2500Roll)->Unit(benchmark::kMillisecond);

// The interpreter and the layout alone, without libharu and the disk.
void BM_InterpretPhonebook2500(benchmark::State& state) {
  const Printed& printed = TheReports().phonebook;
  const PdfPageSetup setup;
  for (auto _ : state) {
    PrinterInterpreter printer(PrinterForm(setup));
    printer.Feed(printed.bytes);
    benchmark::DoNotOptimize(LayOutPages(printer.TakePages(), setup));
  }
  state.SetItemsProcessed(state.iterations() * kPlayerCount);
}
BENCHMARK(BM_InterpretPhonebook2500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
