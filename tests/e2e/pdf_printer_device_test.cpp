// The "pdf:" printer as the operator meets it: the program as a process on a league whose
// context prints to a folder in the home folder. Every report gets a file of its own there,
// its path shown when the report closes; a full disk and a missing font leave nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "league/league_generator.h"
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
  // and the state folder (the printer log) in the test's folder, `limit` before the program
  // (a ulimit); the exit status.
  int Run(const std::string& device, const std::string& keys, const std::string& tables = "",
          const std::string& limit = "") {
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
        limit + (limit.empty() ? "" : " && ") + "HOME='" + (dir / "home") + "' XDG_STATE_HOME='" +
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

  TempDir dir;
  std::string demoContext;
};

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

}  // namespace
}  // namespace vevuz1
