#pragma once
// A form template as the form printer works on it: its lines, comments left out, each
// padded or cut to the width of the widest paper.

#include <cstddef>
#include <string>
#include <vector>

namespace vevuz1 {

inline constexpr std::size_t kFormLineWidth = 132;
inline constexpr std::size_t kFormLineLimit = 90;

// A line beginning with "'", "REM" or "rem" is the template writer's note, not print.
bool IsFormComment(const std::string& line);

// Reads the template's lines into `lines`: at most kFormLineLimit of them, every one
// exactly kFormLineWidth bytes; the rest of the file is not read. A line ends at CR LF,
// at a lone CR (as DOS BASIC reads a line) or at a lone LF (as the template was saved by
// an editor on this system). Returns 0, or the DOS code of a file that cannot be read;
// anything but a regular file gives 5, since a device or a pipe may never end.
int ReadFormTemplate(const std::string& path, std::vector<std::string>& lines);

}  // namespace vevuz1
