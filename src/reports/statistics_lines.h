#pragma once
// The lines of the top statistics page: its three heading lines and one entry line per
// player, with the colons of every entry under those of the second heading line.

#include <array>
#include <string>

namespace vevuz1 {

struct FileValues;
struct FileDictionary;

inline constexpr int kStatisticsLineWidth = 132;

// The heading lines for a page of `width` columns printed from column `margin`.
std::array<std::string, 3> StatisticsHeadings(int width, int margin);

// The entry of the player record last read into `player`: league, team, name and every
// batting and pitching figure, blank-padded to 132 columns. A figure too wide for its
// picture is printed whole after the overflow mark, pushing the rest of the line right;
// the line is still cut at 132.
std::string StatisticsEntryLine(const FileValues& player, const FileDictionary& dictionary);

}  // namespace vevuz1
