// Start-up to the first main menu on the demo league: reading the context, opening the
// data files, the start-up steps and drawing the main screen, up to its first wait.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "shell/main_loop.h"
#include "shell/program.h"

namespace vevuz1 {
namespace {

const std::string& DemoLeague() {
  static const std::string dir = [] {
    std::string path = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
    if (!::mkdtemp(path.data())) std::abort();
    GenerateLeague(path, LeagueOptions{});
    return path;
  }();
  return dir;
}

void BM_StartUpToMainMenu(benchmark::State& state) {
  const std::string context = DemoLeague() + "/SUITE.TOML";
  for (auto _ : state) {
    SuiteContext ctx = LoadSuiteContext(context);
    DataFiles files = DataFiles::Open(ctx);
    HeadlessBackend backend = HeadlessBackend::FromScript("");
    Platform io(backend);
    Program p(io, ctx, files);
    try {
      RunProgram(p);
    } catch (const ScriptEnded&) {
    }
    benchmark::DoNotOptimize(backend.LastScreen());
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
