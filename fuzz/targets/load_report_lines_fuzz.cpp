// A spool file of any bytes (form feeds, CR LF, lone CRs, lines of any length) loaded into
// the viewer's lines at a fuzzed width, wrap and reserve, drawn at fuzzed positions, and
// shown whole by the screen report viewer under fuzzed keys.
//
// Invariants: the loader refuses only a width below 1 or a reserve of 1 line or less;
// otherwise it loads, beyond the reserve as page breaks need, and every line it reports
// is held and no longer than the line width; a draw at any position stays inside the
// screen model; the viewer ends only by the operator's leaving, a message box or the end
// of the script.

#include <string>

#include "fuzz_support.h"
#include "output/show_report_file.h"
#include "platform/dos_files.h"
#include "platform/screen_ops.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

void Load(const std::string& path, int width, int wrap, long reserve, long top, int left) {
  ReportLines lines = ReserveReportLines(std::max(reserve, 0L), 0, width);
  long count = reserve;
  FileHandle file;
  Require(FileOpen(path, 0, 0, file) == 0, "the spool file did not open");
  const int result = LoadReportLines(file, width, wrap, lines, count);
  if (reserve <= 1) {
    Require(result == -1, "a reserve of 1 line or less was not refused");
    return;
  }
  Require(result == 0, "a readable spool file was not loaded");
  Require(lines.lineWidth == width, "the lines have another width");
  Require(count >= 0 && count <= lines.Count(), "more lines loaded than are held");
  for (long n = 1; n <= count; ++n)
    Require(lines.Line(n).size() <= static_cast<std::size_t>(width), "a line past the width");
  Require(lines.Line(0).empty() && lines.Line(lines.Count() + 1).empty(),
          "a line that is not held is not empty");
  Trace("loaded " + std::to_string(count) + " lines of " + std::to_string(width));
  Screen screen;
  DrawReportView(screen, lines, count, top, left);
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  if (size > kMaxFileBytes) return -1;
  static ScratchDir scratch;
  Bytes in(data, size);

  const std::uint8_t flags = in.Byte();
  const int width = flags & 1 ? in.Range(1, 300) : (flags & 2 ? 132 : 80);
  const int wrap = flags & 4 ? 1 : 0;
  const long reserve = in.Range(-2, 600);
  const long top = in.Range(-3, 700);
  const int left = in.Range(-3, 320);
  SuiteContext ctx = TheLeague().context;
  // Usually plenty of memory; now and then about what a report needs.
  if (flags & 8) ctx.memoryBytes = in.Long() % (1 << 20);
  std::vector<ScriptToken> keys = KeysFrom(in, in.Byte() % 48, flags & 16);
  const std::string spool = in.Rest();
  const std::string path = scratch / "JUNK.$$$";
  WriteFile(path, spool);

  RunStep([&] { Load(path, width, wrap, reserve, top, left); });
  Run run(std::move(keys), ctx);
  FillScreen(run.program.screen(), 0x17);
  if (RunStep([&] {
        FileHandle file;
        Require(FileOpen(path, 0, 0, file) == 0, "the spool file did not open");
        ShowReportFile(run.program, std::move(file));
      })) {
    Trace("viewer left");
  }
  return 0;
}
