#pragma once
// What a file operation of the platform reports instead of throwing: the step that failed,
// so that the caller's message can name it, and the system's reason.

namespace vevuz1 {

// The step that failed ("create", "write", "flush" ...) and its errno; no fault when error
// is 0.
struct FileFault {
  const char* doing = "";
  int error = 0;

  explicit operator bool() const { return error != 0; }
};

}  // namespace vevuz1
