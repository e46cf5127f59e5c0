// The "pdf:" printer as the operator meets it: the program as a process on a league whose
// context prints to a folder in the home folder. Every report gets a file of its own there,
// its path shown when the report closes; a full disk, a missing font and a missing library
// leave nothing. The PDF libraries are loaded only when a report is made.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "league/league_generator.h"
#include "platform/find_mono_font.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

constexpr const char* kPlayerMaster = R"("P" "M" Enter Alt-F10 F9 Enter Enter "1")";
constexpr const char* kPhonebook = R"("P" "P" Enter Alt-F10 F9 Enter Enter "1")";
constexpr const char* kSponsorLabels = R"("S" "L" Alt-F10 F9 "1" Enter)";

class PdfPrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerateLeague(dir / "league", LeagueOptions{.players = 300, .adults = 10, .sponsors = 10});
    demoContext = ReadFileText(dir / "league/SUITE.TOML");
    // The prints folder is not there: the first report makes it.
    fs::create_directory(dir / "home");
  }

  // Runs the keys with the context's printer set to `device` and `tables` added, the home
  // and the state folder (the printer log) in the test's folder, the shell commands
  // `before` run before the program (a ulimit, an export); the exit status.
  int Run(const std::string& device, const std::string& keys, const std::string& tables = "",
          const std::string& before = "") {
    const std::string contextPath = dir / "league/SUITE.TOML";
    std::string context = demoContext;
    const std::string demoDevice = "device = \"printer.out\"";
    const std::size_t at = context.find(demoDevice);
    EXPECT_NE(at, std::string::npos) << context;
    if (at == std::string::npos) return -1;
    context.replace(at, demoDevice.size(), "device = \"" + device + "\"");
    dir.Write("league/SUITE.TOML", context + tables);
    const std::string script = dir.Write("keys", keys + "\n");
    const std::string command =
        before + (before.empty() ? "" : " && ") + "HOME='" + (dir / "home") + "' XDG_STATE_HOME='" +
        (dir / "state") + "' exec '" + VEVUZ1_BINARY + "' --context '" + contextPath +
        "' --keys '" + script + "' --snapshots '" + (dir / "snaps") + "' 2>'" + (dir / "err") + "'";
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every name in the prints folder, hidden ones included.
  std::set<std::string> Prints() const {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir / "home/league-prints"))
      names.insert(e.path().filename().string());
    return names;
  }

  std::string Snap(const std::string& name) const {
    return ReadFileText(dir / ("snaps/" + name + ".txt"));
  }

  // Row 22 of a snapshot: the message row of the output.
  std::string MessageRow(const std::string& name) const {
    std::string text = Snap(name);
    for (int row = 1; row < 22; ++row) text.erase(0, text.find('\n') + 1);
    return text.substr(0, text.find('\n'));
  }

  std::string Log() const { return ReadFileText(dir / "state/vevuz1/printer.log"); }

  TempDir dir;
  std::string demoContext;
};

// Where the library loaded under `name` is on this machine.
std::string LoadedFile(const char* name) {
  void* handle = ::dlopen(name, RTLD_NOW | RTLD_NOLOAD);
  link_map* map = nullptr;
  if (handle == nullptr || ::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return "";
  std::string file = map->l_name;
  ::dlclose(handle);
  return file;
}

TEST_F(PdfPrinterDeviceTest, EveryReportGetsAFileOfItsOwnInTheFolderInTheHomeFolder) {
  ASSERT_EQ(Run("pdf:~/league-prints/", std::string(kPhonebook) + " Snap first Enter " +
                                            kPhonebook + " Snap second Enter " + kSponsorLabels +
                                            " Snap labels Enter Snap menu"),
            0)
      << ReadFileText(dir / "err");
  const std::set<std::string> prints = Prints();
  ASSERT_EQ(prints.size(), 3u) << "a file per report, and nothing else";
  // The report's name and the minute it started; the second report of a minute has "-2".
  static const std::regex named(
      R"((player-phonebook|sponsor-labels)-\d{4}-\d\d-\d\d-\d{4}(-2)?\.pdf)");
  int phonebooks = 0;
  for (const std::string& name : prints) {
    EXPECT_TRUE(std::regex_match(name, named)) << name;
    phonebooks += name.starts_with("player-phonebook-");
    const std::string pdf = ReadFileText(dir / ("home/league-prints/" + name));
    EXPECT_TRUE(pdf.starts_with("%PDF-1.")) << name;
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << name << " is whole";
  }
  EXPECT_EQ(phonebooks, 2);

  // Each report's own file is on the message row until a key is pressed: its name in
  // full, the folder's path cut at its start to fit the row.
  std::set<std::string> shown;
  for (const char* snap : {"first", "second", "labels"}) {
    const std::string row = MessageRow(snap);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(row, m, std::regex(R"( Printed to \S*/league-prints/(\S+) )")))
        << snap << ": " << row;
    EXPECT_EQ(prints.count(m[1]), 1u) << row;
    shown.insert(m[1]);
    EXPECT_NE(Snap(snap).find("[ Press any KEY to continue ]"), std::string::npos) << Snap(snap);
  }
  EXPECT_EQ(shown, prints);
  EXPECT_NE(Snap("menu").find("File Contents"), std::string::npos) << Snap("menu");
  EXPECT_EQ(MessageRow("menu").find("Printed to"), std::string::npos) << "gone with the key";
}

// The file size limit stands for a full disk: the PDF is the report's last write. Neither a
// PDF nor a temporary file is left, an older PDF of the name stays as it was, and the run
// goes on.
TEST_F(PdfPrinterDeviceTest, AFullDiskLeavesNoFileAndTheRunGoesOn) {
  for (const char* device : {"pdf:~/league-prints/", "pdf:~/league-prints/master.pdf"}) {
    SCOPED_TRACE(device);
    fs::remove_all(dir / "home/league-prints");
    const std::string old = dir.Write("home/league-prints/master.pdf", "%PDF- the last one");
    // The snapshots are far less than 16 KiB, the master report's PDF far more.
    ASSERT_EQ(Run(device, std::string(kPlayerMaster) + " Snap error Enter Snap after", "",
                  "ulimit -f 16"),
              0)
        << ReadFileText(dir / "err");
    EXPECT_NE(Snap("error").find("Error: 61 Disk full"), std::string::npos) << Snap("error");
    EXPECT_NE(Snap("after").find("File Contents"), std::string::npos) << Snap("after");
    EXPECT_EQ(Prints(), std::set<std::string>{"master.pdf"});
    EXPECT_EQ(ReadFileText(old), "%PDF- the last one");
  }
}

// The font is looked for when a report starts: the message names the file, the printer log
// says what is wrong with it, and nothing is made.
TEST_F(PdfPrinterDeviceTest, AMissingFontStopsTheReportAtItsStartNamingTheFont) {
  ASSERT_EQ(Run("pdf:~/league-prints/", std::string(kPhonebook) + " Snap error Enter Snap after",
                "\n[pdf]\nfont = \"/nowhere/mono.ttf\"\n"),
            0)
      << ReadFileText(dir / "err");
  EXPECT_NE(Snap("error").find("Error: 53 File not found `/nowhere/mono.ttf'"), std::string::npos)
      << Snap("error");
  EXPECT_NE(Snap("after").find("File Contents"), std::string::npos) << Snap("after");
  EXPECT_NE(ReadFileText(dir / "state/vevuz1/printer.log")
                .find("  cannot read the font file /nowhere/mono.ttf:"),
            std::string::npos)
      << ReadFileText(dir / "state/vevuz1/printer.log");
  EXPECT_FALSE(fs::exists(dir / "home/league-prints")) << "no folder made for no file";
}

// A PDF library that cannot be loaded (here a file of its name first on the loader's path
// that is no library, or another library) stops the report at its start like a missing
// font: the message names the library's file, the printer log says why and what to install,
// nothing is made, and the run goes on. Without fontconfig a font named in the [pdf] table
// still makes the PDF: no search is needed.
TEST_F(PdfPrinterDeviceTest, ALibraryThatCannotBeLoadedStopsTheReportAtItsStartNamingIt) {
  const std::string libm = LoadedFile("libm.so.6");
  ASSERT_NE(libm, "");
  const std::string dejaVu = FindMonospacedFont().font.regular;
  ASSERT_NE(dejaVu, "");
  struct Case {
    const char* library;
    bool noLibrary;  // a text file of its name, else a link to libm
    std::string tables;
    std::string message;              // "" for a PDF made
    std::vector<std::string> logged;  // parts of the printer log's entry
  };
  const Case cases[] = {
      {"libhpdf-2.3.0.so",
       true,
       "",
       "Error: 53 File not found `libhpdf-2.3.0.so'",
       // The loader's own words name the file it found.
       {"  " + (dir / "libs/libhpdf-2.3.0.so: "), ": install libhpdf-2.3.0\n"}},
      {"libfontconfig.so.1",
       false,
       "",
       "Error: 53 File not found `libfontconfig.so.1'",
       {"  libfontconfig.so.1 has no FcCharSetHasChar: install libfontconfig1, or name a font "
        "file with font in the [pdf] table\n"}},
      {"libfontconfig.so.1", false, "\n[pdf]\nfont = \"" + dejaVu + "\"\n", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library + std::string(c.message.empty() ? " with a font named" : ""));
    fs::remove_all(dir / "home/league-prints");
    fs::remove_all(dir / "state");
    fs::remove_all(dir / "libs");
    const std::string fake = dir / ("libs/" + std::string(c.library));
    if (c.noLibrary) {
      dir.Write("libs/" + std::string(c.library), "not a library\n");
    } else {
      fs::create_directories(dir / "libs");
      fs::create_symlink(libm, fake);
    }
    ASSERT_EQ(Run("pdf:~/league-prints/", std::string(kPhonebook) + " Snap report Enter Snap after",
                  c.tables, "export LD_LIBRARY_PATH='" + (dir / "libs") + "'"),
              0)
        << ReadFileText(dir / "err");
    EXPECT_NE(Snap("after").find("File Contents"), std::string::npos) << Snap("after");
    if (c.message.empty()) {
      EXPECT_NE(MessageRow("report").find("Printed to"), std::string::npos) << Snap("report");
      EXPECT_EQ(Prints().size(), 1u);
      continue;
    }
    EXPECT_NE(Snap("report").find(c.message), std::string::npos) << Snap("report");
    EXPECT_NE(Log().find("the report could not start"), std::string::npos) << Log();
    for (const std::string& part : c.logged) {
      EXPECT_NE(Log().find(part), std::string::npos) << part << " in\n" << Log();
    }
    EXPECT_FALSE(fs::exists(dir / "home/league-prints")) << "no folder made for no file";
  }
}

// The loader's own account of the files it maps: a run that prints no PDF maps none of the
// libraries loaded when first used; the run that makes a PDF maps the three PDF libraries.
TEST_F(PdfPrinterDeviceTest, ThePdfLibrariesAreLoadedOnlyWhenAReportIsMade) {
  const auto mapped = [this](const std::string& keys) {
    fs::remove_all(dir / "ld");
    fs::create_directory(dir / "ld");
    EXPECT_EQ(Run("pdf:~/league-prints/", keys, "",
                  "export LD_DEBUG=files LD_DEBUG_OUTPUT='" + (dir / "ld/files") + "'"),
              0)
        << ReadFileText(dir / "err");
    std::string files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir / "ld"))
      files += ReadFileText(e.path().string());
    return files;
  };
  const std::string started = mapped("Snap menu");
  ASSERT_NE(started.find("file=libncursesw.so.6"), std::string::npos) << started;
  for (const char* late : {"file=libhpdf", "file=libz", "file=libfontconfig", "file=libcups"}) {
    EXPECT_EQ(started.find(late), std::string::npos) << late << " at start-up:\n" << started;
  }
  EXPECT_NE(Snap("menu").find("File Contents"), std::string::npos) << Snap("menu");

  const std::string printed = mapped(std::string(kPhonebook) + " Snap report Enter");
  EXPECT_NE(MessageRow("report").find("Printed to"), std::string::npos) << Snap("report");
  for (const char* late : {"file=libhpdf-2.3.0.so", "file=libz.so.1", "file=libfontconfig.so.1"}) {
    EXPECT_NE(printed.find(late), std::string::npos) << late << " never loaded:\n" << printed;
  }
}

}  // namespace
}  // namespace vevuz1
