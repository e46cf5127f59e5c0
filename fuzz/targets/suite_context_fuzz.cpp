// The context file reader (the TOML parser, the key checks, path resolution and the
// dictionary it names) on any bytes, and the hand-over writer on whatever it accepts.
//
// Invariants: a context that cannot be used is one ContextError line starting "vevuz1: ";
// an accepted one has every value inside its documented range, directories ending in
// '/', a report date, a dictionary every reader may trust, and survives the hand-over:
// written with WriteSuiteContext and read back, it is the same context.

#include <string>

#include "data/suite_context.h"
#include "fuzz_support.h"

namespace vevuz1::fuzz {
namespace {

// A dictionary file beside the context, so that `dictionary = "DICT.TOML"` names one.
constexpr std::string_view kDictionary = R"([LEAGUE]
last_field = 3
entry_length = 20
fields = [
  { number = 0, name = "GP", width = 2 },
  { number = 1, name = "NAME", width = 6 },
  { number = 2, name = "AGES", width = 5 },
  { number = 3, name = "#TEAMS", type = 7, width = 2, picture = "##" },
]
)";

void InRange(long long value, long long lo, long long hi, std::string_view key) {
  Require(value >= lo && value <= hi, std::string(key) + " outside its range");
}

void CheckValues(const SuiteContext& c) {
  Require(!c.dataDir.empty() && c.dataDir.back() == '/', "data_dir does not end in '/'");
  Require(!c.programDir.empty() && c.programDir.back() == '/', "program_dir does not end in '/'");
  Require(!c.reportDate.empty(), "no report date");
  InRange(c.helpTopic, 0, 32767, "help_topic");
  InRange(c.playerIndexOrder, 0, 6, "player_index_order");
  InRange(c.adultIndexOrder, 0, 4, "adult_index_order");
  InRange(c.memoryBytes, 0, INT64_MAX, "memory_bytes");
  InRange(c.videoPage, 0, 7, "video_page");
  InRange(c.snowFree, 0, 1, "snow_free");
  InRange(c.monochrome, 0, 1, "monochrome");
  InRange(c.screenFg, 0, 31, "fg");
  InRange(c.screenBg, 0, 31, "bg");
  for (int attr : {c.normalAttr, c.promptAttr, c.highlightAttr, c.menuAttr, c.menuSelectAttr})
    InRange(attr, 0, 255, "an attribute");
  InRange(c.reportChannel, 1, 255, "report_channel");
  InRange(c.pageLength, 1, 32767, "page_length");
  InRange(c.currentFile, 0, kFileCount - 1, "current_file");
  CheckDictionary(c.dictionary);
}

void RoundTrip(const SuiteContext& c, const ScratchDir& scratch) {
  const std::string handOver = scratch / "HANDOVER.TOML";
  WriteSuiteContext(c, handOver);
  SuiteContext back;
  try {
    back = LoadSuiteContext(handOver);
  } catch (const ContextError& e) {
    Finding(std::string("the hand-over of an accepted context is refused: ") + e.what());
  }
  Require(back.contextFile == handOver, "the read-back names another file");
  back.contextFile = c.contextFile;
  Require(back == c, "the hand-over changed the context on its way");
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static ScratchDir scratch;
  static const bool ready = (WriteFile(scratch / "DICT.TOML", kDictionary), true);
  (void)ready;

  const std::string path = scratch / "SUITE.TOML";
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  SuiteContext context;
  const bool loaded = ReadOrRefuse([&] { context = LoadSuiteContext(path); });
  if (!loaded) return 0;
  Require(context.contextFile == path, "the context does not name its file");
  CheckValues(context);
  if (ReadOrRefuse([&] { RoundTrip(context, scratch); })) Trace("accepted and handed over");
  return 0;
}
