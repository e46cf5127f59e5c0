/*
 * Sorts errno values into run-time error numbers, with one switch for opening and one for writing;
 * a value neither expects becomes kDeviceIoError.
 */
#include "platform/printer_errors.h"

#include <cerrno>

#include "platform/run_time_error.h"

namespace vevuz1 {

int OpenErrorNumber(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case EISDIR:
      return kPathFileAccessError;
    case ENXIO:
    case ENODEV:
    case EAGAIN:
    case EBUSY:
      return kDeviceUnavailable;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENAMETOOLONG:
    case ELOOP:
      return kBadFileName;
    default:
      return kDeviceIoError;
  }
}

int WriteErrorNumber(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    // EPIPE is seen here only while SIGPIPE is ignored, blocked or handled; by default the signal
    // ends the process before write returns.
    case EPIPE:
      return kDeviceFault;
    default:
      return kDeviceIoError;
  }
}

}  // namespace vevuz1
