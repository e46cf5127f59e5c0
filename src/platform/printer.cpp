#include "platform/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "data/run_time_error.h"
#include "platform/cups_printer.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace vevuz1 {

namespace {

constexpr int kDeviceFault = 25;
constexpr int kBadFileNumber = 52;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;

constexpr std::size_t kBufferBytes = 4096;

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

// Keeps SIGPIPE from ending the program while it writes to a pipe whose reader has gone:
// the write fails with EPIPE instead, and the signal it raised is taken back before the
// mask is restored. Blocking rather than ignoring leaves the disposition to the rest of
// the program alone.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet_, &oldMask_);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
  ~SigpipeBlocked() {
    if (sawEpipe_ && !wasPending_) {
      const timespec now{0, 0};
      while (sigtimedwait(&pipeSet_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
  }
  void SawEpipe() { sawEpipe_ = true; }

 private:
  sigset_t pipeSet_;
  sigset_t oldMask_;
  bool wasPending_ = false;
  bool sawEpipe_ = false;
};

// Writes all of data; returns 0 or the errno of the failing write.
int WriteAll(int fd, std::string_view data) {
  SigpipeBlocked blocked;
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      if (err == EPIPE) blocked.SawEpipe();
      return err;
    }
    if (put == 0) return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

int WriteErrorNumber(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EPIPE:
      return kDeviceFault;
    default:
      return kDeviceIoError;
  }
}

// What both kinds of output share: a buffer in front of one descriptor.
class BufferedPort : public PrinterPort {
 public:
  void Write(std::string_view bytes) override {
    if (!fd_) throw RunTimeError(kBadFileNumber);
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) Flush();
  }

  void Flush() override {
    if (!fd_) throw RunTimeError(kBadFileNumber);
    if (buffer_.empty()) return;
    const int err = WriteAll(fd_.get(), buffer_);
    buffer_.clear();
    if (err != 0) {
      failed_ = true;
      throw RunTimeError(WriteErrorNumber(err));
    }
  }

 protected:
  // Delivers the rest of the buffer unless the output already failed; closes the
  // descriptor in any case.
  void FinishOutput() {
    if (!fd_) return;
    try {
      if (!failed_) Flush();
    } catch (...) {
      fd_.Reset();
      throw;
    }
    const int fd = fd_.Release();
    if (::close(fd) != 0 && errno != EINTR && !failed_) {
      failed_ = true;
      throw RunTimeError(kDeviceIoError);
    }
  }

  UniqueFd fd_;
  std::string buffer_;
  bool failed_ = false;
};

class FilePrinter final : public BufferedPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

  bool Ready() override {
    if (path_.empty()) return false;
    // Without O_CREAT, so that asking does not leave an empty file behind.
    UniqueFd probe(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (probe) return true;
    if (errno != ENOENT) return false;
    const std::size_t slash = path_.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
  }

  int Open() override {
    if (fd_) return kFileAlreadyOpen;
    if (path_.empty()) return kBadFileName;
    // Non-blocking only while opening: a device or FIFO without a reader must not hang
    // the program.
    UniqueFd fd(::open(path_.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
    if (!fd) return OpenErrorNumber(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return OpenErrorNumber(errno);
    if (S_ISDIR(st.st_mode)) return kPathFileAccessError;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      return OpenErrorNumber(errno);
    }
    fd_ = std::move(fd);
    buffer_.clear();
    failed_ = false;
    return 0;
  }

  void Close() override { FinishOutput(); }

 private:
  std::string path_;
};

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The command as posix_spawnp would find it: a name with a '/' as it stands, any other
// along PATH (the system's default path when PATH is not set).
bool CommandFound(const std::string& command) {
  if (command.find('/') != std::string::npos) return IsExecutableFile(command);
  const char* env = std::getenv("PATH");
  const std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string folder(path.substr(start, end - start));
    if (folder.empty()) folder = ".";
    if (IsExecutableFile(folder + "/" + command)) return true;
    start = end + 1;
  }
  return false;
}

class SpawnActions {
 public:
  SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

class SpawnAttr {
 public:
  SpawnAttr() { ok_ = posix_spawnattr_init(&attr_) == 0; }
  SpawnAttr(const SpawnAttr&) = delete;
  SpawnAttr& operator=(const SpawnAttr&) = delete;
  ~SpawnAttr() {
    if (ok_) posix_spawnattr_destroy(&attr_);
  }
  bool ok() const { return ok_; }
  posix_spawnattr_t* get() { return &attr_; }

 private:
  posix_spawnattr_t attr_;
  bool ok_ = false;
};

class PipePrinter final : public BufferedPort {
 public:
  explicit PipePrinter(std::string_view commandLine) : words_(SplitWords(commandLine)) {}
  ~PipePrinter() override {
    fd_.Reset();  // the command sees the end of its input and can finish
    Reap();
  }

  bool Ready() override { return !words_.empty() && CommandFound(words_[0]); }

  int Open() override {
    if (fd_ || pid_ > 0) return kFileAlreadyOpen;
    if (!Ready()) return kDeviceUnavailable;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return OpenErrorNumber(errno);
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);

    SpawnActions actions;
    SpawnAttr attr;
    if (!actions.ok() || !attr.ok()) return kDeviceUnavailable;
    posix_spawn_file_actions_adddup2(actions.get(), readEnd.get(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    // The command starts with the signals as a freshly started program has them, whatever
    // this program blocks or ignores.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigmask(attr.get(), &none);
    posix_spawnattr_setsigdefault(attr.get(), &defaults);
    posix_spawnattr_setflags(attr.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(words_.size() + 1);
    for (std::string& word : words_) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions.get(), attr.get(), argv.data(), environ) != 0) {
      return kDeviceUnavailable;
    }
    pid_ = pid;
    fd_ = std::move(writeEnd);
    buffer_.clear();
    failed_ = false;
    return 0;
  }

  void Close() override {
    try {
      FinishOutput();
    } catch (...) {
      Reap();
      throw;
    }
    const int status = Reap();
    if (!failed_ && status != 0) throw RunTimeError(kDeviceFault);
  }

 private:
  // Waits for the command; its exit status, or -1 when it ended by a signal.
  int Reap() {
    if (pid_ <= 0) return 0;
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    if (got < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
  }

  std::vector<std::string> words_;
  pid_t pid_ = 0;
};

// Stands for a printer that cannot be reached at all.
class UnavailablePrinter final : public PrinterPort {
 public:
  bool Ready() override { return false; }
  int Open() override { return kDeviceUnavailable; }
  void Write(std::string_view) override { throw RunTimeError(kBadFileNumber); }
  void Flush() override { throw RunTimeError(kBadFileNumber); }
  void Close() override {}
};

}  // namespace

std::unique_ptr<PrinterPort> MakeCupsPrinter(const std::string& queue, bool textJob) {
  return std::make_unique<CupsPrinter>(queue, textJob);
}

std::unique_ptr<PrinterPort> MakePrinter(const std::string& device) {
  const std::string_view text = device;
  if (text.starts_with('|')) return std::make_unique<PipePrinter>(text.substr(1));
  for (const auto& [prefix, textJob] :
       {std::pair<std::string_view, bool>{"cups:", false}, {"cups-text:", true}}) {
    if (text.starts_with(prefix)) {
      if (auto printer = MakeCupsPrinter(std::string(text.substr(prefix.size())), textJob)) {
        return printer;
      }
      return std::make_unique<UnavailablePrinter>();
    }
  }
  if (device.empty()) return std::make_unique<UnavailablePrinter>();
  return std::make_unique<FilePrinter>(device);
}

bool PrinterReady(PrinterPort* printer, int port) {
  return port == 1 && printer != nullptr && printer->Ready();
}

}  // namespace vevuz1
