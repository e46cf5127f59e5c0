#pragma once
// Reading a whole file into memory: a regular file by its name, or what a descriptor gives
// up to its end (standard input, a pipe).

#include <string>

namespace vevuz1 {

// Not an errno: the name is of something other than a regular file (a folder, a device, a
// FIFO), which is not read, as reading it could wait for ever or never end.
inline constexpr int kNotRegularFile = -1;

// 0 and the file's bytes in `bytes`, or the errno of the call that failed, or
// kNotRegularFile.
int ReadWholeFile(const std::string& path, std::string& bytes);

// 0 once the end is read, or the errno of the read that failed; what was read is appended
// to `bytes`.
int ReadToEnd(int fd, std::string& bytes);

// The words for an error these return: the system's, or "not a regular file".
std::string FileErrorText(int error);

}  // namespace vevuz1
