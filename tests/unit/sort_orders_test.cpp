// The record orders of the PLAYER and ADULTS indexes: the tables, the entries re-keyed
// and sorted in memory, and the record-sort step's menu and messages.

#include "data/sort_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "league/league_random.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/shown_message.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

// Entries as byte strings: std::string orders its characters as unsigned bytes, as the
// program sorts them, and a failing comparison prints readably.
using Entry = std::string;
using Values = std::map<int, std::string>;  // field number -> text

// The fields of each order, written out here independently of the program's tables.
const std::vector<std::vector<int>> kAdultFields = {
    {4, 0, 10, 8, 9, 5}, {4, 8, 9, 0, 10, 5}, {4, 8, 10, 0, 9, 5}, {4, 10, 0, 8, 9, 5}};
// The outer index is the order minus 1, the inner list the field numbers as they follow each other
// in the key. Status, field 18, leads each list; order 2 puts the age, 6, straight after the name,
// 0.
const std::vector<std::vector<int>> kPlayerFields = {{18, 0, 21, 22, 6}, {18, 0, 6, 21, 22},
                                                     {18, 21, 22, 0, 6}, {18, 21, 22, 6, 0},
                                                     {18, 6, 0, 21, 22}, {18, 21, 6, 0, 22}};

// Orders count from 1, so order 3 reads element 2. The index is not checked: order must be 1 to 4
// for kAdults and 1 to 6 otherwise, and a file other than kAdults gets the player lists.
const std::vector<int>& FieldsOf(int file, int order) {
  return (file == kAdults ? kAdultFields : kPlayerFields)[static_cast<std::size_t>(order - 1)];
}

// An entry as the suite's other programs write it: each field padded to its width,
// joined by ':', then the record number low byte first.
Entry MakeEntry(const FileDictionary& d, const std::vector<int>& fields, const Values& values,
                int record) {
  // A player entry takes 1 + 25 + 8 + 10 + 2 characters of text, four ':' and two record bytes, 52
  // in all. values must hold each listed field, since at() throws for one that is absent.
  std::string key;
  for (int f : fields) {
    if (!key.empty()) key += ':';
    std::string text = values.at(f);
    // Pads a short text with blanks and also cuts a long one, so the fields behind it keep their
    // offsets.
    text.resize(static_cast<std::size_t>(d.fields[static_cast<std::size_t>(f)].width), ' ');
    key += text;
  }
  // Record 513 is 0x0201 and goes in as 01 02; RecordOf turns this around.
  key += static_cast<char>(record & 0xFF);
  key += static_cast<char>((record >> 8) & 0xFF);
  return key;
}

int RecordOf(const Entry& entry) {
  // The cast matters where char is signed: byte 0xC8 would otherwise widen to -56 and set the high
  // bits of the record number.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(entry[i]); };
  return byte(entry.size() - 2) | byte(entry.size() - 1) << 8;
}

// Compares the record bytes along with the text. Entries with different record numbers are thus
// never equal, and std::sort, which may reorder equal elements, still has just one possible
// result.
bool ByBytes(const Entry& a, const Entry& b) {
  return a < b;
}

// A league's people with the few values that keep recurring, so that sorting has equal
// leading fields to get past.
std::vector<Values> People(int file, int count, std::uint64_t seed) {
  // Eight last and six first names make 48 full names, so a list of more than 48 people must
  // repeat some. The longest, JOHNSON, CARLOS, has 15 characters and fits the 25 of the name
  // field.
  static const std::vector<std::string> lasts = {"SMITH",  "JOHNSON", "O'BRIEN", "GARCIA",
                                                 "NGUYEN", "MILLER",  "DAVIS",   "ZIMMER"};
  static const std::vector<std::string> firsts = {"ANNA", "BEN", "CARLOS", "DEB", "EVAN", "JO"};
  static const std::vector<std::string> leagues = {"MAJORS", "MINORS", "T-BALL", "PONY"};
  static const std::vector<std::string> teams = {"CUBS", "ORIOLES", "PIRATES", "RED SOX"};
  static const std::vector<std::string> positions = {"COACH", "MANAGER", "UMPIRE", "BOARD"};
  static const std::vector<std::string> statuses = {"A", "A", "A", "I", "W"};
  LeagueRandom random(seed);
  std::vector<Values> people;
  for (int i = 0; i < count; ++i) {
    Values v;
    const std::string last = random.Pick(lasts);
    v[0] = last + ", " + random.Pick(firsts);
    const std::string status = random.Pick(statuses);
    const std::string league = random.Pick(leagues);
    const std::string team = random.Pick(teams);
    if (file == kAdults) {
      v[4] = status;
      v[8] = league;
      v[9] = team;
      v[10] = random.Pick(positions);
      v[5] = "555-" + std::to_string(1000 + random.Between(0, 8999));
    } else {
      v[18] = status;
      v[21] = league;
      v[22] = team;
      // Ages are text in the key and padded on the right, so "10" sorts ahead of "5 " and byte
      // order is not the order of the numbers.
      v[6] = std::to_string(random.Between(5, 15));
    }
    people.push_back(std::move(v));
  }
  return people;
}

// Notes each text that comes up in the status line (row 21 from column 2) and its
// attribute, every time the screen is shown.
class StatusWatchingBackend : public HeadlessBackend {
 public:
  explicit StatusWatchingBackend(std::string_view script)
      : HeadlessBackend(ParseKeyScript(script)) {}

  void Present(const Screen& screen, const PointerView& pointer) override {
    std::string text;
    for (int c = 2; c <= 20; ++c) text += static_cast<char>(screen.At(21, c).ch);
    // On a blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased. Leading blanks stay, which is why the expected texts begin with one.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty() && text != last_) {
      statuses.push_back(text);
      statusAttrs.push_back(screen.At(21, 2).attr);
    }
    // Blank texts are remembered too, so a message that goes away and comes up again is noted
    // again, while one that stays up is noted once.
    last_ = text;
    HeadlessBackend::Present(screen, pointer);
  }

  std::vector<std::string> statuses;
  std::vector<std::uint8_t> statusAttrs;

 private:
  std::string last_;
};

// Start comes before Load, since it puts a new program in run and an index loaded earlier would
// stay with the old one. ctx lives on through Start, so changes to it carry over. run is declared
// last and so destroyed first, ahead of the ctx and files it was started with.
class SortOrdersTest : public ::testing::Test {
 protected:
  SortOrdersTest() {
    ctx.dictionary = BuiltInDictionary();
    ctx.currentFile = kPlayer;
    Start("");
  }

  // A fresh program whose input is the key script given.
  Program& Start(std::string_view script) {
    testing::Restart(run, ctx, files, script);

    run->io.MouseReset();
    return run->p;
  }

  const FileDictionary& Dict(int file) const {
    return ctx.dictionary.files[static_cast<std::size_t>(file)];
  }

  // The entries in memory as the loaded index of `file`, stored in `order`; the image
  // is whole blocks as the loader makes it. indexBytes -1: what the entries take.
  void Load(int file, int order, const std::vector<Entry>& entries, std::int32_t indexBytes = -1) {
    Program& p = run->p;
    // The length of the first entry must be that of the rest, since entry i is copied to i *
    // length. With no entries any length gives 0 bytes, and one block is allocated.
    const std::size_t length = entries.empty() ? 1 : entries.front().size();
    const std::size_t bytes = entries.size() * length;
    // The + 1 leaves space behind the entries: 40 players take 2080 bytes of one 16384-byte block,
    // and 1260 take 65520 of the 65536 in four.
    p.indexImage.Allocate((bytes / 16384 + 1) * 16384);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::copy(entries[i].begin(), entries[i].end(), p.indexImage.data() + i * length);
    }
    p.loadedIndexFile = file;
    p.indexCount = static_cast<long>(entries.size());
    p.indexBytes = indexBytes >= 0 ? indexBytes : static_cast<std::int32_t>(bytes);
    p.indexOrder = order;
    ctx.currentFile = file;
    // As the file preparation leaves the tables after a load.
    SetupSortOrders(p, file);
    // Looks the order up in the tables, so it has to come after SetupSortOrders; without tables
    // OrderNameColumn gives 0.
    p.nameColumn = OrderNameColumn(p, order);
  }

  // People's entries of `file` in `order`, record numbers 1 up.
  std::vector<Entry> EntriesOf(int file, int order, const std::vector<Values>& people) const {
    // Person i gets record i + 1, so people[RecordOf(entry) - 1] leads back from an entry to its
    // person, even after sorting.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < people.size(); ++i) {
      entries.push_back(
          MakeEntry(Dict(file), FieldsOf(file, order), people[i], static_cast<int>(i) + 1));
    }
    return entries;
  }

  // Cuts the image into copies of entryLength bytes for ctx.currentFile. The default takes
  // indexCount; pass a count where indexCount is larger than the image holds, or the reading would
  // run past its end.
  std::vector<Entry> InMemory(long count = -1) const {
    const Program& p = run->p;
    const auto length = static_cast<std::size_t>(Dict(ctx.currentFile).entryLength);
    if (count < 0) count = p.indexCount;
    std::vector<Entry> entries;
    for (long n = 0; n < count; ++n) {
      const std::uint8_t* at = p.indexImage.data() + static_cast<std::size_t>(n) * length;
      entries.emplace_back(at, at + length);
    }
    return entries;
  }

  // Runs ChooseSortOrder to `order` without the menu.
  int ChooseWithoutMenu(int order) {
    run->p.chosenOrder = order;
    // Starts at -1, which is neither of the results the tests expect, so a value that
    // ChooseSortOrder never set fails the check.
    int aborted = -1;
    ChooseSortOrder(run->p, ctx.currentFile, aborted);
    return aborted;
  }

  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<StatusWatchingBackend>> run;
};

TEST_F(SortOrdersTest, TheTablesHoldEachOrdersMenuTextHeadingFieldsAndNameColumn) {
  struct Case {
    int file, order;
    std::string name, heading;
    // Counts from 1. In order 6 of the players S, league and age with their three ':' take 1 + 8 +
    // 2 + 3 = 14 characters, so the name starts in column 15.
    int nameColumn;
  };
  const Case cases[] = {
      {kAdults, 1, "1. NAME - POSITION - TEAM",
       "S:  LAST, FIRST - ADULTS   :POSITION  :LEAGUE  :TEAM NAME : PHONE  ", 3},
      {kAdults, 2, "2. TEAM - NAME - POSITION",
       "S:LEAGUE  :TEAM NAME :  LAST, FIRST - ADULTS   :POSITION  : PHONE  ", 23},
      {kAdults, 3, "3. LEAGUE - POSITION - NAME",
       "S:LEAGUE  :POSITION  :  LAST, FIRST - ADULTS   :TEAM NAME : PHONE  ", 23},
      {kAdults, 4, "4. POSITION - NAME - TEAM",
       "S:POSITION  :  LAST, FIRST - ADULTS   :LEAGUE  :TEAM NAME : PHONE  ", 14},
      {kPlayer, 1, "1. NAME - TEAM - AGE", "S:  LAST, FIRST - PLAYER   :LEAGUE  :TEAM NAME :AG", 3},
      {kPlayer, 2, "2. NAME - AGE  - TEAM", "S:  LAST, FIRST - PLAYER   :AG:LEAGUE  :TEAM NAME ",
       3},
      {kPlayer, 3, "3. TEAM - NAME - AGE ", "S:LEAGUE  :TEAM NAME :  LAST, FIRST - PLAYER   :AG",
       23},
      {kPlayer, 4, "4. TEAM - AGE  - NAME", "S:LEAGUE  :TEAM NAME :AG:  LAST, FIRST - PLAYER   ",
       26},
      {kPlayer, 5, "5. AGE  - NAME - TEAM", "S:AG:  LAST, FIRST - PLAYER   :LEAGUE  :TEAM NAME ",
       6},
      {kPlayer, 6, "6. LEAGUE - AGE  - NAME", "S:LEAGUE  :AG:  LAST, FIRST - PLAYER   :TEAM NAME ",
       15},
  };
  Program& p = run->p;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DataFileName(c.file)) + " order " + std::to_string(c.order));
    SetupSortOrders(p, c.file);
    // The tables are set up again for each case, so the count also shows that they are replaced
    // and not added to. A wrong count has to stop the test, as the next line indexes them.
    ASSERT_EQ(p.sortOrders.size(), c.file == kAdults ? 4u : 6u);
    const SortOrder& order = p.sortOrders[static_cast<std::size_t>(c.order - 1)];
    // 6 key fields of the adults, 5 of the players.
    EXPECT_EQ(order.keyFields.size(), c.file == kAdults ? 6u : 5u);
    EXPECT_EQ(order.menuText, c.name);
    EXPECT_EQ(order.heading, c.heading);
    EXPECT_EQ(order.keyFields, FieldsOf(c.file, c.order));
    EXPECT_EQ(order.nameColumn, c.nameColumn);
    EXPECT_EQ(OrderNameColumn(p, c.order), c.nameColumn);
  }
}

TEST_F(SortOrdersTest, OtherFilesGetNoOrders) {
  Program& p = run->p;
  for (int file : {kCharter, kTeams, kSponsors, kSchedata}) {
    SCOPED_TRACE(DataFileName(file));
    // The player orders go in first so that any the second call failed to remove would show.
    SetupSortOrders(p, kPlayer);
    SetupSortOrders(p, file);
    EXPECT_TRUE(p.sortOrders.empty()) << "none of the player orders left over";
    EXPECT_EQ(OrderNameColumn(p, 1), 0);

    p.chosenOrder = 1;
    int aborted = 0;
    ChooseSortOrder(p, file, aborted);
    EXPECT_EQ(aborted, 1);
  }
  EXPECT_TRUE(run->backend.statuses.empty());
}

// A heading is the title of the tagging list over the entries: each of its columns has
// to lie over the field it names.
TEST_F(SortOrdersTest, EachHeadingLaysOutItsColumnsAsTheKeyTextOfItsOrder) {
  Program& p = run->p;
  for (int file : {kAdults, kPlayer}) {
    SetupSortOrders(p, file);
    for (int order = 1; order <= static_cast<int>(p.sortOrders.size()); ++order) {
      SCOPED_TRACE(std::string(DataFileName(file)) + " order " + std::to_string(order));
      const std::string& heading = p.sortOrders[static_cast<std::size_t>(order - 1)].heading;
      std::string separators;  // ':' where the key text has one, blank elsewhere
      int nameColumn = 0;
      // Builds the expected layout from the dictionary's widths: a run of blanks for each field,
      // joined by ':'. For order 5 of the players "S:AG:" puts five characters before the name, so
      // nameColumn becomes 6.
      for (int f : FieldsOf(file, order)) {
        if (!separators.empty()) separators += ':';
        if (f == 0) nameColumn = static_cast<int>(separators.size()) + 1;
        separators.append(static_cast<std::size_t>(Dict(file).fields[f].width), ' ');
      }
      ASSERT_EQ(heading.size(), separators.size());
      // The heading covers the key text alone; the two record bytes that end an entry have no
      // column. For players that is 52 - 2 = 50.
      EXPECT_EQ(static_cast<int>(heading.size()), Dict(file).entryLength - 2);
      std::string headingSeparators = heading;
      for (char& ch : headingSeparators)
        if (ch != ':') ch = ' ';
      EXPECT_EQ(headingSeparators, separators);
      EXPECT_EQ(OrderNameColumn(p, order), nameColumn);
      EXPECT_EQ(heading.substr(static_cast<std::size_t>(nameColumn - 1), 13), "  LAST, FIRST");
    }
  }
}

TEST_F(SortOrdersTest, OrderTwoMovesThePlayersAgeToJustAfterTheName) {
  const std::vector<Values> people = People(kPlayer, 40, 7);
  std::vector<Entry> stored = EntriesOf(kPlayer, 1, people);
  std::sort(stored.begin(), stored.end(), ByBytes);
  Load(kPlayer, 1, stored);

  ASSERT_EQ(ChooseWithoutMenu(2), 0);

  Program& p = run->p;
  EXPECT_EQ(p.indexOrder, 2);
  std::vector<Entry> expected;
  // In the stored entry the league starts at offset 28, the team name at 37, the age at 48 and the
  // record number at 50. The new one is 28 + 2 + 1 + 8 + 1 + 10 + 2 = 52 bytes again.
  for (const Entry& old : stored) {
    // status 1, name 25, league 8, team name 10, age 2 becomes status, name, age, league,
    // team name: the same bytes with the 2-character age and a ':' moved.
    expected.push_back(old.substr(0, 28) + old.substr(48, 2) + ":" + old.substr(28, 8) + ":" +
                       old.substr(37, 10) + old.substr(50, 2));
  }
  std::sort(expected.begin(), expected.end(), ByBytes);
  EXPECT_EQ(InMemory(), expected);
  // The entries end at 40 * 52 = 2080. Zeros from there on show that re-keying wrote nothing
  // behind them.
  for (std::size_t i = 40 * 52; i < p.indexImage.size(); ++i) {
    ASSERT_EQ(p.indexImage.data()[i], 0) << "byte " << i << ": the entries kept their length";
  }

  const std::vector<std::string> statuses = {" Building Index ..", " Sorting  Index ..."};
  EXPECT_EQ(run->backend.statuses, statuses);
  for (std::uint8_t attr : run->backend.statusAttrs) EXPECT_EQ(attr, ctx.highlightAttr);
  for (int c = 2; c <= 20; ++c) {
    EXPECT_EQ(p.screen().At(21, c).ch, ' ') << c;
    EXPECT_EQ(p.screen().At(21, c).attr, ctx.normalAttr) << c;
  }
}

// The stored entries are in byte order, so coming back to exactly them proves that no field was
// cut or swapped and that the record numbers stayed with their people. Order 1 itself is in the
// loop too.
TEST_F(SortOrdersTest, EveryOrderRoundTripsBackToTheStoredBytes) {
  for (int file : {kAdults, kPlayer}) {
    const std::vector<Values> people = People(file, 60, 11);
    std::vector<Entry> stored = EntriesOf(file, 1, people);
    std::sort(stored.begin(), stored.end(), ByBytes);
    for (int order = 1; order <= (file == kAdults ? 4 : 6); ++order) {
      SCOPED_TRACE(std::string(DataFileName(file)) + " order " + std::to_string(order));
      Start("");
      Load(file, 1, stored);

      ASSERT_EQ(ChooseWithoutMenu(order), 0);
      const std::vector<Entry> there = InMemory();
      EXPECT_TRUE(std::is_sorted(there.begin(), there.end(), ByBytes));
      // The name column of the order finds each entry's name where the re-keying put it.
      const int nameColumn = OrderNameColumn(run->p, order);
      EXPECT_EQ(run->p.nameColumn, nameColumn);
      for (const Entry& entry : there) {
        std::string name = people[static_cast<std::size_t>(RecordOf(entry) - 1)].at(0);
        name.resize(25, ' ');
        // The column counts from 1, so the 25 characters start at offset nameColumn - 1: for
        // column 3, offsets 2 to 26.
        ASSERT_EQ(std::string(entry.begin() + nameColumn - 1, entry.begin() + nameColumn + 24),
                  name);
      }

      ASSERT_EQ(ChooseWithoutMenu(1), 0);
      EXPECT_EQ(InMemory(), stored);
      EXPECT_EQ(run->p.indexOrder, 1);
    }
  }
}

TEST_F(SortOrdersTest, ChoosingTheOrderTheIndexIsInLeavesTheEntriesUntouched) {
  struct Case {
    int storedOrder;
    const char* keys;
    const char* caption;
  };
  // Each script picks the stored order in another way: Enter on the first item, the digit typed,
  // End for the last item. The caption is the menu text without its number and trailing blank.
  const Case cases[] = {
      {1, "Enter", "Sorted by: NAME - TEAM - AGE"},
      {3, "\"3\"", "Sorted by: TEAM - NAME - AGE"},
      {6, "End Enter", "Sorted by: LEAGUE - AGE  - NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Out of byte order on purpose: a sort would show.
    std::vector<Entry> entries = EntriesOf(kPlayer, c.storedOrder, People(kPlayer, 30, 3));
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return ByBytes(b, a); });
    Program& p = Start(c.keys);
    Load(kPlayer, c.storedOrder, entries);

    RecordSortStep(p);

    EXPECT_EQ(InMemory(), entries);
    EXPECT_EQ(p.indexOrder, c.storedOrder);
    EXPECT_EQ(p.chosenOrder, c.storedOrder);
    EXPECT_EQ(p.sortCaption, c.caption);
    // The streamed text is evaluated only when the check fails, that is when statuses has a first
    // element; front() on an empty vector would be undefined.
    EXPECT_TRUE(run->backend.statuses.empty()) << run->backend.statuses.front();
  }
}

TEST_F(SortOrdersTest, EqualKeysEndInRecordNumberByteOrderLowByteFirst) {
  // The same player four times. Low byte first: 256 is 00 01, 1 is 01 00, 513 is 01 02,
  // 2 is 02 00.
  const Values same = {{18, "A"}, {0, "SMITH, JO"}, {21, "MAJORS"}, {22, "CUBS"}, {6, "10"}};
  const std::vector<int> records = {513, 256, 1, 2};
  const std::vector<int> expected = {256, 1, 513, 2};
  // The real size, 208 bytes, and 65535, the size from which the big-index sort is used. Four
  // entries are enough to try both, as the size is only claimed.
  for (std::int32_t indexBytes : {4 * 52, 65535}) {
    SCOPED_TRACE(indexBytes);
    std::vector<Entry> entries;
    for (int r : records)
      entries.push_back(MakeEntry(Dict(kPlayer), FieldsOf(kPlayer, 1), same, r));
    Start("");
    Load(kPlayer, 1, entries, indexBytes);

    ASSERT_EQ(ChooseWithoutMenu(2), 0);
    std::vector<int> sorted;
    for (const Entry& e : InMemory()) sorted.push_back(RecordOf(e));
    EXPECT_EQ(sorted, expected);
  }
}

// Both sorts, on the same entries: many share their whole key text, so only the record
// number tells them apart.
TEST_F(SortOrdersTest, SortFixedAndTheBigIndexSortGiveTheSameOrder) {
  const long length = Dict(kPlayer).entryLength;
  for (long count : {65535L / 52, 5000L}) {
    SCOPED_TRACE(count);
    std::vector<Entry> entries = EntriesOf(kPlayer, 1, People(kPlayer, static_cast<int>(count), 5));
    std::vector<Entry> expected = entries;
    std::sort(expected.begin(), expected.end(), ByBytes);

    std::vector<std::vector<Entry>> results;
    // 65534 is the largest size that still gets SortFixed, so the 5000 entries are claimed smaller
    // than their 260000 bytes. The second value must reach 65535: max raises the 65520 bytes of
    // the 1260 entries to it and leaves 260000 as it is.
    for (std::int32_t indexBytes :
         {65534, static_cast<std::int32_t>(std::max(count * length, 65535L))}) {
      Start("");
      Load(kPlayer, 1, entries, indexBytes);
      // Called directly, without re-keying, so both runs start from the same bytes and a re-keying
      // message cannot come up.
      SortIndex(run->p, kPlayer, count);
      results.push_back(InMemory());
      const bool big = indexBytes >= 65535;
      EXPECT_EQ(run->backend.statuses,
                big ? std::vector<std::string>{" Sorting Index ..."} : std::vector<std::string>{})
          << indexBytes;
      for (int c = 2; c <= 19; ++c) ASSERT_EQ(run->p.screen().At(21, c).ch, ' ') << c;
    }
    EXPECT_EQ(results[0], expected) << "SortFixed";
    EXPECT_EQ(results[1], expected) << "big-index sort";
  }
}

TEST_F(SortOrdersTest, TheMenuOffersTheOrdersUnderItsTitle) {
  Program& p = Start("");  // the script ends while the menu waits
  Load(kAdults, 1, EntriesOf(kAdults, 1, People(kAdults, 5, 1)));
  PutText(p.screen(), "left over from before", 4, 1, 0x07);
  // With no key left, the menu's wait for input throws, and the last screen shown is the menu in
  // its first state.
  EXPECT_THROW(RecordSortStep(p), ScriptEnded);

  const Screen& s = run->backend.LastScreen();
  const auto text = [&](int row, int col, int length) {
    std::string t;
    for (int c = col; c < col + length; ++c) t += static_cast<char>(s.At(row, c).ch);
    return t;
  };
  // The title sets the width, 36: the texts are padded to it.
  EXPECT_EQ(text(6, 10, 36), "*******  SELECT RECORD SORT  *******");
  const char* items[] = {"1. NAME - POSITION - TEAM", "2. TEAM - NAME - POSITION",
                         "3. LEAGUE - POSITION - NAME", "4. POSITION - NAME - TEAM"};
  for (int i = 0; i < 4; ++i) {
    std::string item = items[i];
    item.resize(36, ' ');
    EXPECT_EQ(text(7 + i, 10, 36), item);
    EXPECT_EQ(s.At(7 + i, 10).attr, i == 0 ? ctx.menuSelectAttr : ctx.menuAttr) << i;
  }
  EXPECT_EQ(text(4, 1, 21), std::string(21, ' ')) << "rows 4 to 25 cleared first";
  EXPECT_EQ(s.At(4, 1).attr, ctx.normalAttr);
}

TEST_F(SortOrdersTest, TheChosenOrderSetsTheCaptionAndTheTextColours) {
  struct Case {
    int file;
    int monochrome;
    const char* keys;
    int order;
    const char* caption;
  };
  // Up from the first item goes round to the last, the fourth of the adults. A typed digit picks
  // its order without Enter.
  const Case cases[] = {
      {kAdults, 0, "Enter", 1, "Sorted by: NAME - POSITION - TEAM"},
      {kAdults, 1, "Up Enter", 4, "Sorted by: POSITION - NAME - TEAM"},
      {kPlayer, 0, "Down Down Enter", 3, "Sorted by: TEAM - NAME - AGE"},
      {kPlayer, 1, "\"6\"", 6, "Sorted by: LEAGUE - AGE  - NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ctx.monochrome = c.monochrome;
    Program& p = Start(c.keys);
    Load(c.file, 1, EntriesOf(c.file, 1, People(c.file, 20, 9)));
    RecordSortStep(p);
    EXPECT_EQ(p.chosenOrder, c.order);
    EXPECT_EQ(p.indexOrder, c.order);
    EXPECT_EQ(p.sortCaption, c.caption);
    EXPECT_EQ(p.screen().textAttr, MakeAttr(c.monochrome == 1 ? 0 : 4, 7));
  }
}

TEST_F(SortOrdersTest, LeavingTheMenuIsAnIndexSortError) {
  // The Enter after each way out of the menu is for the message that then comes up.
  for (const char* keys : {"Esc Enter", "Alt-M Enter", "Click-Right Enter"}) {
    SCOPED_TRACE(keys);
    const std::vector<Entry> entries = EntriesOf(kPlayer, 1, People(kPlayer, 10, 2));
    Program& p = Start(keys);
    Load(kPlayer, 1, entries);
    p.sortCaption = "Sorted by: before";
    EXPECT_THROW(RecordSortStep(p), Abandon);
    EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), " INDEX SORT ERROR Number  1");
    EXPECT_EQ(InMemory(), entries);
    EXPECT_EQ(p.indexOrder, 1);
    EXPECT_EQ(p.sortCaption, "Sorted by: before");
  }
}

TEST_F(SortOrdersTest, OnlyPlayersAndAdultsHaveASortStep) {
  // This file gets no menu, so the one Enter is for the message. ctx.currentFile changes after
  // Start and still counts, as the step reads it when called.
  Program& p = Start("Enter");
  ctx.currentFile = kSponsors;
  EXPECT_THROW(RecordSortStep(p), Abandon);
  EXPECT_EQ(testing::ShownMessage(run->backend.LastScreen()), " NOT AVAILABLE FOR THIS FILE.");
}

TEST_F(SortOrdersTest, AMissingIndexIsNeverWalked) {
  Program& p = run->p;
  ctx.currentFile = kPlayer;
  p.indexOrder = 1;
  p.indexCount = 300;
  // 70000 is in the range of the big-index sort, and 300 entries are claimed although the image
  // holds none.
  p.indexBytes = 70000;
  for (int loaded : {-1, kPlayer, kAdults}) {
    SCOPED_TRACE(loaded);
    p.loadedIndexFile = loaded;  // the image stays empty
    EXPECT_EQ(ChooseWithoutMenu(2), 0);
    EXPECT_NO_THROW(SortIndex(p, kPlayer, 300));
  }
  EXPECT_TRUE(run->backend.statuses.empty());
}

TEST_F(SortOrdersTest, ACountBeyondTheImageStopsAtItsEnd) {
  // A damaged master record: more entries counted than the one block holds.
  std::vector<Entry> entries = EntriesOf(kPlayer, 1, People(kPlayer, 16384 / 52, 4));
  // 16384 / 52 gives 315 entries, 16380 bytes, so the image is one block with four bytes to spare
  // and a 316th entry does not fit.
  Load(kPlayer, 1, entries);
  Program& p = run->p;
  p.indexCount = 1000;
  ASSERT_EQ(ChooseWithoutMenu(5), 0);
  const std::vector<Entry> there = InMemory(static_cast<long>(entries.size()));
  EXPECT_TRUE(std::is_sorted(there.begin(), there.end(), ByBytes));
  for (const Entry& e : there) EXPECT_EQ(e[1], ':') << "status, then the age";

  p.indexBytes = 70000;
  EXPECT_NO_THROW(SortIndex(p, kPlayer, 100000));
}

TEST_F(SortOrdersTest, AStoredOrderTheTablesDoNotHaveLeavesTheIndexWhole) {
  // The adults have orders 1 to 4, so these lie on both sides of the range; 5 would exist for the
  // players.
  for (int stored : {0, 5, 7, -1}) {
    SCOPED_TRACE(stored);
    const std::vector<Entry> entries = EntriesOf(kAdults, 1, People(kAdults, 10, 6));
    Start("");
    Load(kAdults, 1, entries);
    // Set after Load, which itself looks the order up for the name column.
    run->p.indexOrder = stored;
    try {
      ChooseWithoutMenu(2);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), 9);
    }
    // Whole entries and no message show that the stored order is checked before the first entry is
    // rewritten.
    EXPECT_EQ(InMemory(), entries);
    EXPECT_TRUE(run->backend.statuses.empty());
  }
}

TEST_F(SortOrdersTest, WidthsThatOverrunTheEntryStillGiveWholeEntries) {
  const std::vector<Entry> entries = EntriesOf(kPlayer, 1, People(kPlayer, 20, 8));
  Load(kPlayer, 1, entries);
  // A dictionary file that widened the name without lengthening the entry.
  ctx.dictionary.files[kPlayer].fields[0].width = 40;
  // Order 4 now wants 1 + 8 + 10 + 2 + 40 characters and four ':', 65 in all, where an entry has
  // room for 50. The text cannot all fit, so the checks below look at the record numbers alone.
  ASSERT_EQ(ChooseWithoutMenu(4), 0);
  std::vector<int> records;
  for (const Entry& e : InMemory()) records.push_back(RecordOf(e));
  std::sort(records.begin(), records.end());
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(records, expected) << "every record number kept in its place";
}

}  // namespace
}  // namespace vevuz1
