/*
 * Takes the hand-over mark out of the environment, and deletes a handed-over file only after
 * checking its type, owner and mode.
 */
#include "shell/hand_over.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace vevuz1 {

bool TakeHandOverMark() {
  const char* mark = std::getenv(kHandOverVariable);
  const bool handedOver = mark != nullptr && std::string_view(mark) == "1";
  ::unsetenv(kHandOverVariable);
  return handedOver;
}

void RemoveHandOverFile(const std::string& path) {
  struct stat st {};
  // lstat looks at a symbolic link itself, so a link fails the regular-file test and stays.
  if (::lstat(path.c_str(), &st) != 0) return;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0600) return;
  ::unlink(path.c_str());
}

}  // namespace vevuz1
