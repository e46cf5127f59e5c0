// The PDF printer's file: written whole under its name when the report closes, and
// nothing at all (no PDF, no temporary file) when the report is given up or the writing
// fails. What the PDF shows is read back with poppler in tests/e2e/pdf_reports_test.cpp.

#include "platform/pdf_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/find_mono_font.h"
#include "platform/run_time_error.h"
#include "support/env_setting.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

// Every name in the folder, hidden ones included.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// A report of `pages` pages of 60 numbered lines each.
std::string Report(int pages, const std::string& extra = "") {
  std::string bytes = "\x1B@\x12";
  for (int page = 1; page <= pages; ++page) {
    for (int line = 1; line <= 60; ++line) {
      bytes += " PAGE " + std::to_string(page) + " LINE " + std::to_string(line) + extra + "\r\n";
    }
    bytes += "\f";
  }
  return bytes;
}

template <typename F>
int ErrorOf(F f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  PdfPrinterOptions Options(const std::string& name = "report.pdf") const {
    PdfPrinterOptions options;
    options.path = dir / name;
    // The tests that need a TrueType font name one; the others never look for one.
    options.font = MonospacedFont{};
    return options;
  }

  TempDir dir;
  // Where the printer log goes.
  TempDir state;
  testing::EnvSetting stateHome{"XDG_STATE_HOME", state.path()};
};

TEST_F(PdfPrinterTest, AClosedReportIsOneWholePdfUnderItsName) {
  PdfPrinter printer(Options());
  const std::string target = dir / "report.pdf";
  std::set<std::string> before;
  for (const int pages : {3, 1}) {
    ASSERT_TRUE(printer.Ready());
    ASSERT_EQ(printer.Open(), 0);
    const std::string temporary = printer.temporaryPath();
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(dir.path())) << "beside the target";
    EXPECT_TRUE(fs::path(temporary).filename().string().starts_with(".report.pdf."));
    printer.Write(Report(pages));
    printer.Flush();
    std::set<std::string> during = before;
    during.insert(fs::path(temporary).filename());
    EXPECT_EQ(Names(dir.path()), during) << "the target is what it was until the report closes";
    printer.Close();

    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.pdf"});
    EXPECT_EQ(printer.temporaryPath(), "");
    const std::string pdf = ReadFileText(target);
    EXPECT_TRUE(pdf.starts_with("%PDF-1.")) << pdf.substr(0, 20);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "the file is complete";
    // Each report writes the file anew: the one-page report is not appended to the first.
    EXPECT_NE(pdf.find(pages == 3 ? "/Count 3" : "/Count 1"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a league's phone numbers are for its owner";
    before = Names(dir.path());
  }
}

TEST_F(PdfPrinterTest, AReportGivenUpLeavesNoFileAndTheOldPdfAsItWas) {
  const std::string old = dir.Write("report.pdf", "%PDF- the last report");
  {
    PdfPrinter printer(Options());
    ASSERT_EQ(printer.Open(), 0);
    printer.Write(Report(2));
    printer.Abandon();
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.pdf"});
    printer.Close();  // nothing open: nothing to do
    ASSERT_EQ(printer.Open(), 0) << "the port takes the next report";
    printer.Write(Report(1));
  }  // destroyed without Close
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.pdf"});
  EXPECT_EQ(ReadFileText(old), "%PDF- the last report");
}

TEST_F(PdfPrinterTest, ReadyAndOpenRefuseWhatCannotBeWritten) {
  dir.Write("league/MASTER.DAT", "a file the program reads");
  struct stat master {};
  ASSERT_EQ(::stat((dir / "league/MASTER.DAT").c_str(), &master), 0);
  struct Case {
    const char* name;
    std::string path;
    int open;
    std::string why;
  };
  const Case cases[] = {
      {"a folder that is not there", dir / "missing/report.pdf", 76,
       "the folder " + (dir / "missing") + " is not there"},
      {"a folder to make in a folder that is not there", dir / "missing/prints/", 76,
       "the folder " + (dir / "missing") + " is not there"},
      {"a file the program reads", dir / "league/MASTER.DAT", 75,
       (dir / "league/MASTER.DAT") + " is a file the program reads"},
      {"a file where the folder should be", dir / "league/MASTER.DAT/", 76,
       (dir / "league/MASTER.DAT") + " is not a folder"},
      {"no path", "", 64, "no PDF file or folder is named"},
  };
  for (const Case& c : cases) {
    PdfPrinterOptions options = Options();
    options.path = c.path;
    options.refused = {{master.st_dev, master.st_ino}};
    PdfPrinter printer(options);
    EXPECT_FALSE(printer.Ready()) << c.name;
    EXPECT_EQ(printer.WhyNotReady(), c.why) << c.name;
    EXPECT_EQ(printer.Open(), c.open) << c.name;
    EXPECT_EQ(printer.temporaryPath(), "") << c.name;
  }
  EXPECT_EQ(ReadFileText(dir / "league/MASTER.DAT"), "a file the program reads");
  PdfPrinter printer(Options());
  EXPECT_EQ(ErrorOf([&] { printer.Write("A"); }), 52) << "written before it was opened";
  ASSERT_EQ(printer.Open(), 0);
  EXPECT_EQ(printer.Open(), 55);
  printer.Abandon();

  // A folder without write permission; root writes there all the same.
  if (::geteuid() != 0) {
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    for (const std::string& path :
         {dir / "locked/report.pdf", dir / "locked/", dir / "locked/new/"}) {
      PdfPrinterOptions options = Options();
      options.path = path;
      PdfPrinter locked(options);
      EXPECT_FALSE(locked.Ready()) << path;
      EXPECT_NE(locked.WhyNotReady().find("cannot be written: Permission denied"),
                std::string::npos)
          << locked.WhyNotReady();
      EXPECT_EQ(locked.Open(), 70) << path;
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
  }
}

// A report's whole run into a folder: the name it gets there.
std::string PrintInto(PdfPrinterOptions options, const std::string& name, std::time_t when) {
  options.name = name;
  options.clock = [when] { return when; };
  PdfPrinter printer(options);
  if (!printer.Ready() || printer.Open() != 0) return "not printed";
  printer.Write(Report(1));
  printer.Close();
  return fs::path(printer.FileWritten()).filename().string();
}

TEST_F(PdfPrinterTest, AFolderGetsAFileForEachReportNamedFromItAndTheMinute) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 21;
  local.tm_hour = 10;
  local.tm_min = 15;
  local.tm_sec = 5;
  local.tm_isdst = -1;
  const std::time_t quarterPast = std::mktime(&local);
  const std::time_t sameMinute = quarterPast + 40;
  const std::time_t nextMinute = quarterPast + 60;
  for (const std::string& target : {dir / "prints/", dir / "made/"}) {
    SCOPED_TRACE(target);
    if (target.ends_with("prints/")) fs::create_directory(dir / "prints");
    PdfPrinterOptions options = Options();
    // A folder is a folder with or without its '/'; one to be made needs it.
    options.path = target.ends_with("prints/") ? dir / "prints" : target;
    const std::string folder = target.substr(0, target.size() - 1);
    struct Run {
      const char* name;
      std::time_t when;
      const char* file;
    };
    const Run runs[] = {
        {"Player Phonebook", quarterPast, "player-phonebook-2026-12-21-1015.pdf"},
        {"player-phonebook", sameMinute, "player-phonebook-2026-12-21-1015-2.pdf"},
        {"player-phonebook", quarterPast, "player-phonebook-2026-12-21-1015-3.pdf"},
        {"player-phonebook", nextMinute, "player-phonebook-2026-12-21-1016.pdf"},
        {"sponsor-labels", sameMinute, "sponsor-labels-2026-12-21-1015.pdf"},
        {"", sameMinute, "report-2026-12-21-1015.pdf"},
    };
    std::set<std::string> files;
    for (const Run& run : runs) {
      EXPECT_EQ(PrintInto(options, run.name, run.when), run.file) << run.name;
      files.insert(run.file);
      EXPECT_EQ(Names(folder), files) << "nothing else, no temporary file";
    }
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
  }
}

// The file size limit stands for a full disk: the write fails part way through the PDF.
TEST_F(PdfPrinterTest, AFailingWriteLeavesNoPdfAndNoTemporaryFile) {
  dir.Write("report.pdf", "%PDF- the last report");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    PdfPrinter printer(Options());
    if (printer.Open() != 0) ::_exit(100);
    printer.Write(Report(40));
    ::_exit(ErrorOf([&] { printer.Close(); }));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 61) << "a full disk";
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"report.pdf"});
  EXPECT_EQ(ReadFileText(dir / "report.pdf"), "%PDF- the last report");
}

// A copy of the system's monospaced font with its OS/2 table's embedding flags set to
// "restricted licence": a sound file that libharu refuses to embed.
std::string RestrictedFont(const TempDir& dir) {
  const FontSearch found = FindMonospacedFont();
  std::string font = ReadFileText(found.font.regular);
  const auto big = [&font](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(font[at + i]);
    return v;
  };
  for (std::uint32_t t = 0; t < big(4, 2); ++t) {
    const std::size_t entry = 12 + 16 * t;
    if (font.compare(entry, 4, "OS/2") == 0) {
      const std::size_t fsType = big(entry + 8, 4) + 8;
      font[fsType] = 0;
      font[fsType + 1] = 2;
    }
  }
  return dir.Write("restricted.ttf", font);
}

TEST_F(PdfPrinterTest, TheFontIsCheckedWhenTheReportStarts) {
  const std::string text = dir.Write("notes.txt", "not a font at all");
  const std::string garbage =
      dir.Write("garbage.ttf", std::string("\0\1\0\0", 4) + "garbage and more");
  std::string shortFont = ReadFileText(FindMonospacedFont().font.regular);
  shortFont.resize(shortFont.size() / 2);
  const std::string cut = dir.Write("cut.ttf", shortFont);
  struct Case {
    const char* name;
    std::string file;
    const char* problem;
  };
  const Case refused[] = {
      {"missing", dir / "none.ttf", "cannot read the font file"},
      {"not TrueType", text, "is not a TrueType font"},
      {"a folder", dir.path(), "is not a regular file"},
      {"garbage after a TrueType tag", garbage, "has a broken table directory"},
      {"cut short", cut, "is cut short"},
  };
  for (const Case& c : refused) {
    PdfPrinterOptions options = Options("out.pdf");
    options.font.reset();
    options.fontFile = c.file;
    PdfPrinter printer(options);
    EXPECT_EQ(printer.Open(), 53) << c.name;
    EXPECT_NE(printer.problem().find(c.problem), std::string::npos) << printer.problem();
    EXPECT_NE(printer.problem().find(c.file), std::string::npos) << printer.problem();
    EXPECT_EQ(printer.problem().find('\n'), std::string::npos) << "one line";
    // The message line names the file, the printer log says what is wrong with it.
    EXPECT_EQ(printer.FailedFile(), c.file) << c.name;
    EXPECT_NE(ReadFileText(state / "vevuz1/printer.log")
                  .find(" pdf:" + (dir / "out.pdf") + ": the report could not start\n  " +
                        printer.problem() + "\n"),
              std::string::npos)
        << c.name;
  }
  const std::set<std::string> fonts = Names(dir.path());

  // A font libharu refuses is found out only when a report needs it; then nothing of that
  // report is left behind.
  PdfPrinterOptions options = Options("out.pdf");
  options.font.reset();
  options.fontFile = RestrictedFont(dir);
  PdfPrinter printer(options);
  ASSERT_EQ(printer.Open(), 0);
  printer.Write(Report(1));
  printer.Close();
  EXPECT_TRUE(fs::exists(dir / "out.pdf")) << "Courier shows plain text: no font needed";
  ASSERT_EQ(printer.Open(), 0);
  printer.Write(Report(1, " \xC9\xCD\xBB"));
  try {
    printer.Close();
    ADD_FAILURE() << "a font with a restricted licence was embedded";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 57);
    EXPECT_NE(std::string(e.what()).find("does not allow embedding"), std::string::npos)
        << e.what();
  }
  fs::remove(dir / "out.pdf");
  std::set<std::string> left = Names(dir.path());
  left.erase("restricted.ttf");
  EXPECT_EQ(left, fonts);
}

// A font found is kept in the memo the printers share, for the file it was looked for
// under; a font not found is not, so that the next report looks again.
TEST_F(PdfPrinterTest, TheFontFoundIsKeptForTheNextReport) {
  const std::string dejaVu = FindMonospacedFont().font.regular;
  const std::string missing = dir / "none.ttf";
  auto memo = std::make_shared<FontMemo>();
  const auto open = [&](const std::string& fontFile) {
    PdfPrinterOptions options = Options();
    options.font.reset();
    options.fontFile = fontFile;
    options.fontMemo = memo;
    PdfPrinter printer(options);
    return printer.Open();
  };
  EXPECT_EQ(open(missing), 53);
  EXPECT_FALSE(memo->font);
  EXPECT_EQ(open(dejaVu), 0);
  ASSERT_TRUE(memo->font);
  EXPECT_EQ(memo->named, dejaVu);
  EXPECT_EQ(memo->font->regular, dejaVu);
  // What the memo holds for a file is not searched again: here a font that would fail.
  *memo = {missing, MonospacedFont{dejaVu, ""}};
  EXPECT_EQ(open(missing), 0);
  EXPECT_EQ(open(""), 0) << "fontconfig's font is another search";
  EXPECT_EQ(memo->named, "");
  EXPECT_EQ(open(missing), 53);
}

TEST(MonospacedFontSearch, FindsDejaVuSansMonoAndItsBold) {
  const FontSearch found = FindMonospacedFont();
  ASSERT_EQ(found.problem, "") << "fonts-dejavu-core is a build dependency";
  EXPECT_EQ(fs::path(found.font.regular).filename(), "DejaVuSansMono.ttf");
  EXPECT_EQ(fs::path(found.font.bold).filename(), "DejaVuSansMono-Bold.ttf");
  EXPECT_EQ(CheckFontFile(found.font.regular).problem, "");
}

}  // namespace
}  // namespace vevuz1
