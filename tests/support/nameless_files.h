#pragma once
// The files with no name that this process holds open in a folder, as the spool file is
// kept, read through their descriptors: a test sees what the program spooled without a
// name to look it up by.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "output/report_channel.h"

namespace vevuz1::testing {

// The whole of each such file, in descriptor order; the file positions do not move.
inline std::vector<std::string> NamelessFilesIn(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  if (error) return files;
  constexpr std::string_view kGone = " (deleted)";
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (error || !target.ends_with(kGone)) continue;
    if (fs::path(target.substr(0, target.size() - kGone.size())).parent_path() != canonical)
      continue;
    const int fd = std::stoi(entry.path().filename().string());
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
    files.push_back(std::move(bytes));
  }
  return files;
}

// The one spool file open in the folder, or nothing.
inline std::optional<std::string> SpoolIn(const std::string& folder) {
  std::vector<std::string> files = NamelessFilesIn(folder);
  if (files.size() != 1) return std::nullopt;
  return std::move(files.front());
}

// Everything the channel's spool file holds; the channel is closed afterwards.
inline std::string SpooledText(ReportChannel& channel) {
  FileHandle spool = channel.TakeSpool();
  std::string bytes;
  if (!spool.valid()) return bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(spool.fd(), buffer, sizeof buffer, at);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  return bytes;
}

}  // namespace vevuz1::testing
