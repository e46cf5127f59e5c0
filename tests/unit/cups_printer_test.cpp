// The CUPS printer against a real scheduler of the test's own: cupsd started in a temporary
// folder, listening only on a socket there, with one raw queue whose backend copies every
// job into a file. Nothing of the system's CUPS set-up is read or changed, and no network
// is needed. Without a cupsd that starts, the tests are skipped, with the reason.

#include "platform/cups_printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "platform/unique_fd.h"
#include "support/env_setting.h"
#include "support/temp_dir.h"

extern char** environ;

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Pause(long ms) {
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// The program's own file or search path; "" when it is not there.
std::string FindTool(const std::string& name) {
  const char* env = std::getenv("PATH");
  std::string path = env != nullptr ? env : "";
  path += ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Starts argv with its output appended to log; its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An environment variable set, or removed, for the life of the object, with libcups made
// to read its server afresh both ways.
class EnvSetting {
 public:
  EnvSetting(std::string name, const char* value) : setting_(std::move(name), value) {
    cupsSetServer(nullptr);
  }

 private:
  struct ServerReread {
    ~ServerReread() { cupsSetServer(nullptr); }
  };
  ServerReread reread_;  // goes last, once the variable is put back
  testing::EnvSetting setting_;
};

// A job as the capture backend received it.
struct CapturedJob {
  std::string bytes;
  std::string contentType;
  std::string options;
};

// The backend: device discovery (no arguments) finds nothing; a job goes to a file named by
// its job number in the folder its device URI names, with its content type and options
// beside it. The file gets its name only when the job is complete. Mode 0700, so that
// cupsd runs it as the owner of the test folder.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
dir="${DEVICE_URI#capture:}"
name=$(printf 'job-%06d' "$1")
printf '%s\n%s\n' "$CONTENT_TYPE" "$5" > "$dir/$name.about" || exit 1
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$dir/$name.part" || exit 1
mv "$dir/$name.part" "$dir/$name"
)";

constexpr const char* kSchedulerSettings = R"(
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
)";

class PrivateScheduler {
 public:
  explicit PrivateScheduler(const TempDir& dir) : dir_(dir) {}
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;
  ~PrivateScheduler() { Kill(); }

  // "" when the scheduler runs and answers on its socket, else why it does not. A second
  // start after Kill finds the queues and jobs the first left.
  std::string Start() {
    if (cupsd_.empty()) {
      const std::string reason = Prepare();
      if (!reason.empty()) return reason;
    }
    pid_ = Spawn({cupsd_, "-f", "-c", dir_ / "cupsd.conf", "-s", dir_ / "cups-files.conf"},
                 dir_ / "log/cupsd.out");
    if (pid_ < 0) return "cupsd could not be started";
    for (int tries = 0; tries < 500; ++tries) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "cupsd refused to run: " + Slurp(dir_ / "log/cupsd.out") +
               Slurp(dir_ / "log/error_log");
      }
      if (Answers()) return "";
      Pause(20);
    }
    return "cupsd did not answer on " + socket_;
  }

  // Runs a CUPS administration tool on this scheduler; true when it succeeds.
  bool Admin(const std::string& tool, std::vector<std::string> args) {
    args.insert(args.begin(), {FindTool(tool), "-h", socket_});
    const pid_t pid = Spawn(args, dir_ / "log/admin.out");
    return pid > 0 && Reap(pid) == 0;
  }
  std::string adminLog() const { return Slurp(dir_ / "log/admin.out"); }

  void Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Reap(pid_);
    pid_ = -1;
  }

  const std::string& socket() const { return socket_; }
  std::string jobsFolder() const { return dir_ / "jobs"; }

  // The jobs the backend has completed, in the order they were made; waits until there are
  // `count` of them, or gives up after a while and returns what there is.
  std::vector<CapturedJob> Jobs(std::size_t count) const {
    std::vector<std::string> names;
    for (int tries = 0; tries < 1000; ++tries) {
      names.clear();
      for (const auto& entry : fs::directory_iterator(jobsFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.find('.') == std::string::npos) names.push_back(entry.path().string());
      }
      if (names.size() >= count) break;
      Pause(20);
    }
    std::sort(names.begin(), names.end());
    std::vector<CapturedJob> jobs;
    for (const std::string& name : names) {
      std::istringstream about(Slurp(name + ".about"));
      CapturedJob job{Slurp(name), "", ""};
      std::getline(about, job.contentType);
      std::getline(about, job.options);
      jobs.push_back(std::move(job));
    }
    return jobs;
  }

  // The state of job `id` of the queue; 0 when the scheduler does not know it.
  int JobState(const std::string& queue, int id) const {
    http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                5000, nullptr);
    if (http == nullptr) return -1;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i)
      if (jobs[i].id == id) state = jobs[i].state;
    cupsFreeJobs(std::max(count, 0), jobs);
    httpClose(http);
    return state;
  }

  // A job made as a create-job makes one, with no document yet; its number, or 0.
  int CreateEmptyJob(const std::string& queue, const char* title) const {
    http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                5000, nullptr);
    if (http == nullptr) return 0;
    const int id = cupsCreateJob(http, queue.c_str(), title, 0, nullptr);
    httpClose(http);
    return id;
  }

  // How many jobs the scheduler has for the queue, finished or not.
  int JobCount(const std::string& queue) const {
    http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                5000, nullptr);
    if (http == nullptr) return -1;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(std::max(count, 0), jobs);
    httpClose(http);
    return count;
  }

 private:
  // The scheduler's folders and configuration; "" or why there can be no scheduler.
  std::string Prepare() {
    const std::string cupsd = FindTool("cupsd");
    if (cupsd.empty()) return "no cupsd on this system";
    std::string systemBin;
    for (const char* candidate : {"/usr/lib/cups", "/usr/libexec/cups"}) {
      if (::access((std::string(candidate) + "/daemon/cups-exec").c_str(), X_OK) == 0) {
        systemBin = candidate;
      }
    }
    if (systemBin.empty()) return "no CUPS server folder with daemon/cups-exec";
    for (const char* tool : {"lpadmin", "cupsaccept", "cupsenable", "cupsdisable", "cupsreject"}) {
      if (FindTool(tool).empty()) return std::string("no ") + tool + " on this system";
    }

    for (const char* folder : {"etc", "spool", "cache", "state", "tmp", "log", "jobs"}) {
      fs::create_directories(dir_ / folder);
    }
    fs::create_directories(dir_ / "bin/backend");
    // Filters and helpers come from the system; only the backend is the test's.
    for (const char* part : {"filter", "cgi-bin", "daemon", "driver", "monitor", "notifier"}) {
      fs::create_directory_symlink(systemBin + "/" + part, dir_ / ("bin/" + std::string(part)));
    }
    const std::string backend = dir_.Write("bin/backend/capture", kCaptureBackend);
    ::chmod(backend.c_str(), 0700);

    socket_ = dir_ / "cups.sock";
    // Only the socket, no browsing, nothing asked of the clients.
    dir_.Write("cupsd.conf", "LogLevel warn\nListen " + socket_ + kSchedulerSettings);
    std::string files = "Sandboxing Relaxed\n";
    for (const auto& [key, folder] : {std::pair<const char*, const char*>{"ServerRoot", "etc"},
                                      {"RequestRoot", "spool"},
                                      {"CacheDir", "cache"},
                                      {"StateDir", "state"},
                                      {"TempDir", "tmp"},
                                      {"ServerBin", "bin"},
                                      {"ErrorLog", "log/error_log"},
                                      {"AccessLog", "log/access_log"},
                                      {"PageLog", "log/page_log"}}) {
      files += std::string(key) + " " + (dir_ / folder) + "\n";
    }
    // cupsd refuses to run its children as root and takes "lp" then; as another user it
    // can only run them as that user.
    if (::geteuid() != 0) {
      files += "User " + std::to_string(::geteuid()) + "\n";
      files += "Group " + std::to_string(::getegid()) + "\n";
    }
    dir_.Write("cups-files.conf", files);
    cupsd_ = cupsd;
    return "";
  }

  bool Answers() const {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!fd || socket_.size() >= sizeof(address.sun_path)) return false;
    socket_.copy(address.sun_path, socket_.size());
    return ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }

  const TempDir& dir_;
  std::string cupsd_;  // set once the folder is prepared
  std::string socket_;
  pid_t pid_ = -1;
};

// A report as the program writes one: printer set-up texts, CR LF lines, code page 437
// rule characters, a NUL, form feeds; several buffers long.
std::string SampleReport(int pages) {
  std::string report = "\x1B@\x0F";
  for (int page = 1; page <= pages; ++page) {
    report += "PLAYER LISTING                PAGE " + std::to_string(page) + "\r\n";
    report += std::string(80, '\xC4') + "\r\n";
    for (int line = 1; line <= 60; ++line) {
      report += "\xB3 " + std::to_string(page * 100 + line) + " GARC\x8D" + "A, ANA" +
                std::string(1, '\0') + std::string(40, ' ') + "\xB3\r\n";
    }
    report += "\f";
  }
  return report;
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string reason = scheduler_.Start();
    if (!reason.empty()) GTEST_SKIP() << "no private CUPS scheduler: " << reason;
    server_.emplace("CUPS_SERVER", scheduler_.socket().c_str());
    AddQueue();
  }

  // A scheduler killed before it wrote its configuration out forgets the queue.
  void AddQueue() {
    ASSERT_TRUE(scheduler_.Admin("lpadmin",
                                 {"-p", "TEST", "-E", "-v", "capture:" + scheduler_.jobsFolder()}))
        << scheduler_.adminLog();
    ASSERT_TRUE(scheduler_.Admin("cupsaccept", {"TEST"})) << scheduler_.adminLog();
    ASSERT_TRUE(scheduler_.Admin("cupsenable", {"TEST"})) << scheduler_.adminLog();
  }

  // What the file printer makes of the same bytes: the printer's bytes, unchanged.
  std::string AsFilePrinterWritesIt(const std::string& report) {
    const std::string path = dir_ / "lpt1.prn";
    fs::remove(path);
    auto file = MakePrinter(path);
    EXPECT_EQ(file->Open(), 0);
    file->Write(report);
    file->Close();
    return Slurp(path);
  }

  TempDir dir_;
  PrivateScheduler scheduler_{dir_};
  // The default destination must be the scheduler's, not one named for the user.
  EnvSetting lpdest_{"LPDEST", nullptr};
  EnvSetting printer_{"PRINTER", nullptr};
  std::optional<EnvSetting> server_;
};

TEST_F(CupsPrinterTest, RawJobCarriesTheBytesAsWritten) {
  const std::string report = SampleReport(3);
  auto printer = MakePrinter("cups:TEST");
  EXPECT_TRUE(printer->TakesControlCodes());
  ASSERT_TRUE(PrinterReady(printer.get()));
  ASSERT_EQ(printer->Open(), 0);
  EXPECT_EQ(printer->Open(), 55);
  // In pieces as a report writes them, across the port's buffer.
  for (std::size_t at = 0; at < report.size(); at += 1000) {
    printer->Write(std::string_view(report).substr(at, 1000));
  }
  printer->Close();

  const std::vector<CapturedJob> jobs = scheduler_.Jobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].contentType, "application/vnd.cups-raw");
  EXPECT_EQ(jobs[0].bytes, AsFilePrinterWritesIt(report));
  EXPECT_EQ(jobs[0].bytes, report);
  EXPECT_EQ(scheduler_.JobCount("TEST"), 1);
}

TEST_F(CupsPrinterTest, FlushEndsTheJobAndTheNextWriteStartsAnother) {
  const std::string first = SampleReport(1);
  const std::string second = SampleReport(2).substr(3);
  auto printer = MakePrinter("cups:TEST");
  ASSERT_EQ(printer->Open(), 0);
  printer->Flush();  // nothing written: no empty job
  printer->Write(first);
  printer->Flush();
  printer->Flush();
  printer->Write(second);
  printer->Close();

  const std::vector<CapturedJob> jobs = scheduler_.Jobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].bytes, first);
  EXPECT_EQ(jobs[0].bytes + jobs[1].bytes, AsFilePrinterWritesIt(first + second));
  EXPECT_EQ(scheduler_.JobCount("TEST"), 2);
}

TEST_F(CupsPrinterTest, ReportWithNothingWrittenLeavesNoJob) {
  auto printer = MakePrinter("cups:TEST");
  ASSERT_EQ(printer->Open(), 0);
  printer->Close();
  EXPECT_EQ(scheduler_.JobCount("TEST"), 0);
  EXPECT_THROW(printer->Write("x"), RunTimeError) << "closed";
}

TEST_F(CupsPrinterTest, EmptyQueueNameIsTheDefaultDestination) {
  ASSERT_TRUE(scheduler_.Admin("lpadmin", {"-d", "TEST"})) << scheduler_.adminLog();
  auto printer = MakePrinter("cups:");
  ASSERT_TRUE(printer->Ready());
  ASSERT_EQ(printer->Open(), 0);
  printer->Write("DEFAULT\r\n\f");
  printer->Close();
  const std::vector<CapturedJob> jobs = scheduler_.Jobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].bytes, "DEFAULT\r\n\f");
}

TEST_F(CupsPrinterTest, TextJobIsPlainUtf8AtThePitchOfTheReportWidth) {
  struct Case {
    int columns;
    std::string cpi;
  };
  for (const Case& c : {Case{80, "cpi=10"}, Case{132, "cpi=17"}}) {
    auto printer = MakePrinter("cups-text:TEST");
    EXPECT_FALSE(printer->TakesControlCodes());
    printer->SetWidth(c.columns);
    ASSERT_TRUE(printer->Ready());
    ASSERT_EQ(printer->Open(), 0);
    printer->Write("\xDA\xC4\xBF NI\xA5O\r\n\f");
    printer->Close();
  }
  const std::vector<CapturedJob> jobs = scheduler_.Jobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jobs[i].contentType, "text/plain");
    EXPECT_EQ(jobs[i].bytes, "\u250C\u2500\u2510 NI\u00D1O\r\n\f");
  }
  EXPECT_NE((" " + jobs[0].options + " ").find(" cpi=10 "), std::string::npos) << jobs[0].options;
  EXPECT_NE((" " + jobs[1].options + " ").find(" cpi=17 "), std::string::npos) << jobs[1].options;
}

TEST_F(CupsPrinterTest, QueueThatCannotTakeAJobIsNotReady) {
  struct Case {
    const char* what;
    const char* tool;
    const char* device;
    const char* why;
  };
  const Case cases[] = {
      {"stopped", "cupsdisable", "cups:TEST", "the CUPS queue TEST is not taking jobs"},
      {"rejecting jobs", "cupsreject", "cups-text:TEST", "the CUPS queue TEST is not taking jobs"},
      {"missing", nullptr, "cups:NOSUCH", "the CUPS queue NOSUCH is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tool != nullptr) {
      ASSERT_TRUE(scheduler_.Admin(c.tool, {"TEST"})) << scheduler_.adminLog();
    }
    auto printer = MakePrinter(c.device);
    EXPECT_FALSE(PrinterReady(printer.get()));
    EXPECT_EQ(printer->WhyNotReady().rfind(c.why, 0), 0u) << printer->WhyNotReady();
    EXPECT_EQ(printer->Open(), 68);
    EXPECT_THROW(printer->Write("x"), RunTimeError);
    ASSERT_TRUE(scheduler_.Admin("cupsenable", {"TEST"})) << scheduler_.adminLog();
    ASSERT_TRUE(scheduler_.Admin("cupsaccept", {"TEST"})) << scheduler_.adminLog();
    EXPECT_TRUE(MakePrinter("cups:TEST")->Ready()) << "asked afresh each time";
  }
  EXPECT_EQ(scheduler_.JobCount("TEST"), 0);

  scheduler_.Kill();
  auto printer = MakePrinter("cups:TEST");
  EXPECT_FALSE(printer->Ready()) << "no scheduler";
  EXPECT_EQ(printer->WhyNotReady(), "the CUPS scheduler cannot be reached");
  EXPECT_EQ(printer->Open(), 68);
}

// The rest of the report, `blocks` blocks of 64 KiB and the close, in a child process so
// that a hang shows as a failure instead of a test run that never ends. Its exit status is
// the run-time error it got (0 for none), or 99 when Close threw again after the failure
// was reported.
class RestOfReport {
 public:
  RestOfReport(PrinterPort& printer, int blocks) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
      int number = 0;
      try {
        const std::string block(64 * 1024, 'x');
        for (int i = 0; i < blocks; ++i) printer.Write(block);
        printer.Flush();
      } catch (const RunTimeError& e) {
        number = e.number();
      }
      try {
        printer.Close();
      } catch (...) {
        ::_exit(99);
      }
      ::_exit(number);
    }
    done_ = std::move(readEnd);
  }
  RestOfReport(const RestOfReport&) = delete;
  RestOfReport& operator=(const RestOfReport&) = delete;
  ~RestOfReport() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Reap(pid_);
  }

  // The exit status, or nullopt when the child has not ended within the limit.
  std::optional<int> Wait(int limitMs) {
    if (pid_ <= 0 || !done_) return -1;
    // The pipe's write end closes when the child ends, whichever way.
    pollfd end{done_.get(), POLLIN, 0};
    int ready;
    while ((ready = ::poll(&end, 1, limitMs)) < 0 && errno == EINTR) {
    }
    if (ready == 0) return std::nullopt;
    const int status = Reap(std::exchange(pid_, -1));
    return status;
  }

 private:
  pid_t pid_ = -1;
  UniqueFd done_;
};

TEST_F(CupsPrinterTest, SchedulerGoneInTheMiddleOfAJobIsAnErrorNotAHang) {
  struct Case {
    const char* what;
    int signal;
    int blocks;
  };
  // A killed scheduler closes the connection: the next bytes fail, or with none the end of
  // the job gets no answer. A stopped one keeps the connection open and silent, which only
  // the port's time limits end, once the socket's buffers are full.
  const Case cases[] = {
      {"killed, more bytes", SIGKILL, 4},
      {"killed, only the close", SIGKILL, 0},
      {"stopped", SIGSTOP, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto printer = MakePrinter("cups:TEST");
    ASSERT_EQ(printer->Open(), 0);
    printer->Write(SampleReport(2));  // the job is under way
    if (c.signal == SIGKILL) {
      scheduler_.Kill();
    } else {
      scheduler_.Signal(c.signal);
    }

    RestOfReport rest(*printer, c.blocks);
    const std::optional<int> status = rest.Wait(40000);
    ASSERT_TRUE(status.has_value()) << "the printer hangs";
    EXPECT_TRUE(*status == 25 || *status == 57) << "exit status " << *status;

    scheduler_.Kill();
    printer.reset();
    ASSERT_EQ(scheduler_.Start(), "");
    AddQueue();
  }
}

// A create-job whose answer is lost (a scheduler that stalls in the middle of it) may have
// made the job all the same, which would wait in the queue, empty, for good. Here that job
// is made beforehand, as the scheduler would have made it, and the create-job then fails
// for a queue that stopped taking jobs: the program's own empty job goes, others stay.
TEST_F(CupsPrinterTest, AJobWhoseCreationFailedIsLookedUpAndCancelled) {
  auto printer = MakePrinter("cups:TEST");
  ASSERT_EQ(printer->Open(), 0);
  const int lost = scheduler_.CreateEmptyJob("TEST", "vevuz1 report");
  const int other = scheduler_.CreateEmptyJob("TEST", "somebody else's letter");
  ASSERT_NE(lost, 0);
  ASSERT_NE(other, 0);
  ASSERT_TRUE(scheduler_.Admin("cupsreject", {"TEST"})) << scheduler_.adminLog();

  int error = 0;
  try {
    printer->Write(SampleReport(2));
    printer->Close();
  } catch (const RunTimeError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, 57) << "the scheduler refused the job";
  EXPECT_EQ(scheduler_.JobState("TEST", lost), IPP_JSTATE_CANCELED);
  const int otherState = scheduler_.JobState("TEST", other);
  EXPECT_TRUE(otherState == IPP_JSTATE_PENDING || otherState == IPP_JSTATE_HELD) << otherState;
}

TEST(CupsPrinterWithoutScheduler, WriteBeforeOpenIsABadFileNumber) {
  CupsPrinter printer("TEST", false);
  for (auto step : {+[](PrinterPort& p) { p.Write("x"); }, +[](PrinterPort& p) { p.Flush(); }}) {
    try {
      step(printer);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), 52);
    }
  }
  EXPECT_NO_THROW(printer.Close());
}

}  // namespace
}  // namespace vevuz1
