#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/run_time_error.h"
#include "platform/write_all.h"

namespace vevuz1 {

namespace {

// Reads until n bytes are there or the file ends; a pipe or a device may hand over less
// per call than a disk file. Returns 0 or the errno of the failing call.
int ReadFully(int fd, std::uint8_t* to, std::size_t n, std::size_t& done) {
  done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, to + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return 0;
}

void CheckFarRange(const FarArray& array, std::size_t offset, long bytes) {
  if (bytes < 0 || offset > array.size() ||
      static_cast<unsigned long>(bytes) > array.size() - offset) {
    throw RunTimeError(kSubscriptOutOfRange);
  }
}

// DOS tells a missing file (2) from a missing folder on its path (3); POSIX says ENOENT
// for both.
int MissingFileError(const std::string& name, bool creating) {
  if (creating) return kDosPathNotFound;
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos || slash == 0) return kDosFileNotFound;
  struct stat st {};
  const std::string folder = name.substr(0, slash);
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kDosPathNotFound;
  return kDosFileNotFound;
}

int OpenError(const std::string& name, int err, bool creating = false) {
  return err == ENOENT ? MissingFileError(name, creating) : DosErrorFromErrno(err);
}

}  // namespace

int DosErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return 0;
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kDosAccessDenied;
    case EBADF:
      return kDosInvalidHandle;
    case EINVAL:
      return kDosInvalidFunction;
    case ENXIO:
    case ENODEV:
      return kDosInvalidDrive;
    case EXDEV:
      return kDosNotSameDevice;
    case EBUSY:
    case ETXTBSY:
      return kDosSharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDosShortTransfer;
    case EEXIST:
      return kDosFileExists;
    default:
      return kDosGeneralFailure;
  }
}

int FileOpen(const std::string& name, int access, int sharing, FileHandle& out) {
  int mode = 0;
  switch (access) {
    case 0:
      mode = O_RDONLY;
      break;
    case 1:
      mode = O_WRONLY;
      break;
    case 2:
      mode = O_RDWR;
      break;
    default:
      return kDosInvalidAccess;
  }
  if (name.empty()) return kDosFileNotFound;
  // Non-blocking only for the open itself, so that a FIFO or a device in the file's place
  // cannot hang the program here.
  UniqueFd fd(::open(name.c_str(), mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return OpenError(name, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return DosErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return DosErrorFromErrno(errno);
  }
  out = FileHandle(std::move(fd), name);
  return 0;
}

int FileClose(FileHandle& handle) {
  if (!handle.valid()) return kDosInvalidHandle;
  UniqueFd fd = handle.TakeFd();
  // Linux frees the descriptor even when close() reports an error, so it must not be
  // closed a second time.
  if (::close(fd.Release()) != 0 && errno != EINTR) return DosErrorFromErrno(errno);
  return 0;
}

int FileRead(FileHandle& handle, std::span<std::uint8_t> buffer, long& count) {
  count = 0;
  if (!handle.valid()) return kDosInvalidHandle;
  if (const int err = SyncReadAhead(handle); err != 0) return err;
  std::size_t done = 0;
  const int err = ReadFully(handle.fd(), buffer.data(), buffer.size(), done);
  count = static_cast<long>(done);
  return DosErrorFromErrno(err);
}

int FileReadFar(FileHandle& handle, FarArray& array, std::size_t offset, long bytes, long& done) {
  done = 0;
  CheckFarRange(array, offset, bytes);
  if (!handle.valid()) return kDosInvalidHandle;
  if (const int err = SyncReadAhead(handle); err != 0) return err;
  std::size_t got = 0;
  const int err =
      ReadFully(handle.fd(), array.data() + offset, static_cast<std::size_t>(bytes), got);
  done = static_cast<long>(got);
  if (err != 0) return DosErrorFromErrno(err);
  return done < bytes ? kDosShortTransfer : 0;
}

int FileWriteFar(FileHandle& handle, const FarArray& array, std::size_t offset, long bytes,
                 long& done) {
  done = 0;
  CheckFarRange(array, offset, bytes);
  if (!handle.valid()) return kDosInvalidHandle;
  if (const int err = SyncReadAhead(handle); err != 0) return err;
  std::size_t put = 0;
  const int err = WriteAll(handle.fd(),
                           std::string_view(reinterpret_cast<const char*>(array.data() + offset),
                                            static_cast<std::size_t>(bytes)),
                           put);
  done = static_cast<long>(put);
  if (err != 0) return DosErrorFromErrno(err);
  return done < bytes ? kDosShortTransfer : 0;
}

int FileExists(const std::string& name) {
  FileHandle handle;
  if (FileOpen(name, 0, 0, handle) != 0) return 0;
  FileClose(handle);
  return -1;
}

int FileSize(FileHandle& handle, std::int64_t& size) {
  size = 0;
  if (!handle.valid()) return kDosInvalidHandle;
  struct stat st {};
  if (::fstat(handle.fd(), &st) != 0) return DosErrorFromErrno(errno);
  size = static_cast<std::int64_t>(st.st_size);
  return 0;
}

int SyncReadAhead(FileHandle& handle) {
  const std::size_t unread = handle.ahead_.size() - handle.aheadPos_;
  handle.ahead_.clear();
  handle.aheadPos_ = 0;
  if (unread != 0 && handle.valid() &&
      ::lseek(handle.fd(), -static_cast<off_t>(unread), SEEK_CUR) < 0) {
    return DosErrorFromErrno(errno);
  }
  return 0;
}

void FileReadLine(FileHandle& handle, std::span<char> buffer, long& length, int& status) {
  length = 0;
  if (!handle.valid()) {
    status = kDosInvalidHandle;
    return;
  }
  // The line is looked for among the next buffer-length bytes of the file, exactly as if
  // that many had been read; they come from the read-ahead, refilled in large chunks.
  std::vector<char>& ahead = handle.ahead_;
  std::size_t available = ahead.size() - handle.aheadPos_;
  if (available < buffer.size()) {
    ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(handle.aheadPos_));
    handle.aheadPos_ = 0;
    constexpr std::size_t kChunk = 65536;
    const std::size_t keep = ahead.size();
    ahead.resize(keep + std::max(kChunk, buffer.size()));
    std::size_t got = 0;
    const int err = ReadFully(handle.fd(), reinterpret_cast<std::uint8_t*>(ahead.data() + keep),
                              ahead.size() - keep, got);
    ahead.resize(keep + got);
    if (err != 0) {
      SyncReadAhead(handle);
      status = DosErrorFromErrno(err);
      return;
    }
    available = ahead.size();
  }
  const std::size_t take = std::min(available, buffer.size());
  const char* from = ahead.data() + handle.aheadPos_;
  // Each CR is found by memchr, which looks at many bytes at once; the LF must follow it
  // within the same take.
  for (const char* cr = from; take > 1; ++cr) {
    const std::size_t left = static_cast<std::size_t>(from + take - 1 - cr);
    cr = static_cast<const char*>(std::memchr(cr, '\r', left));
    if (cr == nullptr) break;
    if (cr[1] != '\n') continue;
    const auto i = static_cast<std::size_t>(cr - from);
    std::copy(from, from + i, buffer.begin());
    handle.aheadPos_ += i + 2;
    length = static_cast<long>(i);
    status = 0;
    return;
  }
  std::copy(from, from + take, buffer.begin());
  handle.aheadPos_ += take;
  length = static_cast<long>(take);
  status = take < buffer.size() ? -1 : 0;
}

int FileCreate(const std::string& name, FileHandle& out) {
  if (name.empty()) return kDosPathNotFound;
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return kDosFileExists;
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) return DosErrorFromErrno(errno);
  }
  // O_EXCL also refuses a symbolic link planted between the unlink and the open.
  UniqueFd fd(
      ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
  if (!fd) return OpenError(name, errno, true);
  out = FileHandle(std::move(fd), name);
  return 0;
}

int FileCreateNameless(const std::string& folder, FileHandle& out, NamelessWay way) {
  if (folder.empty()) return kDosPathNotFound;
  if (way == NamelessWay::kBest) {
    // O_EXCL: the file can never be given a name afterwards either.
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (fd) {
      out = FileHandle(std::move(fd), folder);
      return 0;
    }
    // A file system without unnamed files says so in one of these ways; anything else is
    // the folder's own fault.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return OpenError(folder + "/", errno, true);
    }
  }
  std::string name = folder;
  if (name.back() != '/') name.push_back('/');
  name += ".vevuz1-XXXXXX";
  // mkostemp makes the name afresh with O_EXCL and mode 0600, so nothing planted there is
  // followed; the name goes again before anything is written.
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return OpenError(folder + "/", errno, true);
  if (::unlink(name.c_str()) != 0) return DosErrorFromErrno(errno);
  out = FileHandle(std::move(fd), folder);
  return 0;
}

int FileRewind(FileHandle& handle) {
  if (!handle.valid()) return kDosInvalidHandle;
  handle.ahead_.clear();
  handle.aheadPos_ = 0;
  if (::lseek(handle.fd(), 0, SEEK_SET) < 0) return DosErrorFromErrno(errno);
  return 0;
}

int FileWrite(FileHandle& handle, std::string_view data) {
  if (!handle.valid()) return kDosInvalidHandle;
  if (const int err = SyncReadAhead(handle); err != 0) return err;
  return DosErrorFromErrno(WriteAll(handle.fd(), data));
}

int FileDelete(const std::string& name) {
  if (name.empty()) return kDosFileNotFound;
  if (::unlink(name.c_str()) != 0) return OpenError(name, errno);
  return 0;
}

}  // namespace vevuz1
