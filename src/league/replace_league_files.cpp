/*
 * Swaps a set of league files in stages: look at each target, keep the old files, write the new
 * bytes under temporary names, then rename. Target carries what the first stage saw, which steers
 * both the backup and the mode of the new file. An Undo object records what is made along the way,
 * so a throw from Fail, Keep or Sync cleans up by itself. The syncs between the stages make each
 * one last on the disk before the next relies on it.
 */
#include "league/replace_league_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/replace_file.h"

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

// A new file, written whole and on the disk before this returns.
void WriteNew(const std::string& path, std::string_view bytes,
              const std::optional<struct stat>& like) {
  if (const FileFault fault = WriteNewFile(path, bytes, like ? &*like : nullptr)) {
    Fail(fault.doing, path, fault.error);
  }
}

// The old file itself is the backup: a second name for it, which the rename that replaces
// the file leaves alone. Where the file system has no such names, a copy.
void Keep(const Target& t, const std::string& backupDir) {
  if (const FileFault fault = LinkOrCopyFile(t.path, backupDir + t.name, *t.old)) {
    throw LeagueWriteError("cannot keep a copy of '" + t.path + "' in '" + backupDir +
                           "': " + std::strerror(fault.error) + kUnchanged);
  }
}

// The state text is passed in for a sync after the renames, when "unchanged" would no longer hold.
void Sync(const std::string& folder, const char* state = kUnchanged) {
  if (const FileFault fault = SyncFolder(folder)) Fail(fault.doing, folder, fault.error, state);
}

// The text is exact to the second only, so two backups within one second get the same stamp.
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
  // The backup folder goes before its root, since rmdir only takes an empty folder. Errors are
  // ignored: a temporary file already renamed is simply not found, and a destructor must not
  // throw.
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
  // The root is noted for removal only if this call made it; one that was there already stays.
  if (::mkdir(root.c_str(), 0755) == 0) {
    undo.BackupRoot(root);
  } else if (errno != EEXIST) {
    Fail("create", root, errno);
  }
  const std::string stamp = Stamp(now);
  // mkdir fails on a name that is taken, so the folder returned is new and Undo may delete it. The
  // names tried are the stamp, then stamp-2, stamp-3 and so on, giving up after stamp-1000.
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

// Paths are made by plain joining, so dataDir must end in a slash.
std::string ReplaceLeagueFiles(const std::string& dataDir, const std::vector<FileImage>& files,
                               bool backup, std::time_t now) {
  std::vector<Target> targets;
  for (const FileImage& file : files) {
    Target t{file.name, dataDir + file.name, std::nullopt};
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is refused here; rename would replace the
    // link itself, not the file it points to.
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
        if (t.old) Keep(t, backupDir);
      }
      // First the names inside the stamped folder, then that folder's own name in backup. The name
      // of backup itself is covered by the sync of dataDir before the renames.
      Sync(backupDir);
      Sync(dataDir + "backup");
    }
  }

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string temporary = dataDir + TemporaryName(targets[i].name);
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) Fail("remove", temporary, errno);
    // Noted before the write, so that a file only partly written is removed too.
    undo.Temporary(temporary);
    WriteNew(temporary, files[i].bytes, targets[i].old);
  }
  // The new files and the backup are on the disk; from here on the league changes.
  Sync(dataDir);

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string temporary = dataDir + TemporaryName(targets[i].name);
    if (::rename(temporary.c_str(), targets[i].path.c_str()) != 0) {
      const int error = errno;
      std::string state = i == 0 ? std::string(kUnchanged) : "; replaced already:";
      for (std::size_t j = 0; j < i; ++j) state += " " + targets[j].name;
      // This must come before Fail throws, or Undo would delete the old files. If the third rename
      // fails, the message names the first two files and the backup folder; if the first fails,
      // everything made here is removed.
      if (i > 0) undo.KeepBackup();
      if (i > 0 && !backupDir.empty()) state += " (the old files are in " + backupDir + ")";
      Fail("rename '" + temporary + "' to", targets[i].path, error, state.c_str());
    }
  }
  // Called before the last sync, so that a failure there does not delete the backup of files
  // already replaced.
  undo.Keep();
  Sync(dataDir, "; the files are replaced, but the folder may not be on the disk yet");
  return backupDir;
}

}  // namespace vevuz1
