/*
 * Puts bytes on the disk in steps, each reporting a fault that names the step and its errno; an
 * empty fault means success. ReplaceFile reads the old file's status, has WriteNewFile fill and
 * flush a temporary, renames it and calls SyncFolder, as a file's fsync need not cover its name in
 * the folder. LinkOrCopyFile copies through WriteNewFile where a link can't be made, and leaves
 * flushing the folder to its caller.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/read_whole_file.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace vevuz1 {

FileFault WriteNewFile(const std::string& path, std::string_view bytes, const struct stat* like,
                       mode_t mode) {
  // With `like` the file starts at 0600, so that other users can't open it before fchmod, which
  // the umask doesn't touch, sets the real mode.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     like ? 0600 : mode));
  if (!fd) return {"create", errno};
  if (like) {
    if (::fchmod(fd.get(), like->st_mode & 07777) != 0) return {"set the mode of", errno};
    // Only root may give a file away; anyone else's files are theirs already.
    if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
      if (::fchown(fd.get(), like->st_uid, like->st_gid) == 0) {
        // chown clears the set-id bits; give them back.
        ::fchmod(fd.get(), like->st_mode & 07777);
      }
    }
  }
  if (const int error = WriteAll(fd.get(), bytes); error != 0) return {"write", error};
  if (::fsync(fd.get()) != 0) return {"flush", errno};
  if (::close(fd.Release()) != 0) return {"write", errno};
  return {};
}

FileFault LinkOrCopyFile(const std::string& from, const std::string& to, const struct stat& like) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    UniqueFd fd(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd || ::fsync(fd.get()) != 0) return {"flush", errno};
    return {};
  }
  // Another file system, no links or too many links lead to the copy; other errors end here.
  if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
    return {"link", errno};
  }
  std::string bytes;
  if (const int error = ReadWholeFile(from, bytes); error != 0) {
    return {"read", error == kNotRegularFile ? EINVAL : error};
  }
  return WriteNewFile(to, bytes, &like);
}

FileFault SyncFolder(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) return {"flush the folder", errno};
  return {};
}

FileFault ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
  std::optional<struct stat> old;
  if (struct stat st{}; ::stat(path.c_str(), &st) == 0) old = st;
  const std::string temporary = path + ".tmp";
  // A leftover temporary would make WriteNewFile's O_EXCL fail.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return {"remove", errno};
  FileFault fault = WriteNewFile(temporary, bytes, old ? &*old : nullptr, mode);
  if (!fault && ::rename(temporary.c_str(), path.c_str()) != 0) fault = {"rename", errno};
  if (fault) {
    ::unlink(temporary.c_str());
    return fault;
  }
  const std::size_t slash = path.rfind('/');
  // The slash stays, so "/a" gives "/" and "data/a" gives "data/". A fault here comes after the
  // rename, with the new file already in place.
  return SyncFolder(slash == std::string::npos ? "." : path.substr(0, slash + 1));
}

}  // namespace vevuz1
