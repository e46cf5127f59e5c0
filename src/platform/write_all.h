#pragma once
// Writing a whole buffer to a descriptor that blocks: every short write is followed by
// the rest, an interrupted one is made again.

#include <cstddef>
#include <string_view>

namespace vevuz1 {

// 0 once every byte is written, else the errno of the write that failed; a write that
// takes nothing counts as a full disk (ENOSPC). `written` receives the bytes written.
int WriteAll(int fd, std::string_view bytes, std::size_t& written);
int WriteAll(int fd, std::string_view bytes);

}  // namespace vevuz1
