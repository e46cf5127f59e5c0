#include "league/replace_league_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/unique_fd.h"

namespace vevuz1 {
namespace {

constexpr const char* kUnchanged = "; the league is unchanged";

struct Target {
  std::string name;
  std::string path;
  std::optional<struct stat> old;  // the file there now
};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error,
                       const char* state = kUnchanged) {
  throw LeagueWriteError("cannot " + what + " '" + path + "': " + std::strerror(error) + state);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write", path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A new file, written whole and on the disk before this returns.
void WriteNewFile(const std::string& path, std::string_view bytes,
                  const std::optional<struct stat>& like) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     like ? 0600 : 0644));
  if (!fd) Fail("create", path, errno);
  if (like) {
    if (::fchmod(fd.get(), like->st_mode & 07777) != 0) Fail("set the mode of", path, errno);
    // Only root may give a file away; anyone else's files are theirs already.
    if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
      if (::fchown(fd.get(), like->st_uid, like->st_gid) == 0) {
        // chown clears the set-id bits; give them back.
        ::fchmod(fd.get(), like->st_mode & 07777);
      }
    }
  }
  WriteAll(fd.get(), bytes, path);
  if (::fsync(fd.get()) != 0) Fail("flush", path, errno);
  if (::close(fd.Release()) != 0) Fail("write", path, errno);
}

std::string ReadWhole(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) Fail("read", path, errno);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read", path, errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// The old file itself is the backup: a second name for it, which the rename that replaces
// the file leaves alone. Where the file system has no such names, a copy.
void Keep(const Target& t, const std::string& backup) {
  if (::link(t.path.c_str(), backup.c_str()) != 0) {
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
      Fail("keep a copy of", t.path, errno);
    }
    WriteNewFile(backup, ReadWhole(t.path), t.old);
    return;
  }
  // What the file holds has to be on the disk as well as its new name.
  UniqueFd fd(::open(t.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd || ::fsync(fd.get()) != 0) Fail("flush", t.path, errno);
}

void SyncFolder(const std::string& path, const char* state = kUnchanged) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) Fail("flush the folder", path, errno, state);
}

std::string Stamp(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Removes what it made unless Keep() is called: the backup folder and the temporary files.
class Undo {
 public:
  Undo() = default;
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;
  ~Undo() {
    if (kept_) return;
    for (const std::string& path : temporaries_) ::unlink(path.c_str());
    if (!backupDir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(backupDir_, ignored);
    }
    if (!backupRoot_.empty()) ::rmdir(backupRoot_.c_str());
  }
  void Temporary(std::string path) { temporaries_.push_back(std::move(path)); }
  void BackupRoot(std::string dir) { backupRoot_ = std::move(dir); }
  void Backup(std::string dir) { backupDir_ = std::move(dir); }
  // Once a file is replaced, its backup is the only old copy.
  void KeepBackup() {
    backupDir_.clear();
    backupRoot_.clear();
  }
  void Keep() { kept_ = true; }

 private:
  std::vector<std::string> temporaries_;
  std::string backupRoot_;  // made for this backup, so removed with it
  std::string backupDir_;
  bool kept_ = false;
};

std::string MakeBackupFolder(const std::string& dataDir, std::time_t now, Undo& undo) {
  const std::string root = dataDir + "backup";
  if (::mkdir(root.c_str(), 0755) == 0) {
    undo.BackupRoot(root);
  } else if (errno != EEXIST) {
    Fail("create", root, errno);
  }
  const std::string stamp = Stamp(now);
  for (int n = 1;; ++n) {
    const std::string dir = root + "/" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
    if (::mkdir(dir.c_str(), 0755) == 0) {
      undo.Backup(dir);
      return dir + "/";
    }
    if (errno != EEXIST || n == 1000) Fail("create", dir, errno);
  }
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  return name + ".tmp";
}

void RemoveTemporaries(const std::string& dataDir, const std::vector<std::string>& names) {
  for (const std::string& name : names) ::unlink((dataDir + TemporaryName(name)).c_str());
}

std::string ReplaceLeagueFiles(const std::string& dataDir, const std::vector<FileImage>& files,
                               bool backup, std::time_t now) {
  std::vector<Target> targets;
  for (const FileImage& file : files) {
    Target t{file.name, dataDir + file.name, std::nullopt};
    struct stat st {};
    if (::lstat(t.path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        throw LeagueWriteError("'" + t.path + "' is not a regular file" + kUnchanged);
      }
      t.old = st;
    } else if (errno != ENOENT) {
      Fail("look at", t.path, errno);
    }
    targets.push_back(std::move(t));
  }

  Undo undo;
  std::string backupDir;
  if (backup) {
    bool any = false;
    for (const Target& t : targets) any = any || t.old.has_value();
    if (any) {
      backupDir = MakeBackupFolder(dataDir, now, undo);
      for (const Target& t : targets) {
        if (t.old) Keep(t, backupDir + t.name);
      }
      SyncFolder(backupDir);
      SyncFolder(dataDir + "backup");
    }
  }

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string temporary = dataDir + TemporaryName(targets[i].name);
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) Fail("remove", temporary, errno);
    undo.Temporary(temporary);
    WriteNewFile(temporary, files[i].bytes, targets[i].old);
  }
  // The new files and the backup are on the disk; from here on the league changes.
  SyncFolder(dataDir);

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string temporary = dataDir + TemporaryName(targets[i].name);
    if (::rename(temporary.c_str(), targets[i].path.c_str()) != 0) {
      const int error = errno;
      std::string state = i == 0 ? std::string(kUnchanged) : "; replaced already:";
      for (std::size_t j = 0; j < i; ++j) state += " " + targets[j].name;
      if (i > 0) undo.KeepBackup();
      if (i > 0 && !backupDir.empty()) state += " (the old files are in " + backupDir + ")";
      Fail("rename '" + temporary + "' to", targets[i].path, error, state.c_str());
    }
  }
  undo.Keep();
  SyncFolder(dataDir, "; the files are replaced, but the folder may not be on the disk yet");
  return backupDir;
}

}  // namespace vevuz1
