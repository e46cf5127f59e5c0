#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer_log.h"
#include "platform/run_time_error.h"
#include "platform/unique_fd.h"
#include "support/command_group.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vevuz1-printer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The run-time error number that f throws, 0 if it throws none.
  template <typename F>
  static int ErrorOf(F f) {
    try {
      f();
    } catch (const RunTimeError& e) {
      return e.number();
    }
    return 0;
  }

  fs::path dir_;
};

// Printer control texts are bytes like any other.
const std::string kReport =
    std::string("\x1B@\x0F") + "PLAYER LISTING\r\n" + std::string(1, '\0') + "LINE 2\r\n\f";

TEST_F(PrinterTest, FilePathIsAppendedTo) {
  const std::string path = Path("lpt1.prn");
  auto printer = MakePrinter(path);
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->Ready());
  EXPECT_EQ(printer->WhyNotReady(), "");
  EXPECT_FALSE(fs::exists(path)) << "asking whether it is ready leaves no file";

  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(printer->Open(), 0);
    printer->Write(kReport);
    printer->Close();
  }
  EXPECT_EQ(Slurp(path), kReport + kReport);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PrinterTest, FileInAMissingFolderIsNotReady) {
  auto printer = MakePrinter(Path("nodir/lpt1.prn"));
  EXPECT_FALSE(printer->Ready());
  EXPECT_EQ(printer->WhyNotReady(), "the folder " + Path("nodir") + " is not there");
  EXPECT_EQ(printer->Open(), 76);
  fs::create_directory(Path("folder"));
  auto folder = MakePrinter(Path("folder"));
  EXPECT_FALSE(folder->Ready());
  EXPECT_EQ(folder->WhyNotReady(), "cannot write " + Path("folder") + ": Is a directory");
  EXPECT_NE(folder->Open(), 0);
  std::ofstream(Path("plain")) << "a file";
  EXPECT_EQ(MakePrinter(Path("plain/lpt1.prn"))->WhyNotReady(), Path("plain") + " is not a folder");
}

// Standard output put on another file while it lives, and given back after.
class StdoutOn {
 public:
  StdoutOn(const std::string& path, int flags) : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC, 0600));
    ::dup2(fd.get(), STDOUT_FILENO);
  }
  StdoutOn(const StdoutOn&) = delete;
  StdoutOn& operator=(const StdoutOn&) = delete;
  ~StdoutOn() { ::dup2(saved_.get(), STDOUT_FILENO); }

 private:
  UniqueFd saved_;
};

TEST_F(PrinterTest, StandardOutputGetsTheReportAsItIs) {
  const std::string path = Path("stdout");
  {
    StdoutOn out(path, O_WRONLY | O_CREAT | O_TRUNC);
    auto printer = MakePrinter("-");
    ASSERT_TRUE(printer->Ready());
    ASSERT_EQ(printer->Open(), 0);
    printer->Write(kReport);
    printer->Close();
    // Closing the printer leaves standard output open for whatever comes after.
    EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
  }
  EXPECT_EQ(Slurp(path), kReport);
}

TEST_F(PrinterTest, StandardOutputThatCannotTakeTheReportIsRefused) {
  const std::string path = Path("PLAYER.DAT");
  std::ofstream(path) << "league data";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  {
    // Open for reading only: not ready.
    StdoutOn out(path, O_RDONLY);
    EXPECT_FALSE(MakePrinter("-")->Ready());
    EXPECT_EQ(MakePrinter("-")->WhyNotReady(), "standard output is not open for writing");
  }
  {
    // One of the files the program reads: refused before a byte is written.
    StdoutOn out(path, O_WRONLY | O_APPEND);
    PrinterOptions options;
    options.refused = {FileIdentity{st.st_dev, st.st_ino}};
    auto printer = MakePrinter("-", options);
    EXPECT_EQ(printer->Open(), 75);
  }
  EXPECT_EQ(Slurp(path), "league data");
}

TEST_F(PrinterTest, WriteBeforeOpenIsABadFileNumber) {
  auto printer = MakePrinter(Path("lpt1.prn"));
  EXPECT_EQ(ErrorOf([&] { printer->Write("x"); }), 52);
}

TEST_F(PrinterTest, PipeCommandGetsEveryByte) {
  const std::string out = Path("piped.prn");
  auto printer = MakePrinter("|tee " + out);
  ASSERT_TRUE(printer->Ready());
  ASSERT_EQ(printer->Open(), 0);
  // More than a pipe holds, so the writes must wait for the command to read.
  std::string big;
  for (int i = 0; i < 3000; ++i) big += kReport;
  printer->Write(big);
  printer->Flush();
  printer->Write("END");
  printer->Close();
  EXPECT_EQ(Slurp(out), big + "END");
}

TEST_F(PrinterTest, PipeCommandRunsWithoutAShell) {
  // A shell would expand the '$' word and the '*'; here they reach tee as they stand.
  const std::string literal = Path("$VEVUZ1_UNSET*");
  auto printer = MakePrinter("|  tee   -a " + Path("out") + "\t" + literal + " ");
  ASSERT_EQ(printer->Open(), 0);
  printer->Write("X");
  printer->Close();
  EXPECT_EQ(Slurp(Path("out")), "X");
  EXPECT_EQ(Slurp(literal), "X");
}

TEST_F(PrinterTest, CommandThatStopsReadingGivesAnErrorNotACrash) {
  auto printer = MakePrinter("|true");
  ASSERT_TRUE(printer->Ready());
  ASSERT_EQ(printer->Open(), 0);
  const std::string chunk(64 * 1024, 'x');
  int error = 0;
  for (int i = 0; i < 64 && error == 0; ++i) error = ErrorOf([&] { printer->Write(chunk); });
  if (error == 0) error = ErrorOf([&] { printer->Close(); });
  EXPECT_EQ(error, 25);
  EXPECT_EQ(ErrorOf([&] { printer->Close(); }), 0) << "the failure is reported once";

  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left behind";
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGPIPE), 0) << "the signal mask is restored";
}

TEST_F(PrinterTest, FailingCommandIsADeviceFault) {
  auto printer = MakePrinter("|false");
  ASSERT_EQ(printer->Open(), 0);
  printer->Write("x");
  EXPECT_EQ(ErrorOf([&] { printer->Close(); }), 25);
}

TEST_F(PrinterTest, MissingCommandIsNotReady) {
  // A file that exists but cannot run.
  std::ofstream(Path("script")) << "#!/bin/sh\n";
  ::chmod(Path("script").c_str(), 0644);
  const std::pair<std::string, std::string> cases[] = {
      {"|vevuz1-no-such-command",
       "the command vevuz1-no-such-command is not an executable file on PATH"},
      {"|", "no command is named"},
      {"|   ", "no command is named"},
      {"|/nonexistent/lpr -P x", "the command /nonexistent/lpr is not an executable file"},
      {"|" + Path("script"), "the command " + Path("script") + " is not an executable file"},
  };
  for (const auto& [device, why] : cases) {
    auto printer = MakePrinter(device);
    EXPECT_FALSE(printer->Ready()) << device;
    EXPECT_EQ(printer->WhyNotReady(), why) << device;
    EXPECT_EQ(printer->Open(), 68) << device;
  }
}

// Without a scheduler to talk to (the tests' environment points libcups at a socket that
// nobody serves), a CUPS device is not ready and does not open.
TEST_F(PrinterTest, CupsWithoutASchedulerIsNotReady) {
  for (const std::string device : {"cups:", "cups:LASER", "cups-text:", "cups-text:LASER", ""}) {
    auto printer = MakePrinter(device);
    ASSERT_NE(printer, nullptr) << device;
    EXPECT_FALSE(printer->Ready()) << device;
    EXPECT_EQ(printer->WhyNotReady(),
              device.empty() ? "no printer device is set" : "the CUPS scheduler cannot be reached")
        << device;
    EXPECT_EQ(printer->Open(), 68) << device;
  }
}

TEST_F(PrinterTest, APrinterThatIsThereIsReadyAndNoPrinterIsNot) {
  auto printer = MakePrinter(Path("lpt1.prn"));
  EXPECT_TRUE(PrinterReady(printer.get()));
  EXPECT_FALSE(PrinterReady(nullptr));
}

// A waiter on a clock of its own: every wait that finds nothing lets a second pass (or
// less, when that is all it was given), and the operator stops the report at the wait the
// test names.
class ClockWaiter : public DeviceWaiter {
 public:
  explicit ClockWaiter(int stopAtWait = -1) : stopAt_(stopAtWait) {}
  std::int64_t NowMicros() override { return now_; }
  Outcome Wait(std::span<pollfd> fds, int timeoutMs) override {
    if (++waits == stopAt_) return Outcome::kStop;
    // A ready descriptor is ready at once: the real command's own pace.
    if (::poll(fds.data(), fds.size(), 0) > 0) return Outcome::kReady;
    now_ += std::min<std::int64_t>(timeoutMs, 1000) * 1000;
    return Outcome::kNothing;
  }
  int waits = 0;

 private:
  int stopAt_;
  std::int64_t now_ = 1'000'000;
};

class CommandGroupTest : public PrinterTest {
 protected:
  static std::unique_ptr<PrinterPort> Make(const std::string& device,
                                           std::shared_ptr<DeviceWaiter> waiter) {
    PrinterOptions options;
    options.waiter = std::move(waiter);
    options.timeoutSeconds = 30;
    return MakePrinter(device, options);
  }
  // More than any pipe holds, so a command that never reads stops the output.
  static void WriteTooMuch(PrinterPort& printer) {
    const std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 64; ++i) printer.Write(chunk);
    printer.Flush();
  }
};

// The same ending whatever keeps the command from taking the report: it is ended and
// reaped, its whole group with it, and the program never waits past the time limit.
TEST_F(CommandGroupTest, ACommandThatTakesNothingIsEndedWithItsGroupAtTheTimeLimit) {
  struct Case {
    const char* what;
    const char* body;
    bool writeTooMuch;  // else a little, and the wait is for the command's end
  };
  const Case cases[] = {
      {"never reads", "sleep 1000 & exec sleep 1000", true},
      {"reads everything and never ends", "cat >/dev/null; sleep 1000 & exec sleep 1000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::CommandGroup command(dir_.string(), c.body);
    auto waiter = std::make_shared<ClockWaiter>();
    auto printer = Make(command.Device(), waiter);
    ASSERT_EQ(printer->Open(), 0);
    ASSERT_TRUE(command.WaitStarted());
    int error = ErrorOf([&] {
      if (c.writeTooMuch) {
        WriteTooMuch(*printer);
      } else {
        printer->Write("A SHORT REPORT\r\n");
      }
    });
    if (error == 0) error = ErrorOf([&] { printer->Close(); });
    EXPECT_EQ(error, 25);
    EXPECT_GE(waiter->NowMicros() - 1'000'000, 30'000'000) << "it gave up early";
    EXPECT_EQ(ErrorOf([&] { printer->Close(); }), 0) << "the failure is reported once";
    EXPECT_FALSE(command.Left());
  }
}

TEST_F(CommandGroupTest, AStopWhileTheCommandTakesNothingGivesTheOutputUp) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "waiting for the end" : "writing");
    const testing::CommandGroup command(
        dir_.string(), closing ? "cat >/dev/null; exec sleep 1000" : "exec sleep 1000");
    auto printer = Make(command.Device(), std::make_shared<ClockWaiter>(3));
    ASSERT_EQ(printer->Open(), 0);
    ASSERT_TRUE(command.WaitStarted());
    if (closing) {
      printer->Write("A SHORT REPORT\r\n");
      EXPECT_THROW(printer->Close(), PrinterStopped);
    } else {
      EXPECT_THROW(WriteTooMuch(*printer), PrinterStopped);
      EXPECT_NO_THROW(printer->Write("Printing Terminated ...\f")) << "taken and dropped";
      EXPECT_NO_THROW(printer->Close());
    }
    EXPECT_FALSE(command.Left());
  }
}

// The program's end in the middle of a report (a termination signal, the end of a key
// script) destroys the port with the command still waiting for its input.
TEST_F(CommandGroupTest, APortGoneWithTheCommandRunningLeavesNothingOfIt) {
  const testing::CommandGroup command(dir_.string(), "sleep 1000 & exec sleep 1000");
  auto printer = Make(command.Device(), std::make_shared<ClockWaiter>());
  ASSERT_EQ(printer->Open(), 0);
  ASSERT_TRUE(command.WaitStarted());
  printer->Write("PART OF A REPORT");
  printer->Flush();
  printer.reset();
  EXPECT_FALSE(command.Left());
}

// A FIFO whose reader takes nothing is waited for as a command is.
TEST_F(CommandGroupTest, AFifoThatTakesNothingIsADeviceFaultNotAHang) {
  const std::string fifo = Path("lpt1.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(reader);
  auto printer = Make(fifo, std::make_shared<ClockWaiter>());
  ASSERT_EQ(printer->Open(), 0);
  EXPECT_EQ(ErrorOf([&] { WriteTooMuch(*printer); }), 25);
  printer->Close();
}

// What a failing command says on its standard error is kept in the printer log.
class PrinterLogTest : public CommandGroupTest {
 protected:
  void SetUp() override {
    CommandGroupTest::SetUp();
    const char* old = std::getenv("XDG_STATE_HOME");
    if (old) old_ = old;
    ::setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
  }
  void TearDown() override {
    if (old_) {
      ::setenv("XDG_STATE_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
    CommandGroupTest::TearDown();
  }
  std::string Log() const { return Slurp(Path("state/vevuz1/printer.log")); }

  std::optional<std::string> old_;
};

TEST_F(PrinterLogTest, TheCommandsLastErrorLinesAreKeptPrivately) {
  EXPECT_EQ(PrinterLogPath(), Path("state/vevuz1/printer.log"));
  const std::string device =
      testing::CommandGroup(
          dir_.string(),
          "cat >/dev/null; echo 'lp: Error - The printer or class does not exist.' >&2; exit 1")
          .Device();
  auto printer = MakePrinter(device);
  ASSERT_EQ(printer->Open(), 0);
  printer->Write("REPORT\r\n");
  EXPECT_EQ(ErrorOf([&] { printer->Close(); }), 25) << "the screen says what it always said";
  const std::string log = Log();
  EXPECT_NE(log.find(device + ": exit status 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n  lp: Error - The printer or class does not exist.\n"), std::string::npos)
      << log;
  struct stat st {};
  ASSERT_EQ(::stat(Path("state/vevuz1/printer.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(Path("state/vevuz1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A command that prints without a word on its errors adds nothing.
  auto quiet = MakePrinter("|true");
  ASSERT_EQ(quiet->Open(), 0);
  quiet->Close();
  EXPECT_EQ(Log(), log);
}

TEST_F(PrinterLogTest, TheLogKeepsTheNewestWithinItsSize) {
  // Each run says far more than is kept of it; the log stays within its size and its
  // newest entry has the last line of the last run.
  for (int run = 1; run <= 40; ++run) {
    const testing::CommandGroup command(
        dir_.string(), "cat >/dev/null; i=0; while [ $i -lt 500 ]; do echo \"run " +
                           std::to_string(run) +
                           " line $i of a very chatty printer command\" >&2; i=$((i+1)); done");
    auto printer = MakePrinter(command.Device());
    ASSERT_EQ(printer->Open(), 0);
    printer->Close();
  }
  const std::string log = Log();
  EXPECT_LE(log.size(), kPrinterLogBytes);
  EXPECT_TRUE(log.ends_with("  run 40 line 499 of a very chatty printer command\n"))
      << log.substr(log.size() - 200);
  EXPECT_EQ(log.find("run 1 line"), std::string::npos) << "the oldest went first";
  EXPECT_NE(log.rfind(": exit status 0\n"), std::string::npos);
  EXPECT_EQ(log.find("line 0 of"), std::string::npos) << "only the last lines of a run are kept";
}

}  // namespace
}  // namespace vevuz1
