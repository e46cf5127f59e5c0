#pragma once
// A league folder that has to come out of a test as it went in. Everything under it is
// recorded by kind, size, checksum, modification time and mode, and compared again when
// the guard goes: the checksum catches a rewrite that kept size and time, the time a
// rewrite with the same bytes, and a folder's own time a file made and removed again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/unique_fd.h"

namespace vevuz1::testing {

struct EntryState {
  char kind = '?';  // 'f' file, 'd' folder, 'l' symbolic link, '?' anything else
  std::int64_t size = 0;
  std::uint64_t checksum = 0;  // of a file's bytes, or of the text of a link
  std::int64_t mtimeNs = 0;
  unsigned mode = 0;  // the permission bits
  bool readable = true;

  bool operator==(const EntryState&) const = default;
};

// Each entry by its path relative to the folder; the folder itself is ".".
using FolderState = std::map<std::string, EntryState>;

namespace league_guard_detail {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

inline std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnvOffset) {
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

inline EntryState StateOf(const std::filesystem::path& path) {
  EntryState e;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    e.readable = false;
    return e;
  }
  e.size = st.st_size;
  e.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  e.mode = st.st_mode & 07777;
  if (S_ISDIR(st.st_mode)) {
    e.kind = 'd';
    e.size = 0;  // what a folder's size says depends on the file system, not on us
  } else if (S_ISLNK(st.st_mode)) {
    e.kind = 'l';
    std::error_code error;
    e.checksum = Fnv1a(std::filesystem::read_symlink(path, error).string());
  } else if (S_ISREG(st.st_mode)) {
    e.kind = 'f';
    // A file swapped for a FIFO after the lstat cannot block the read.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd) {
      e.readable = false;
      return e;
    }
    std::uint64_t hash = kFnvOffset;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        e.readable = n == 0;
        break;
      }
      hash = Fnv1a(std::string_view(buffer, static_cast<std::size_t>(n)), hash);
    }
    e.checksum = hash;
  }
  return e;
}

inline std::string Octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%o", mode);
  return text;
}

}  // namespace league_guard_detail

// Everything under folder, links not followed. Empty when folder is not a folder.
inline FolderState RecordFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  FolderState state;
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error))) return state;
  state["."] = league_guard_detail::StateOf(folder);
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    state[it->path().lexically_relative(folder).generic_string()] =
        league_guard_detail::StateOf(it->path());
  }
  if (error) state["."].readable = false;
  return state;
}

// One line for each entry that differs: "created: NAME", "removed: NAME" or
// "changed: NAME (what)", in the order of the names.
inline std::vector<std::string> FolderChanges(const FolderState& before, const FolderState& after) {
  std::vector<std::string> changes;
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      changes.push_back("removed: " + b->first);
      ++b;
      continue;
    }
    if (b == before.end() || a->first < b->first) {
      changes.push_back("created: " + a->first);
      ++a;
      continue;
    }
    const EntryState& was = b->second;
    const EntryState& is = a->second;
    std::vector<std::string> what;
    if (was.kind != is.kind) what.push_back("kind");
    if (was.readable != is.readable) what.push_back(is.readable ? "readable again" : "unreadable");
    if (was.kind == is.kind && (was.size != is.size || was.checksum != is.checksum))
      what.push_back("contents");
    if (was.mtimeNs != is.mtimeNs) what.push_back("modification time");
    if (was.mode != is.mode)
      what.push_back("mode " + league_guard_detail::Octal(was.mode) + " -> " +
                     league_guard_detail::Octal(is.mode));
    if (!what.empty()) {
      std::string line = "changed: " + a->first + " (";
      for (std::size_t i = 0; i < what.size(); ++i) line += (i ? ", " : "") + what[i];
      changes.push_back(line + ")");
    }
    ++a;
    ++b;
  }
  return changes;
}

// Records the folder when made; when it goes, one failure (at the line that made it) lists
// everything that changed since. Make it right after the test has laid out the league,
// around the part that must leave it alone.
class LeagueGuard {
 public:
  explicit LeagueGuard(std::string folder,
                       std::source_location where = std::source_location::current())
      : folder_(std::move(folder)), where_(where), before_(RecordFolder(folder_)) {
    if (before_.empty()) {
      ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
          << "nothing to guard: " << folder_ << " is not a folder";
    }
  }
  LeagueGuard(const LeagueGuard&) = delete;
  LeagueGuard& operator=(const LeagueGuard&) = delete;

  ~LeagueGuard() {
    const std::vector<std::string> changes = Changes();
    if (changes.empty()) return;
    std::string list;
    for (const std::string& change : changes) list += "\n  " + change;
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "the league folder " << folder_ << " changed:" << list;
  }

  std::vector<std::string> Changes() const { return FolderChanges(before_, RecordFolder(folder_)); }

 private:
  std::string folder_;
  std::source_location where_;
  FolderState before_;
};

}  // namespace vevuz1::testing
