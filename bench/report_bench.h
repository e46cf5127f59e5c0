#pragma once
// What the report benchmarks share: a generated league in a scratch folder, and one report
// run to the screen up to the viewer's first screen, the way the main loop runs it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1::bench {

// A league written into a new scratch folder; the folder's path.
inline std::string GenerateBenchLeague(const LeagueOptions& options) {
  std::string path = (std::filesystem::temp_directory_path() / "vevuz1-bench-XXXXXX").string();
  if (!::mkdtemp(path.data())) std::abort();
  GenerateLeague(path, options);
  return path;
}

// Whether the viewer's frame is on the screen.
inline bool ShowsViewer(const Screen& screen) {
  std::string frame;
  for (int c = 1; c <= Screen::kCols; ++c) frame.push_back(static_cast<char>(screen.At(4, c).ch));
  return frame.find("Screen Report") != std::string::npos;
}

// Runs `report` over records 1 to count of `file`, answering the output menu with the
// screen; the run ends at the viewer's first wait. `prepare` sets what the report's steps
// would have set. False when the run did not get as far as the viewer.
inline bool RunReportToViewer(const SuiteContext& ctx, DataFiles& files, int file, int count,
                              const std::function<void(Program&)>& prepare,
                              const std::function<void(ReportState&)>& report) {
  SuiteContext context = ctx;
  context.currentFile = file;
  HeadlessBackend backend = HeadlessBackend::FromScript("\"2\"");
  Platform io(backend);
  Program p(io, context, files);
  p.currentChannel = file + 1;
  p.selectedCount = count;
  for (int i = 1; i <= count; ++i)
    p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  if (prepare) prepare(p);
  try {
    report(p);
  } catch (const ScriptEnded&) {
  } catch (const Abandon&) {
  }
  return ShowsViewer(backend.LastScreen());
}

}  // namespace vevuz1::bench
