#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace vevuz1 {

FileFault TryLockFile(const std::string& path, UniqueFd& held) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!fd) return {"make", errno};
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return {"lock", errno};
  }
  held = std::move(fd);
  return {};
}

}  // namespace vevuz1
