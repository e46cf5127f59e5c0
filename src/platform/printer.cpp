#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cups_library.h"
#include "platform/cups_printer.h"
#include "platform/pdf_printer.h"
#include "platform/printer_command.h"
#include "platform/printer_errors.h"
#include "platform/printer_log.h"
#include "platform/run_time_error.h"
#include "platform/unique_fd.h"

namespace vevuz1 {

namespace {

constexpr std::size_t kBufferBytes = 4096;
// A regular file never makes the program wait and has no reader to keep pace with: it is
// written in blocks of this size, without the signal mask a pipe needs around each write.
constexpr std::size_t kFileBufferBytes = 65536;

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

// Without a waiter from the program: the descriptors alone, on the system's clock.
class PlainWaiter final : public DeviceWaiter {
 public:
  std::int64_t NowMicros() override {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
  }
  Outcome Wait(std::span<pollfd> fds, int timeoutMs) override {
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    return ready > 0 ? Outcome::kReady : Outcome::kNothing;
  }
};

// What both kinds of output share: a buffer in front of one descriptor, written without
// blocking, so that a device that takes nothing is waited for through the waiter.
class BufferedPort : public PrinterPort {
 public:
  explicit BufferedPort(PrinterOptions options)
      : waiter_(options.waiter ? std::move(options.waiter) : std::make_shared<PlainWaiter>()),
        limitMicros_(std::int64_t{std::max(options.timeoutSeconds, 1)} * 1000000) {}

  void Write(std::string_view bytes) override {
    if (!fd_) throw RunTimeError(kBadFileNumber);
    if (stopped_) return;  // given up: nothing more is delivered
    buffer_.append(bytes);
    if (buffer_.size() >= (regularFile_ ? kFileBufferBytes : kBufferBytes)) Flush();
  }

  void Flush() override {
    if (!fd_) throw RunTimeError(kBadFileNumber);
    if (buffer_.empty() || stopped_) return;
    // Whatever ends the delivery early (a stop, the program's end) ends the output too.
    failed_ = true;
    const int err = Deliver(buffer_);
    buffer_.clear();
    if (err != 0) throw RunTimeError(WriteErrorNumber(err));
    failed_ = false;
  }

 protected:
  // A descriptor to watch beside the output while waiting (the command's errors), and
  // what to do when it is readable.
  virtual int SideFd() const { return -1; }
  virtual void ServiceSide() {}

  // Waits for one of fds (the side descriptor is added) for at most what is left of the
  // time limit since `since`, and at most sliceMs when that is not negative; throws 25
  // when the limit is used up, PrinterStopped on a stop.
  void WaitFor(std::vector<pollfd> fds, std::int64_t since, const char* what, int sliceMs = -1) {
    const std::int64_t left = limitMicros_ - (waiter_->NowMicros() - since);
    if (left <= 0) {
      failed_ = true;
      throw RunTimeError(kDeviceFault, std::string("the printer ") + what + " for " +
                                           std::to_string(limitMicros_ / 1000000) + " seconds");
    }
    if (SideFd() >= 0) fds.push_back({SideFd(), POLLIN, 0});
    int ms = static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, 1 << 30));
    if (sliceMs >= 0) ms = std::min(ms, sliceMs);
    const DeviceWaiter::Outcome outcome = waiter_->Wait(fds, ms);
    if (outcome == DeviceWaiter::Outcome::kStop) {
      failed_ = true;
      stopped_ = true;
      buffer_.clear();
      throw PrinterStopped{};
    }
    ServiceSide();
  }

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

  void StartOutput(UniqueFd fd) {
    fd_ = std::move(fd);
    struct stat st {};
    regularFile_ = ::fstat(fd_.get(), &st) == 0 && S_ISREG(st.st_mode);
    buffer_.clear();
    failed_ = false;
    stopped_ = false;
  }

  DeviceWaiter& waiter() { return *waiter_; }

  UniqueFd fd_;
  std::string buffer_;
  bool failed_ = false;
  bool stopped_ = false;
  bool regularFile_ = false;

 private:
  // Writes all of data; 0 or the errno of the failing write.
  int Deliver(std::string_view data) {
    std::optional<SigpipeBlocked> blocked;
    if (!regularFile_) blocked.emplace();
    std::int64_t progress = waiter_->NowMicros();
    while (!data.empty()) {
      const ssize_t put = ::write(fd_.get(), data.data(), data.size());
      if (put > 0) {
        data.remove_prefix(static_cast<std::size_t>(put));
        progress = waiter_->NowMicros();
        ServiceSide();
        continue;
      }
      if (put < 0 && errno == EINTR) continue;
      if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        WaitFor({{fd_.get(), POLLOUT, 0}}, progress, "took nothing");
        continue;
      }
      if (put == 0) return ENOSPC;
      const int err = errno;
      if (err == EPIPE && blocked) blocked->SawEpipe();
      return err;
    }
    return 0;
  }

  std::shared_ptr<DeviceWaiter> waiter_;
  std::int64_t limitMicros_;
};

}  // namespace

std::string FolderProblem(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT) return "the folder " + folder + " is not there";
    if (errno == ENOTDIR) return folder + " is not a folder";
    return "the folder " + folder + " cannot be used: " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder + " cannot be written: " + std::strerror(errno);
  }
  return {};
}

namespace {

bool IsRefused(const struct stat& st, const std::vector<FileIdentity>& refused) {
  return std::find(refused.begin(), refused.end(), FileIdentity{st.st_dev, st.st_ino}) !=
         refused.end();
}

class FilePrinter final : public BufferedPort {
 public:
  FilePrinter(std::string path, PrinterOptions options)
      : BufferedPort(options), path_(std::move(path)), refused_(std::move(options.refused)) {}

  std::string WhyNotReady() override {
    if (path_.empty()) return "no file is named";
    if (Refused()) return path_ + " is a file the program reads";
    // Without O_CREAT, so that asking does not leave an empty file behind.
    UniqueFd probe(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (probe) return {};
    if (errno != ENOENT && errno != ENOTDIR) {
      return "cannot write " + path_ + ": " + std::strerror(errno);
    }
    const std::size_t slash = path_.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
    return FolderProblem(folder);
  }

  int Open() override {
    if (fd_) return kFileAlreadyOpen;
    if (path_.empty()) return kBadFileName;
    if (Refused()) return kPathFileAccessError;
    // Non-blocking, so that a device or FIFO without a reader cannot hang the program,
    // neither here nor while it is written (a regular file never waits anyway).
    UniqueFd fd(::open(path_.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
    if (!fd) return OpenErrorNumber(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return OpenErrorNumber(errno);
    // Made one of the refused files since it was looked at: nothing is written to it.
    if (S_ISDIR(st.st_mode) || IsRefused(st, refused_)) return kPathFileAccessError;
    StartOutput(std::move(fd));
    return 0;
  }

  void Close() override { FinishOutput(); }

 private:
  // Looked at before anything opens the file for writing.
  bool Refused() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && IsRefused(st, refused_);
  }

  std::string path_;
  std::vector<FileIdentity> refused_;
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

// The command as a shell would find it: a name with a '/' as it stands, any other along
// PATH (the system's default path when PATH is not set). "" when there is none.
std::string FindCommand(const std::string& command) {
  if (command.find('/') != std::string::npos) return IsExecutableFile(command) ? command : "";
  const char* env = std::getenv("PATH");
  const std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string folder(path.substr(start, end - start));
    if (folder.empty()) folder = ".";
    if (IsExecutableFile(folder + "/" + command)) return folder + "/" + command;
    start = end + 1;
  }
  return "";
}

class PipePrinter final : public BufferedPort {
 public:
  PipePrinter(std::string_view commandLine, PrinterOptions options)
      : BufferedPort(std::move(options)), shown_(commandLine), words_(SplitWords(commandLine)) {}
  ~PipePrinter() override {
    fd_.Reset();  // the command sees the end of its input
    command_.End(stopped_ ? "the operator stopped the report" : "the report was given up");
  }

  std::string WhyNotReady() override {
    if (words_.empty()) return "no command is named";
    if (FindCommand(words_[0]).empty()) {
      return "the command " + words_[0] + " is not an executable file" +
             (words_[0].find('/') == std::string::npos ? " on PATH" : "");
    }
    return {};
  }

  int Open() override {
    if (fd_ || command_.started()) return kFileAlreadyOpen;
    if (words_.empty()) return kDeviceUnavailable;
    const std::string path = FindCommand(words_[0]);
    if (path.empty()) return kDeviceUnavailable;
    UniqueFd input;
    if (command_.Start(path, words_, shown_, input) != 0) return kDeviceUnavailable;
    StartOutput(std::move(input));
    return 0;
  }

  void Close() override {
    try {
      FinishOutput();
      if (!failed_) WaitForTheEnd();
    } catch (...) {
      command_.End(stopped_ ? "the operator stopped the report" : "the report failed");
      throw;
    }
    const int status = command_.End("the report was given up");
    if (!failed_ && status != 0) throw RunTimeError(kDeviceFault);
  }

 protected:
  int SideFd() const override { return command_.errorFd(); }
  void ServiceSide() override { command_.ReadErrors(); }

 private:
  // The command has all its input: it ends by itself, within the time limit.
  void WaitForTheEnd() {
    const std::int64_t since = waiter().NowMicros();
    while (!command_.Ended()) {
      if (command_.endFd() >= 0) {
        WaitFor({{command_.endFd(), POLLIN, 0}}, since, "command did not end");
      } else {
        // No way to be told: look again every little while.
        constexpr int kLookAgainMs = 50;
        WaitFor({}, since, "command did not end", kLookAgainMs);
      }
    }
  }

  std::string shown_;
  std::vector<std::string> words_;
  PrinterCommand command_;
};

// The program's standard output, for a report a command line sends on. It is written as
// the caller left it, blocking or not: a reader that is slow to take is the caller's to
// wait for, so no time limit can cut the report short. A standard output that is one of
// the files the program reads is refused as a file printer would refuse it.
class StdoutPrinter final : public BufferedPort {
 public:
  explicit StdoutPrinter(PrinterOptions options)
      : BufferedPort(options), refused_(std::move(options.refused)) {}

  std::string WhyNotReady() override {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags != -1 && (flags & O_ACCMODE) != O_RDONLY) return {};
    return "standard output is not open for writing";
  }

  int Open() override {
    if (fd_) return kFileAlreadyOpen;
    UniqueFd fd(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!fd) return OpenErrorNumber(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return OpenErrorNumber(errno);
    if (IsRefused(st, refused_)) return kPathFileAccessError;
    StartOutput(std::move(fd));
    return 0;
  }

  void Close() override { FinishOutput(); }

 private:
  std::vector<FileIdentity> refused_;
};

// Stands for a printer that cannot be reached at all.
class UnavailablePrinter final : public PrinterPort {
 public:
  explicit UnavailablePrinter(std::string why) : why_(std::move(why)) {}
  std::string WhyNotReady() override { return why_; }
  int Open() override { return kDeviceUnavailable; }
  void Write(std::string_view) override { throw RunTimeError(kBadFileNumber); }
  void Flush() override { throw RunTimeError(kBadFileNumber); }
  void Close() override {}

 private:
  std::string why_;
};

// Why a CUPS queue cannot be had at all; "" when the library is there.
std::string CupsLibraryProblem() {
  std::string why;
  if (Cups(&why) != nullptr) return {};
  return "the CUPS library could not be loaded (" + why + "): install libcups2";
}

}  // namespace

std::unique_ptr<PrinterPort> MakeCupsPrinter(const std::string& queue, bool textJob) {
  std::string why;
  if (Cups(&why) == nullptr) {
    // The screen says only that the printer is not ready; whoever sets it up finds why here.
    AppendPrinterLog(std::string(textJob ? "cups-text:" : "cups:") + queue,
                     "the CUPS library could not be loaded", why + "\n");
    return nullptr;
  }
  return std::make_unique<CupsPrinter>(queue, textJob);
}

std::unique_ptr<PrinterPort> MakePrinter(const PrinterDevice& device, PrinterOptions options) {
  switch (device.kind) {
    case PrinterDevice::Kind::kPipe:
      return std::make_unique<PipePrinter>(device.target, std::move(options));
    case PrinterDevice::Kind::kCups:
    case PrinterDevice::Kind::kCupsText:
      if (auto printer =
              MakeCupsPrinter(device.target, device.kind == PrinterDevice::Kind::kCupsText)) {
        return printer;
      }
      return std::make_unique<UnavailablePrinter>(CupsLibraryProblem());
    case PrinterDevice::Kind::kPdf:
      return std::make_unique<PdfPrinter>(
          PdfPrinterOptions{.path = device.target,
                            .name = std::move(options.reportName),
                            .setup = options.pdf.setup,
                            .fontFile = std::move(options.pdf.fontFile),
                            .font = std::nullopt,
                            .fontMemo = std::move(options.pdf.fontMemo),
                            .refused = std::move(options.refused),
                            .clock = nullptr});
    case PrinterDevice::Kind::kPath:
      return std::make_unique<FilePrinter>(device.target, std::move(options));
    case PrinterDevice::Kind::kStdout:
      return std::make_unique<StdoutPrinter>(std::move(options));
    case PrinterDevice::Kind::kNone:
      break;
  }
  return std::make_unique<UnavailablePrinter>("no printer device is set");
}

bool PrinterReady(PrinterPort* printer) {
  return printer != nullptr && printer->Ready();
}

}  // namespace vevuz1
