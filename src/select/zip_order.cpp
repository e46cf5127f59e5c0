#include "select/zip_order.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "output/format_text.h"
#include "output/report_state.h"
#include "platform/far_array.h"
#include "platform/screen_ops.h"
#include "platform/sort_fixed.h"
#include "platform/text_services.h"
#include "ui/abandon.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace vevuz1 {
namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kTextLength = 30;
constexpr std::size_t kHouseWidth = 6;
// The work block of the sort is addressed by 16-bit offsets.
constexpr long kMaxWorkBytes = 65535;
constexpr int kStreetField = 1;
constexpr int kZipField = 3;
constexpr int kProgressRow = 14;
constexpr int kProgressCol = 5;
constexpr int kCountCol = 21;
// Reading a large selection takes a moment; the count is shown now and then, not for
// every record.
constexpr int kProgressEvery = 100;

void PrintAt(ReportState& p, int row, int col, std::string_view text) {
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  screen.cursor.row = row;
  screen.cursor.col = col;
  PrintText(screen, text);
}

}  // namespace

ZipKey MakeZipKey(const std::string& zip, const std::string& address, std::int16_t record) {
  // The address fills its field with blanks: without them off first, a one-word street
  // would be taken for a house number.
  std::string street = address;
  TrimSpaces(street, kTrimTrailing);
  std::string house;
  const std::size_t blank = street.find(' ');
  if (blank != std::string::npos) {
    house = street.substr(0, blank);
    street.erase(0, blank + 1);
  }
  Strip(street);
  // Right-aligned, so that house 9 comes before house 10 on the same street.
  if (house.size() >= kHouseWidth) {
    house.resize(kHouseWidth);
  } else {
    house.insert(0, kHouseWidth - house.size(), ' ');
  }

  std::string text = zip + street + house;
  text.resize(kTextLength, ' ');
  ZipKey key{};
  std::copy(text.begin(), text.end(), key.begin());
  const auto number = static_cast<std::uint16_t>(record);
  key[kTextLength] = static_cast<std::uint8_t>(number & 0xFF);
  key[kTextLength + 1] = static_cast<std::uint8_t>(number >> 8);
  return key;
}

void ZipQuestion(ReportState& p) {
  ClearWorkArea(p.screen(), p.colours());
  if (p.answers) {
    if (!p.answers->zip) return;
    // Told before the index is given up, and in the command line's words.
    if (p.selectedCount > kMaxZipSorted) {
      throw AnswerError{"--zip sorts at most " + std::to_string(kMaxZipSorted) + " records, and " +
                        std::to_string(p.selectedCount) + " are selected: narrow --select"};
    }
  } else {
    PrintAt(p, 12, 5, "Sort by Zip Code? (Y or N): ");
    // A one-character field.
    const std::string answer = AskAnswer(p.io, p.colours(), p.help(), "", "N");
    if (answer != "Y" && answer != "y") return;
  }

  // The sort needs the memory the index takes; the next report loads the index again.
  p.indexImage.Release();
  p.loadedIndexFile = -1;
  int error = 0;
  ZipOrder(p, p.ctx.currentFile, error);
  if (error != 0) throw Abandon{};
}

void ZipOrder(ReportState& p, int file, int& error) {
  error = 0;
  const long count = p.selectedCount;
  if (static_cast<long>(kKeyLength) * count > kMaxWorkBytes) {
    MessageBox(p.io, p.colours(), " TOO BIG TO SORT! ");
    error = 1;
    return;
  }
  const long n = std::clamp(count, 0L, static_cast<long>(p.selectedRecords.size()) - 1);
  if (n == 0) return;

  FarArray work(static_cast<std::size_t>(n) * kKeyLength);
  PrintAt(p, kProgressRow, kProgressCol, "Reading Record: ");
  const FileValues& values = p.files.values(file);
  const auto promptAttr = p.ctx.promptAttr;
  for (long i = 1; i <= n; ++i) {
    const std::int16_t record = p.selectedRecords[static_cast<std::size_t>(i)];
    p.ctx.currentRecord = record;
    p.files.ReadRecord(p.currentChannel, file, record);
    PutText(p.screen(), SignedText(i), kProgressRow, kCountCol, promptAttr);
    if (i % kProgressEvery == 1) p.io.Present();
    const ZipKey key = MakeZipKey(std::string(FieldText(values, kZipField)),
                                  std::string(FieldText(values, kStreetField)), record);
    PutFarElement(work, i, std::span<const std::uint8_t>(key));
  }

  PrintAt(p, kProgressRow, kProgressCol, "Sorting Records .......");
  p.io.Present();
  // The record number is part of the compared bytes: equal addresses keep a fixed order.
  SortFixed(work, static_cast<long>(kKeyLength), 1, static_cast<long>(kKeyLength), n);

  ZipKey key{};
  for (long i = 1; i <= n; ++i) {
    GetFarElement(work, i, std::span<std::uint8_t>(key));
    const auto number = static_cast<std::uint16_t>(key[kTextLength] | (key[kTextLength + 1] << 8));
    p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(number);
  }
}

}  // namespace vevuz1
