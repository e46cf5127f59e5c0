#include "league/league_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace vevuz1 {

LeagueLock LeagueLock::Take(const std::string& dataDir) {
  const std::string path = dataDir + kLockFileName;
  // The file stays when the lock goes: removing it would let a third import lock a new file
  // while a second still holds the old one.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!fd) {
    throw std::runtime_error("cannot make the lock file '" + path + "': " + std::strerror(errno));
  }
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      throw LeagueBusy("another import into '" + dataDir + "' is running (it holds '" + path +
                       "'); nothing was changed, try again when it is done");
    }
    throw std::runtime_error("cannot lock '" + path + "': " + std::strerror(errno));
  }
  return LeagueLock(std::move(fd));
}

}  // namespace vevuz1
