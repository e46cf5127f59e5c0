#pragma once
// An advisory lock on a lock file (flock), held as long as its descriptor is open and
// dropped by the kernel when the process ends however it ends.

#include <string>

#include "platform/file_fault.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

// Takes the lock of the file at `path`, made when it is not there, without waiting; the
// lock is `held`'s. On failure the fault says "make" (the file cannot be made or opened,
// or is no regular file: kNotRegularFile, ELOOP for a link, EISDIR) or "lock" (error
// EWOULDBLOCK: another process holds it). The file stays when the lock goes: removing it
// would let a third process lock a new file while a second still holds the old one.
FileFault TryLockFile(const std::string& path, UniqueFd& held);

}  // namespace vevuz1
