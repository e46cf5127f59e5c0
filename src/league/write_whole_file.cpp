/*
 * Writes bytes to a path, emptying a file already there, and throws std::runtime_error with the
 * system's reason when a step fails.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "league/league_plan.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace vevuz1 {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  throw std::runtime_error("cannot " + std::string(what) + " " + path + ": " +
                           std::strerror(error));
}

}  // namespace

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) Fail(path, "create", errno);
  if (const int error = WriteAll(fd.get(), bytes); error != 0) Fail(path, "write", error);
  // Release comes first so that fd does not close the descriptor again; the result is checked
  // because some file systems report a failed write only at close.
  if (::close(fd.Release()) != 0) Fail(path, "write", errno);
}

}  // namespace vevuz1
