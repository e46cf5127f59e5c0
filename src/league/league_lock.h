#pragma once
// The advisory lock that keeps two imports out of one league at a time: flock on a lock
// file in the data folder, held as long as the value lives and dropped by the kernel when
// the process ends however it ends.

#include <stdexcept>
#include <string>

#include "platform/unique_fd.h"

namespace vevuz1 {

inline constexpr const char* kLockFileName = "IMPORT.LCK";

// Another import holds the lock; what() says so in one line.
class LeagueBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LeagueLock {
 public:
  // Takes the lock of the league in dataDir without waiting. Throws LeagueBusy when another
  // process holds it, std::runtime_error when the lock file cannot be made or opened (a
  // read-only folder).
  static LeagueLock Take(const std::string& dataDir);

 private:
  explicit LeagueLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

}  // namespace vevuz1
