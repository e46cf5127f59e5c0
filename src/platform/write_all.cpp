/*
 * Repeats the write from the first unwritten byte until the buffer is used up or a call fails.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace vevuz1 {

int WriteAll(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this return, a write that keeps taking nothing would loop here forever.
    if (put == 0) return ENOSPC;
    written += static_cast<std::size_t>(put);
  }
  return 0;
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  return WriteAll(fd, bytes, written);
}

}  // namespace vevuz1
