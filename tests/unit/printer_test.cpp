#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/run_time_error.h"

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
  EXPECT_EQ(printer->Open(), 76);
  fs::create_directory(Path("folder"));
  auto folder = MakePrinter(Path("folder"));
  EXPECT_FALSE(folder->Ready());
  EXPECT_NE(folder->Open(), 0);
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
  for (const std::string device :
       {"|vevuz1-no-such-command", "|", "|   ", "|/nonexistent/lpr -P x"}) {
    auto printer = MakePrinter(device);
    EXPECT_FALSE(printer->Ready()) << device;
    EXPECT_EQ(printer->Open(), 68) << device;
  }
  // A file that exists but cannot run.
  std::ofstream(Path("script")) << "#!/bin/sh\n";
  ::chmod(Path("script").c_str(), 0644);
  EXPECT_FALSE(MakePrinter("|" + Path("script"))->Ready());
}

// Without a scheduler to talk to (the tests' environment points libcups at a socket that
// nobody serves), a CUPS device is not ready and does not open.
TEST_F(PrinterTest, CupsWithoutASchedulerIsNotReady) {
  for (const std::string device : {"cups:", "cups:LASER", "cups-text:", "cups-text:LASER", ""}) {
    auto printer = MakePrinter(device);
    ASSERT_NE(printer, nullptr) << device;
    EXPECT_FALSE(printer->Ready()) << device;
    EXPECT_EQ(printer->Open(), 68) << device;
  }
}

TEST_F(PrinterTest, OnlyPortOneHasAPrinter) {
  auto printer = MakePrinter(Path("lpt1.prn"));
  EXPECT_TRUE(PrinterReady(printer.get(), 1));
  EXPECT_FALSE(PrinterReady(printer.get(), 2));
  EXPECT_FALSE(PrinterReady(printer.get(), 0));
  EXPECT_FALSE(PrinterReady(nullptr, 1));
}

}  // namespace
}  // namespace vevuz1
