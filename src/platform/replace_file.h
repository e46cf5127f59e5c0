#pragma once
// Files written so that they are whole on the disk before anyone sees them under their
// names: a new file written and flushed, a folder's names flushed, and a file replaced by
// a new one written beside it and renamed over it.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/file_fault.h"

namespace vevuz1 {

// A new file at `path` (nothing may be there) holding `bytes`, flushed to the disk. With
// `like` it gets like's mode and, where this process may give a file away, its owner;
// without, `mode` less the umask. A failure may leave the file part-written: the caller
// removes it.
FileFault WriteNewFile(const std::string& path, std::string_view bytes,
                       const struct stat* like = nullptr, mode_t mode = 0644);

// A second name `to` for the file at `from` (a hard link), with the file's bytes flushed to
// the disk; where the file system has no second names, a copy of it made by WriteNewFile
// with `like`.
FileFault LinkOrCopyFile(const std::string& from, const std::string& to, const struct stat& like);

// Flushes the names of a folder (files made, renamed or removed in it) to the disk.
FileFault SyncFolder(const std::string& path);

// The name `path` gets to hold `bytes` so that a reader sees the old file or the new one,
// never a part of either: written beside it as `path`.tmp, flushed, renamed over it, and
// the folder flushed. A file there keeps its mode; a new one gets `mode` less the umask. A
// failure before the rename leaves the old file and nothing else.
FileFault ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode = 0644);

}  // namespace vevuz1
