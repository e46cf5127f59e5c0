#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/read_whole_file.h"

namespace vevuz1 {

FileFault TryLockFile(const std::string& path, UniqueFd& held) {
  // Non-blocking, so that a FIFO left in the lock file's place cannot hold the open until
  // a writer comes; flock on a regular file is not changed by it.
  UniqueFd fd(::open(path.c_str(),
                     O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
  if (!fd) return {"make", errno};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {"make", errno};
  if (!S_ISREG(st.st_mode)) return {"make", kNotRegularFile};
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return {"lock", errno};
  }
  held = std::move(fd);
  return {};
}

}  // namespace vevuz1
