#include "data/sort_orders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/dictionary.h"
#include "data/league_state.h"
#include "platform/far_array.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "platform/sort_entries.h"
#include "platform/sort_fixed.h"
#include "ui/popup_menu.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr int kMessageRow = 21;
constexpr int kMessageCol = 2;
constexpr int kMenuRow = 7;
constexpr int kMenuCol = 10;
constexpr int kRecordNumberBytes = 2;
// SortFixed works on an index that a 16-bit byte count can measure; anything bigger
// goes through the whole-entry sort (sort_entries.h), whose work area is some 36 bytes
// an entry: 1.1 MB for 32000 players.
constexpr std::int32_t kSortFixedLimit = 65535;
constexpr std::string_view kMenuTitle = "*******  SELECT RECORD SORT  *******";

constexpr int kMaxKeyFields = 6;

struct OrderRow {
  std::string_view name;
  std::string_view heading;
  std::array<int, kMaxKeyFields> fields;
  int nameColumn;
};

// The key fields of a file's orders, in key order.
std::span<const int> FieldsOf(const OrderRow& row, int count) {
  return std::span<const int>(row.fields).first(static_cast<std::size_t>(count));
}

// ADULTS fields: 4 status, 0 name, 10 position, 8 league, 9 team name, 5 phone.
constexpr int kAdultKeyFields = 6;
constexpr OrderRow kAdultOrders[] = {
    {"1. NAME - POSITION - TEAM",
     "S:  LAST, FIRST - ADULTS   :POSITION  :LEAGUE  :TEAM NAME : PHONE  ",
     {4, 0, 10, 8, 9, 5},
     3},
    {"2. TEAM - NAME - POSITION",
     "S:LEAGUE  :TEAM NAME :  LAST, FIRST - ADULTS   :POSITION  : PHONE  ",
     {4, 8, 9, 0, 10, 5},
     23},
    {"3. LEAGUE - POSITION - NAME",
     "S:LEAGUE  :POSITION  :  LAST, FIRST - ADULTS   :TEAM NAME : PHONE  ",
     {4, 8, 10, 0, 9, 5},
     23},
    {"4. POSITION - NAME - TEAM",
     "S:POSITION  :  LAST, FIRST - ADULTS   :LEAGUE  :TEAM NAME : PHONE  ",
     {4, 10, 0, 8, 9, 5},
     14},
};

// PLAYER fields: 18 status, 0 name, 21 league, 22 team name, 6 age.
constexpr int kPlayerKeyFields = 5;
constexpr OrderRow kPlayerOrders[] = {
    {"1. NAME - TEAM - AGE",
     "S:  LAST, FIRST - PLAYER   :LEAGUE  :TEAM NAME :AG",
     {18, 0, 21, 22, 6},
     3},
    {"2. NAME - AGE  - TEAM",
     "S:  LAST, FIRST - PLAYER   :AG:LEAGUE  :TEAM NAME ",
     {18, 0, 6, 21, 22},
     3},
    {"3. TEAM - NAME - AGE ",
     "S:LEAGUE  :TEAM NAME :  LAST, FIRST - PLAYER   :AG",
     {18, 21, 22, 0, 6},
     23},
    {"4. TEAM - AGE  - NAME",
     "S:LEAGUE  :TEAM NAME :AG:  LAST, FIRST - PLAYER   ",
     {18, 21, 22, 6, 0},
     26},
    {"5. AGE  - NAME - TEAM",
     "S:AG:  LAST, FIRST - PLAYER   :LEAGUE  :TEAM NAME ",
     {18, 6, 0, 21, 22},
     6},
    {"6. LEAGUE - AGE  - NAME",
     "S:LEAGUE  :AG:  LAST, FIRST - PLAYER   :TEAM NAME ",
     {18, 21, 6, 0, 22},
     15},
};

bool IsFile(int file) {
  return file >= 0 && file < kFileCount;
}

const FileDictionary& DictionaryOf(const LeagueState& p, int file) {
  return p.ctx.dictionary.files[static_cast<std::size_t>(file)];
}

// The entries of `file` that may be walked: none when its index is not the one in
// memory, and never more than the image holds, whatever count a damaged master record
// brought in.
long EntriesHeld(const LeagueState& p, int file, long count) {
  if (!IsFile(file) || p.loadedIndexFile != file || p.indexImage.empty()) return 0;
  const long entryLength = DictionaryOf(p, file).entryLength;
  if (entryLength < 1) return 0;
  const auto fits = static_cast<long>(p.indexImage.size() / static_cast<std::size_t>(entryLength));
  return std::clamp(count, 0L, fits);
}

// Where each byte of a re-keyed entry's key text comes from: an offset into the entry
// as it is now, or one of these.
constexpr int kFromSeparator = -1;
constexpr int kFromBlank = -2;
using KeyMap = std::vector<int>;

// The split and join of every entry depend only on the two orders and the field widths,
// so they are worked out once for the whole index.
KeyMap MakeKeyMap(const LeagueState& p, int file, int from, int to) {
  if (!IsFile(file)) throw RunTimeError(kSubscriptOutOfRange);
  const int orders = static_cast<int>(p.sortOrders.size());
  if (from < 1 || from > orders || to < 1 || to > orders) {
    throw RunTimeError(kSubscriptOutOfRange);
  }
  const FileDictionary& dictionary = DictionaryOf(p, file);
  const auto widthOf = [&](int field) {
    if (field < 0 || static_cast<std::size_t>(field) >= dictionary.fields.size()) {
      throw RunTimeError(kSubscriptOutOfRange);
    }
    return dictionary.fields[static_cast<std::size_t>(field)].width;
  };

  struct Part {
    int field;
    int start;
    int width;
  };
  const int entryLength = std::max(dictionary.entryLength, 0);
  std::vector<Part> parts;
  int position = 0;
  for (const int field : p.sortOrders[static_cast<std::size_t>(from - 1)].keyFields) {
    const int width = widthOf(field);
    // A dictionary whose widths overrun the entry gets what lies inside it, as a
    // substring of the entry would give.
    const int start = std::min(position, entryLength);
    parts.push_back({field, start, std::clamp(width, 0, entryLength - start)});
    position += width + 1;
  }

  KeyMap map;
  for (const int field : p.sortOrders[static_cast<std::size_t>(to - 1)].keyFields) {
    widthOf(field);  // a field the dictionary lacks is an error in either order
    const auto part =
        std::find_if(parts.begin(), parts.end(), [&](const Part& x) { return x.field == field; });
    if (part == parts.end()) continue;
    for (int i = 0; i < part->width; ++i) map.push_back(part->start + i);
    map.push_back(kFromSeparator);
  }
  // Cutting to the key text drops the last separator; a key text that came out short
  // is filled with blanks so that the record number keeps its place.
  map.resize(static_cast<std::size_t>(std::max(entryLength - kRecordNumberBytes, 0)), kFromBlank);
  return map;
}

// A stretch of the new key text: bytes copied from one place of the old entry, or one
// byte (a separator, a blank) over and over.
struct KeyRun {
  std::size_t to = 0;
  std::size_t length = 0;
  int from = 0;  // the first byte's place in the old entry, or kFromSeparator / kFromBlank
};

std::vector<KeyRun> RunsOf(const KeyMap& map) {
  std::vector<KeyRun> runs;
  for (std::size_t i = 0; i < map.size(); ++i) {
    const int from = map[i];
    if (!runs.empty()) {
      KeyRun& last = runs.back();
      const bool copyGoesOn =
          from >= 0 && last.from >= 0 && from == last.from + static_cast<int>(last.length);
      if (copyGoesOn || (from < 0 && from == last.from)) {
        ++last.length;
        continue;
      }
    }
    runs.push_back({i, 1, from});
  }
  return runs;
}

// Each entry's new key text is put together from stretches of the entry as it is and
// written back over it; the record number bytes stay where they are. The stretches are
// moved sixteen bytes at a time into a buffer with room to spare, so that each is one or
// two fixed moves rather than a call; EntriesHeld keeps every entry inside the image.
void ApplyKeyMap(LeagueState& p, int file, long count, const KeyMap& map) {
  count = EntriesHeld(p, file, count);
  if (count == 0 || map.empty()) return;
  const auto entryLength = static_cast<std::size_t>(DictionaryOf(p, file).entryLength);
  constexpr std::size_t kStep = 16;
  const std::vector<KeyRun> runs = RunsOf(map);
  std::vector<std::uint8_t> entry(entryLength + kStep);
  std::vector<std::uint8_t> rekeyed(map.size() + kStep);
  std::uint8_t* const image = p.indexImage.data();
  for (long n = 1; n <= count; ++n) {
    std::uint8_t* slot = image + static_cast<std::size_t>(n - 1) * entryLength;
    std::memcpy(entry.data(), slot, entryLength);
    for (const KeyRun& run : runs) {
      std::uint8_t* to = rekeyed.data() + run.to;
      if (run.from >= 0) {
        const std::uint8_t* from = entry.data() + run.from;
        for (std::size_t done = 0; done < run.length; done += kStep)
          std::memcpy(to + done, from + done, kStep);
      } else {
        const std::uint8_t fill = run.from == kFromSeparator ? ':' : ' ';
        for (std::size_t done = 0; done < run.length; done += kStep)
          std::memset(to + done, fill, kStep);
      }
    }
    std::memcpy(slot, rekeyed.data(), map.size());
  }
}

// The tagging list's letter search looks for the name where the new order put it.
void NoteOrder(LeagueState& p, int order) {
  p.indexOrder = order;
  p.nameColumn = OrderNameColumn(p, order);
}

void ShowStatus(LeagueState& p, std::string_view text) {
  PutText(p.screen(), text, kMessageRow, kMessageCol, p.ctx.highlightAttr);
  // Re-keying and sorting a big index take a moment: the operator should see why.
  p.io.Present();
}

void BlankStatus(LeagueState& p, int width) {
  PutText(p.screen(), std::string(static_cast<std::size_t>(width), ' '), kMessageRow, kMessageCol,
          p.ctx.normalAttr);
}

}  // namespace

std::vector<SortOrder> SortOrdersOf(int file) {
  std::span<const OrderRow> rows;
  int keyFieldCount = 0;
  if (file == kAdults) {
    rows = kAdultOrders;
    keyFieldCount = kAdultKeyFields;
  } else if (file == kPlayer) {
    rows = kPlayerOrders;
    keyFieldCount = kPlayerKeyFields;
  }
  std::vector<SortOrder> orders;
  for (const OrderRow& row : rows) {
    const std::span<const int> fields = FieldsOf(row, keyFieldCount);
    orders.push_back({std::string(row.name), std::string(row.heading),
                      std::vector<int>(fields.begin(), fields.end()), row.nameColumn});
  }
  return orders;
}

void SetupSortOrders(LeagueState& p, int file) {
  p.sortOrders = SortOrdersOf(file);
}

void ChooseSortOrder(LeagueState& p, int file, int& aborted) {
  aborted = 1;
  if (file != kAdults && file != kPlayer) return;
  SetupSortOrders(p, file);
  const int orders = static_cast<int>(p.sortOrders.size());

  if (p.chosenOrder <= 0) {
    std::vector<std::string> items = {std::string(kMenuTitle)};
    for (const SortOrder& order : p.sortOrders) items.push_back(order.menuText);
    ClearWorkArea(p.screen(), p.colours());
    p.chosenOrder = 1;
    PopupMenu(p.io, p.colours(), p.help(), {kMenuRow, kMenuCol}, items, p.chosenOrder, orders);
    if (p.chosenOrder <= 0 || p.chosenOrder > orders) return;
    ClearWorkArea(p.screen(), p.colours());
  }
  // An order the file does not have can only come from a caller: nothing to sort to.
  if (p.chosenOrder > orders) return;

  const bool loaded = p.loadedIndexFile == file && !p.indexImage.empty();
  if (loaded && p.chosenOrder != p.indexOrder) {
    // Worked out before anything is shown or changed: a bad order leaves the index whole.
    const KeyMap map = MakeKeyMap(p, file, p.indexOrder, p.chosenOrder);
    ShowStatus(p, " Building Index ..");
    ApplyKeyMap(p, file, p.indexCount, map);
    NoteOrder(p, p.chosenOrder);
    ShowStatus(p, " Sorting  Index ...");
    SortIndex(p, file, p.indexCount);
  }
  BlankStatus(p, 19);
  aborted = 0;
}

void SortIndex(LeagueState& p, int file, long count) {
  count = EntriesHeld(p, file, count);
  if (count == 0) return;
  const long entryLength = DictionaryOf(p, file).entryLength;
  if (p.indexBytes < kSortFixedLimit) {
    SortFixed(p.indexImage, entryLength, 1, entryLength, count);
    return;
  }
  ShowStatus(p, " Sorting Index ...");
  // Every entry ends with its record number, so no two of a sound index are alike and the
  // whole-entry order is the one order there is.
  SortEntries(p.indexImage.data(), static_cast<std::size_t>(entryLength),
              static_cast<std::size_t>(count));
  BlankStatus(p, 18);
}

void RekeyIndex(LeagueState& p, int file, long count, int order) {
  const KeyMap map = MakeKeyMap(p, file, p.indexOrder, order);
  ApplyKeyMap(p, file, count, map);
  NoteOrder(p, order);
}

int OrderNameColumn(const LeagueState& p, int order) {
  if (order < 1 || order > static_cast<int>(p.sortOrders.size())) return 0;
  return p.sortOrders[static_cast<std::size_t>(order - 1)].nameColumn;
}

}  // namespace vevuz1
