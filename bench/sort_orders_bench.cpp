// Re-ordering a big PLAYER index in memory: the re-key pass, the whole-entry sort the
// program uses on an index this size, SortFixed on the same entries, and std::sort as the
// baseline, all on a 32000-entry index with a league's keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "data/suite_context.h"
#include "league/league_random.h"
#include "league/names.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "platform/sort_fixed.h"
#include "shell/program.h"

namespace vevuz1 {
namespace {

constexpr long kEntries = 32000;
constexpr std::size_t kEntryLength = 52;
constexpr std::size_t kBlockBytes = 16384;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// PLAYER.DBI as the suite writes it: order 1 (status, name, league, team name, age), in
// byte order, record numbers 1 up.
const std::vector<std::uint8_t>& StoredIndex() {
  static const std::vector<std::uint8_t> bytes = [] {
    static const std::vector<std::string> leagues = {"T-BALL", "PEEWEE", "MINORS",
                                                     "MAJORS", "PONY",   "COLT"};
    static const std::vector<std::string> teams = {
        "ANGELS",  "ASTROS",   "BRAVES", "CARDINALS", "CUBS",      "DODGERS", "EXPOS",   "GIANTS",
        "INDIANS", "MARINERS", "METS",   "ORIOLES",   "PADRES",    "PIRATES", "RANGERS", "RED SOX",
        "REDS",    "ROYALS",   "TIGERS", "TWINS",     "WHITE SOX", "YANKEES"};
    LeagueRandom random(1990);
    std::vector<std::string> entries;
    for (long n = 1; n <= kEntries; ++n) {
      const PersonName child = ChildName(random);
      const std::string status = random.Percent(90) ? "A" : "I";
      const std::string name = StoredName(child, random);
      const std::string& league = random.Pick(leagues);
      const std::string& team = random.Pick(teams);
      const std::string age = std::to_string(random.Between(5, 16));
      std::string entry = status + ":" + Padded(name, 25) + ":" + Padded(league, 8) + ":" +
                          Padded(team, 10) + ":" + Padded(age, 2);
      entry += static_cast<char>(n & 0xFF);
      entry += static_cast<char>(n >> 8);
      entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    std::vector<std::uint8_t> image;
    for (const std::string& e : entries) image.insert(image.end(), e.begin(), e.end());
    return image;
  }();
  return bytes;
}

// The program with the stored index loaded, as the file preparation leaves it.
class Session {
 public:
  Session() : backend_(HeadlessBackend::FromScript("")), io_(backend_), p_(io_, ctx_, files_) {
    ctx_.dictionary = BuiltInDictionary();
    ctx_.currentFile = kPlayer;
    SetupSortOrders(p_, kPlayer);
    p_.indexImage.Allocate((kEntries * kEntryLength / kBlockBytes + 1) * kBlockBytes);
    p_.loadedIndexFile = kPlayer;
    p_.indexCount = kEntries;
    p_.indexBytes = static_cast<std::int32_t>(kEntries * kEntryLength);
    Reload();
  }

  // The stored bytes and order back in memory.
  void Reload() {
    const std::vector<std::uint8_t>& stored = StoredIndex();
    std::copy(stored.begin(), stored.end(), p_.indexImage.data());
    p_.indexOrder = 1;
  }

  // The entries re-keyed to `order`, not sorted: what the sorts get to work on.
  std::vector<std::uint8_t> Rekeyed(int order) {
    Reload();
    RekeyIndex(p_, kPlayer, kEntries, order);
    return std::vector<std::uint8_t>(p_.indexImage.data(),
                                     p_.indexImage.data() + kEntries * kEntryLength);
  }

  Program& program() { return p_; }

 private:
  SuiteContext ctx_;
  DataFiles files_;
  HeadlessBackend backend_;
  Platform io_;
  Program p_;
};

void SetItems(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries);
}

// Order 4 puts the team first: the most entries move the furthest.
constexpr int kBenchOrder = 4;

void BM_RekeyPass(benchmark::State& state) {
  Session session;
  Program& p = session.program();
  int order = kBenchOrder;
  for (auto _ : state) {
    RekeyIndex(p, kPlayer, kEntries, order);
    order = order == kBenchOrder ? 1 : kBenchOrder;
    benchmark::DoNotOptimize(p.indexImage.data());
  }
  SetItems(state);
}
BENCHMARK(BM_RekeyPass)->Unit(benchmark::kMillisecond);

void BM_BigIndexSort(benchmark::State& state) {
  Session session;
  Program& p = session.program();
  const std::vector<std::uint8_t> rekeyed = session.Rekeyed(kBenchOrder);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(rekeyed.begin(), rekeyed.end(), p.indexImage.data());
    state.ResumeTiming();
    SortIndex(p, kPlayer, kEntries);  // indexBytes is far above 65535: the whole-entry sort
    benchmark::DoNotOptimize(p.indexImage.data());
  }
  SetItems(state);
}
BENCHMARK(BM_BigIndexSort)->Unit(benchmark::kMillisecond);

void BM_SortFixed(benchmark::State& state) {
  Session session;
  Program& p = session.program();
  const std::vector<std::uint8_t> rekeyed = session.Rekeyed(kBenchOrder);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(rekeyed.begin(), rekeyed.end(), p.indexImage.data());
    state.ResumeTiming();
    SortFixed(p.indexImage, kEntryLength, 1, kEntryLength, kEntries);
    benchmark::DoNotOptimize(p.indexImage.data());
  }
  SetItems(state);
}
BENCHMARK(BM_SortFixed)->Unit(benchmark::kMillisecond);

// The baseline: the standard library's sort on the same entries as fixed-size values.
void BM_StdSortBaseline(benchmark::State& state) {
  Session session;
  using Entry = std::array<std::uint8_t, kEntryLength>;
  const std::vector<std::uint8_t> rekeyed = session.Rekeyed(kBenchOrder);
  std::vector<Entry> start(kEntries);
  std::memcpy(start.data(), rekeyed.data(), rekeyed.size());
  std::vector<Entry> entries;
  for (auto _ : state) {
    state.PauseTiming();
    entries = start;
    state.ResumeTiming();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::memcmp(a.data(), b.data(), kEntryLength) < 0;
    });
    benchmark::DoNotOptimize(entries.data());
  }
  SetItems(state);
}
BENCHMARK(BM_StdSortBaseline)->Unit(benchmark::kMillisecond);

// What the operator waits for after choosing an order: re-key and sort together.
void BM_ChooseSortOrder(benchmark::State& state) {
  Session session;
  Program& p = session.program();
  for (auto _ : state) {
    state.PauseTiming();
    session.Reload();
    p.chosenOrder = kBenchOrder;
    state.ResumeTiming();
    int aborted = 0;
    ChooseSortOrder(p, kPlayer, aborted);
    benchmark::DoNotOptimize(aborted);
  }
  SetItems(state);
}
BENCHMARK(BM_ChooseSortOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vevuz1
