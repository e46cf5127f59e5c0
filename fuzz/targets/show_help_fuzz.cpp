// A help topic file of any bytes: loaded with fuzzed memory, and shown by the on-line help
// viewer from a fuzzed remembered topic under a fuzzed script of keys.
//
// Invariants: the loaded records never show a byte that was not read (it reads as a
// blank, a number from it as 0) and never more bytes than the file has; the viewer ends
// only by the operator's leaving or the script's end, gives the screen and the cursor
// back when it is left, and remembers a topic from 0 to 32767.

#include <string>

#include "fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/screen_ops.h"
#include "ui/load_help_topics.h"
#include "ui/show_help.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

void CheckRecords(const std::string& path, std::string_view bytes, std::int64_t memory) {
  FileHandle file;
  Require(FileOpen(path, 0, 0, file) == 0, "the topic file did not open");
  const HelpTopics topics = LoadHelpTopics(file, memory);
  Require(!file.valid(), "the topic file was left open");
  if (topics.status == HelpTopics::Status::kNoMemory) return;
  Require(topics.readError == 0, "a read error on a plain file");
  // Record 0 is read on its own; the records from 1 on follow it in the file.
  const std::size_t first = std::min<std::size_t>(bytes.size(), kHelpRecordLength);
  const HelpRecords& r = topics.records;
  Require(r.loaded() <= bytes.size() - first, "more bytes loaded than the file has");
  const long last = static_cast<long>(bytes.size() / kHelpRecordLength) + 2;
  for (long k = -1; k <= last; ++k) {
    for (int offset : {-1, 0, 1, 20, 22, 54, 55, 56}) {
      const long at = (k - 1) * kHelpRecordLength + offset;
      const bool read = k >= 1 && offset >= 0 && offset < kHelpRecordLength && at >= 0 &&
                        static_cast<std::size_t>(at) < r.loaded();
      const char want = read ? bytes[first + static_cast<std::size_t>(at)] : ' ';
      Require(r.Text(k, offset, 1) == std::string(1, want),
              "record " + std::to_string(k) + " byte " + std::to_string(offset) +
                  (read ? " is not the file's" : " was not read and is not a blank"));
    }
  }
}

void View(Program& p) {
  const Screen before = p.screen();
  ShowHelp(p.io, p.colours(), p.help());
  Require(p.screen().Cells() == before.Cells(), "the help did not give the screen back");
  Require(p.screen().cursor == before.cursor, "the help did not give the cursor back");
  Require(p.ctx.helpTopic >= 0 && p.ctx.helpTopic <= 32767,
          "a remembered topic outside 0 to 32767: " + std::to_string(p.ctx.helpTopic));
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
  SuiteContext ctx = TheLeague().context;
  ctx.helpFile = scratch / "HELP";
  ctx.helpTopic = flags & 1 ? in.Range(0, 32767) : in.Byte() % 30;
  // Usually plenty of memory; now and then just about the file's size.
  ctx.memoryBytes = flags & 2 ? 32760 + in.Word() : 8388608;
  std::vector<ScriptToken> keys = KeysFrom(in, in.Byte() % 64, flags & 4);
  const std::string topics = in.Rest();
  const std::string path = ctx.helpFile + ".DAT";
  WriteFile(path, topics);

  RunStep([&] { CheckRecords(path, topics, ctx.memoryBytes - 32760); });
  Run run(std::move(keys), ctx);
  FillScreen(run.program.screen(), 0x17);
  if (RunStep([&] { View(run.program); }))
    Trace("left at topic " + std::to_string(run.program.ctx.helpTopic));
  return 0;
}
