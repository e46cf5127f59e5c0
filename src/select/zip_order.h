#pragma once
// Putting the selected players or adults into zip-code order for the report that follows:
// by zip code, then street name, then house number.

#include <array>
#include <cstdint>
#include <string>

namespace vevuz1 {

struct ReportState;

// A selection of more records than this is too big for the sort's 64 KB work block.
inline constexpr int kMaxZipSorted = 2047;

// Sort key of one record: zip code (full width) + street name + house number right-aligned
// in 6, blank-padded or cut to 30 bytes, then the record number, little-endian.
using ZipKey = std::array<std::uint8_t, 32>;
ZipKey MakeZipKey(const std::string& zip, const std::string& address, std::int16_t record);

// "Sort by Zip Code? (Y or N): ". Esc or an empty answer abandons to the main menu; Y
// releases the index image (the next report loads it again) and sorts the selection; any
// other answer leaves the selection in index order. A run from the command line takes
// p.answers->zip instead, and a selection too big to sort is an AnswerError there.
void ZipQuestion(ReportState& p);

// Reorders p.selectedRecords(1..p.selectedCount) of `file` by their zip keys, reading each
// record once on p.currentChannel. error is 1, after a message, when the selection is too
// big to sort; 0 otherwise.
void ZipOrder(ReportState& p, int file, int& error);

}  // namespace vevuz1
