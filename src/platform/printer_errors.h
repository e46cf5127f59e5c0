#pragma once
// The run-time error number (run_time_error.h) that stands for a system error of a
// printer's output, so that every printer words the same failure the same way.

namespace vevuz1 {

// A failure to open or make the output's file or device (open, mkstemp, rename).
int OpenErrorNumber(int err);
// A failure to deliver output (write, fsync, close): 61 for a full disk or the file size
// limit, 25 for a reader that has gone, 57 otherwise.
int WriteErrorNumber(int err);

}  // namespace vevuz1
