#pragma once
// A run-time failure carrying the number of the error trap's table, and the file it
// concerns when the message names one; the main loop shows it and goes on.

#include <stdexcept>
#include <string>

namespace vevuz1 {

// The run-time error numbers the program raises, by the names of their texts
// (error_text.h). Every thrower and the catch point use these, never the numbers.
enum ErrorNumber : int {
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDeviceFault = 25,
  kInternalError = 51,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int number, const std::string& detail = "")
      : std::runtime_error(detail.empty() ? "run-time error " + std::to_string(number) : detail),
        number_(number) {}

  // A failure on the file or device at `path`, which the error trap names.
  static RunTimeError OnFile(int number, std::string path, const std::string& detail = "") {
    RunTimeError e(number, detail);
    e.path_ = std::move(path);
    return e;
  }

  int number() const { return number_; }
  // The file or device the failure concerns; empty when it concerns none.
  const std::string& path() const { return path_; }

 private:
  int number_;
  std::string path_;
};

}  // namespace vevuz1
