/*
 * Tries once to lock the league's lock file and turns each kind of failure into its own message,
 * with a separate exception type for a league that is merely busy.
 */
#include "league/league_lock.h"

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"
#include "platform/read_whole_file.h"

namespace vevuz1 {

LeagueLock LeagueLock::Take(const std::string& dataDir) {
  // The name is appended as it is, so dataDir must end in '/'.
  const std::string path = dataDir + kLockFileName;
  UniqueFd fd;
  if (const FileFault fault = TryLockFile(path, fd)) {
    if (std::string_view(fault.doing) == "make") {
      throw std::runtime_error("cannot make the lock file '" + path +
                               "': " + FileErrorText(fault.error));
    }
    if (fault.error == EWOULDBLOCK) {
      throw LeagueBusy("another import into '" + dataDir + "' is running (it holds '" + path +
                       "'); nothing was changed, try again when it is done");
    }
    throw std::runtime_error("cannot lock '" + path + "': " + std::strerror(fault.error));
  }
  // The descriptor moves into the result, which keeps the lock held after this call returns.
  return LeagueLock(std::move(fd));
}

}  // namespace vevuz1
