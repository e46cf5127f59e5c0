// An index file of any bytes, loaded with fuzzed master record values (maximum, count,
// stored order) and memory, then taken through every step that walks the entries: re-keyed
// to every order and sorted, listed in the tagging browser under fuzzed keys, and the
// records it selects put in zip-code order.
//
// Invariants: the load leaves either no index (-1) or the file's own bytes in the image
// with a count the image holds; a re-key keeps every entry's record number where it was,
// and a refused one (error 9) changes nothing; a sort leaves the same entries in
// ascending byte order; the browser's window lies on the screen, it selects only record
// numbers the entries carry, and it gives the screen back; the zip order is the same
// records in ascending zip key. Every failure is a RunTimeError of the error table.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/load_index.h"
#include "data/sort_orders.h"
#include "fuzz_support.h"
#include "platform/screen_ops.h"
#include "select/select_by_tagging.h"
#include "select/zip_order.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxIndexBytes = 64 * 1024;

std::size_t EntryLength(const Program& p, int file) {
  return static_cast<std::size_t>(
      p.ctx.dictionary.files[static_cast<std::size_t>(file)].entryLength);
}

// The entries in memory as they stand, copied in one block: an index may hold tens of
// thousands of them.
struct Entries {
  std::string bytes;
  std::size_t length = 0;
  long count = 0;

  std::string_view Entry(long n) const {
    return std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * length, length);
  }
  std::uint16_t Record(long n) const {
    const std::string_view e = Entry(n);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(e[length - 2]) |
                                      (static_cast<unsigned char>(e[length - 1]) << 8));
  }
  bool operator==(const Entries&) const = default;
};

Entries EntriesOf(const Program& p, int file) {
  Entries e;
  e.length = EntryLength(p, file);
  e.count = p.indexCount;
  const auto* image = reinterpret_cast<const char*>(p.indexImage.data());
  e.bytes.assign(image, static_cast<std::size_t>(e.count) * e.length);
  return e;
}

void CheckLoaded(const Program& p, int file, std::string_view bytes) {
  Require(p.loadedIndexFile == file || p.loadedIndexFile == -1, "loadedIndexFile is neither");
  if (p.loadedIndexFile != file) return;
  const std::size_t length = EntryLength(p, file);
  Require(
      p.indexCount >= 0 && static_cast<std::size_t>(p.indexCount) <= p.indexImage.size() / length,
      "more entries counted than the image holds");
  const auto got = static_cast<std::size_t>(p.indexBytes);
  Require(p.indexBytes >= 0 && got <= bytes.size() && got <= p.indexImage.size(),
          "more index bytes than the file or the image has");
  Require(std::memcmp(p.indexImage.data(), bytes.data(), got) == 0,
          "the image is not the file's bytes");
}

void RekeyAndSort(Program& p, int file, int fallbackOrder) {
  SetupSortOrders(p, file);
  const int orders = static_cast<int>(p.sortOrders.size());
  for (int order = 1; order <= orders; ++order) {
    const Entries before = EntriesOf(p, file);
    const int from = p.indexOrder;
    try {
      RekeyIndex(p, file, p.indexCount, order);
    } catch (const RunTimeError& e) {
      Require(e.number() == 9, "a refused re-key is not error 9");
      Require(EntriesOf(p, file) == before && p.indexOrder == from,
              "a refused re-key changed the index");
      // The entries hold whatever the file had: call them the first order and go on.
      p.indexOrder = 1 + fallbackOrder % orders;
      continue;
    }
    const Entries after = EntriesOf(p, file);
    for (long n = 1; n <= before.count; ++n)
      Require(after.Record(n) == before.Record(n), "a re-key moved a record number");
    Require(p.indexOrder == order, "the re-key did not note its order");
    Require(p.nameColumn == OrderNameColumn(p, order), "the name column of another order");
  }
  // string_view compares its characters as unsigned bytes, as the index order does.
  const Entries unsorted = EntriesOf(p, file);
  std::vector<std::string_view> sorted;
  for (long n = 1; n <= unsorted.count; ++n) sorted.push_back(unsorted.Entry(n));
  std::sort(sorted.begin(), sorted.end());
  SortIndex(p, file, p.indexCount);
  const Entries after = EntriesOf(p, file);
  for (long n = 1; n <= after.count; ++n)
    Require(after.Entry(n) == sorted[static_cast<std::size_t>(n - 1)],
            "the sort did not leave the same entries in byte order");
}

void Browse(Program& p, int file, long startEntry) {
  p.ctx.currentFile = file;
  const TagWindow w = TagWindowFor(p);
  Require(w.left >= 1 && w.right <= Screen::kCols && w.left < w.right, "the window's columns");
  Require(w.top >= 2 && w.bottom + 1 <= Screen::kRows - 2, "the window's rows");
  Require(w.entries >= 0 && w.entries <= p.indexCount, "the window lists entries not held");
  const Screen before = p.screen();
  const int selected = TagBrowser(p, p.letterSearch, w, startEntry);
  // The key lines on rows 24 and 25 stay until the next step clears them.
  for (int row = 1; row <= Screen::kRows - 2; ++row)
    for (int col = 1; col <= Screen::kCols; ++col)
      Require(p.screen().At(row, col) == before.At(row, col),
              "the browser did not give back the cell at " + std::to_string(row) + "," +
                  std::to_string(col));
  Require(p.screen().blink, "blinking is not back on");
  Require(selected == p.selectedCount, "the count returned is not selectedCount");
  Require(selected >= 0 && selected <= w.entries, "more records selected than entries");
  const Entries entries = EntriesOf(p, file);
  std::vector<std::uint16_t> carried;
  for (long n = 1; n <= entries.count; ++n) carried.push_back(entries.Record(n));
  std::sort(carried.begin(), carried.end());
  for (int i = 1; i <= selected; ++i) {
    const auto number = static_cast<std::uint16_t>(p.selectedRecords[static_cast<std::size_t>(i)]);
    Require(std::binary_search(carried.begin(), carried.end(), number),
            "a selected record number no entry carries");
  }
}

ZipKey KeyOf(Program& p, int file, std::int16_t record) {
  p.files.ReadRecord(file + 1, file, record);
  const FileValues& v = p.files.values(file);
  const auto text = [&](std::size_t f) { return f < v.fieldText.size() ? v.fieldText[f] : ""; };
  return MakeZipKey(text(3), text(1), record);
}

void ZipSort(Program& p, int file) {
  p.currentChannel = file + 1;
  const auto first = p.selectedRecords.begin() + 1;
  std::vector<std::int16_t> before(first, first + p.selectedCount);
  int error = 0;
  ZipOrder(p, file, error);
  if (error != 0) {
    Require(p.selectedCount > kMaxZipSorted, "a selection that fits was too big to sort");
    return;
  }
  std::vector<std::int16_t> after(first, first + p.selectedCount);
  std::vector<ZipKey> keys;
  for (std::int16_t record : after) keys.push_back(KeyOf(p, file, record));
  Require(std::is_sorted(keys.begin(), keys.end()), "the zip order is not ascending");
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  Require(before == after, "the zip order is not the same records");
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  if (size > kMaxIndexBytes) return -1;
  static ScratchDir scratch;
  Bytes in(data, size);

  // Mostly the two files with sort orders.
  const std::uint8_t pick = in.Byte();
  const int file = pick % 14 < kFileCount ? pick % 14 : (pick % 2 ? kPlayer : kAdults);
  const bool mouse = pick & 0x80;
  SuiteContext ctx = TheLeague().context;
  const auto f = static_cast<std::size_t>(file);
  ctx.maxRecords[f] = static_cast<std::int16_t>(in.Word());
  // Mostly counts a few thousand entries deep, past the 2500 a selection holds; now and then
  // any count at all, which makes an input slow to sort and walk.
  ctx.recordCount[f] = static_cast<std::int16_t>(in.Byte() < 240 ? in.Range(-4, 4100) : in.Word());
  ctx.playerIndexOrder = static_cast<std::int16_t>(in.Word());
  ctx.adultIndexOrder = static_cast<std::int16_t>(in.Word());
  ctx.memoryBytes = static_cast<std::int64_t>(in.Long()) >> (in.Byte() % 16);
  const int fallbackOrder = in.Byte();
  // Mostly the first entry, as the select step starts; now and then anywhere, or none.
  const long startEntry = in.Byte() < 192 ? 1 : static_cast<std::int16_t>(in.Word());
  std::vector<ScriptToken> keys = KeysFrom(in, in.Byte(), mouse);
  const std::string index = in.Rest();

  WriteFile(scratch / (DataFileName(file) + std::string(".DBI")), index);
  Run run(std::move(keys), ctx);
  Program& p = run.program;
  FillScreen(p.screen(), 0x17);
  const bool loaded = RunStep([&] {
    LoadIndex(p, file, scratch.path() + "/", 0);
    CheckLoaded(p, file, index);
  });
  Trace("file " + std::to_string(file) + " loaded " + std::to_string(p.loadedIndexFile) +
        " entries " + std::to_string(p.indexCount) + " bytes " + std::to_string(p.indexBytes));
  if (!loaded || p.loadedIndexFile != file) return 0;
  if (!RunStep([&] { RekeyAndSort(p, file, fallbackOrder); })) return 0;
  if (!RunStep([&] { Browse(p, file, startEntry); })) return 0;
  Trace("order " + std::to_string(p.indexOrder) + " selected " + std::to_string(p.selectedCount));
  if (p.selectedCount > 0 && RunStep([&] { ZipSort(p, file); })) Trace("zip order done");
  return 0;
}
