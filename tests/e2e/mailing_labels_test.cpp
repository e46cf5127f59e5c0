// The mailing labels: the name option, the top line, six-line labels without pages, and
// the first label printed again until the operator says they line up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

// Checks the mailing labels byte for byte by printing them to a file in a temporary directory and
// rebuilding the same text here. The fixture writes player and adult records, Run drives
// MailingLabels with a key script, and the tests compare the captured output with labels built by
// Label, which relies on Padded for fixed widths. A backend that reads the printer file at waits
// shows what was on paper when a question was asked. Records must be written before Run, which
// opens the data files, and SetUpTexts must head the expected text. The last test covers the name
// option menu on its own.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

struct Address {
  std::string name;
  std::string street;
  std::string city;
  std::string zip;
};

// A comma name, a name of exactly 25 characters, a name without a comma, an empty record.
const std::vector<Address> kAddresses = {
    {"ADAMS, AMY", "12 ELM ST", "LAKESIDE, MN", "55555"},
    {"WASHINGTON-LEE, CHRISTINA", "1200 NORTHWESTERN PARKWAY", "SAINT LOUIS PARK, MN", "55416"},
    {"PRINCE", "1 PALACE RD", "MINNEAPOLIS, MN", "55401"},
    {"", "", "", ""},
};

// A label as the rules lay it out, with the name as it is to print.
std::string Label(const std::string& topLine, const std::string& name, const Address& a) {
  // Six line ends make the six-line label: one before the top line, one after each of the four
  // text lines, and one more for the closing blank line. The city line is 20 + 2 + 5 = 27
  // characters. Padded cuts as well as fills, so a longer value would lose its tail here.
  return "\r\n" + Padded(topLine, 22) + "\r\n" + Padded(name, 25) + "\r\n" + Padded(a.street, 26) +
         "\r\n" + Padded(a.city, 20) + "  " + Padded(a.zip, 5) + "\r\n\r\n";
}

// Keeps what the printer had been given by every wait for the operator.
class PrinterWatcher : public HeadlessBackend {
 public:
  PrinterWatcher(std::string_view script, std::string printerPath, std::string snapshotDir)
      : HeadlessBackend(ParseKeyScript(script), {std::move(snapshotDir), ""}),
        printerPath_(std::move(printerPath)) {}

  bool Wait(int timeoutMs, std::vector<InputEvent>& events) override {
    // The file is read before the base class handles the wait, so entry n holds the paper as it
    // stood before the script's key for that wait was acted on.
    printedAtWaits.push_back(ReadFileText(printerPath_));
    return HeadlessBackend::Wait(timeoutMs, events);
  }

  std::vector<std::string> printedAtWaits;

 private:
  std::string printerPath_;
};

class MailingLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.dataDir = league.path() + "/";
    ctx.programDir = league.path() + "/";
    ctx.dictionary = BuiltInDictionary();
    // The printer is an ordinary file in the temporary directory, which lets the tests read back
    // what was sent to it.
    ctx.printerDevice = league / "lpt1.out";
    ctx.currentFile = kPlayer;
    // The labels take nothing from these files, so they are written empty; the player and adult
    // files get their records from WriteAddresses.
    for (int f : {kCharter, kLeague, kTeams, kSponsors, kFields, kUmpires, kScheduls, kSchedata}) {
      Write(f, {});
    }
    WriteAddresses(kAddresses);
  }

  void Write(int file, const std::vector<std::string>& records) {
    std::string bytes;
    // Records are joined with no separator, so each string has to be a complete encoded record
    // already.
    for (const std::string& r : records) bytes += r;
    league.Write(std::string(DataFileName(file)) + ".DAT", bytes);
  }

  // The same people as players and as adults: the labels use fields 0 to 3 of both.
  void WriteAddresses(const std::vector<Address>& addresses) {
    for (int file : {kPlayer, kAdults}) {
      std::vector<std::string> records;
      for (const Address& a : addresses) {
        records.push_back(EncodeRecord(ctx.dictionary.files[static_cast<std::size_t>(file)],
                                       {{0, a.name}, {1, a.street}, {2, a.city}, {3, a.zip}}));
      }
      Write(file, records);
    }
  }

  // Runs the labels over every record on file in record order, as the main loop runs them
  // after the order, the selection and the name option. true when they were abandoned.
  bool Run(std::string_view script, int nameOrder) {
    files = DataFiles::Open(ctx);
    testing::Restart(run, ctx, files, script, ctx.printerDevice, league / "snapshots");

    Program& p = run->p;
    // Channels count from 1 while file numbers count from 0, hence the added one.
    p.currentChannel = ctx.currentFile + 1;
    p.nameOrder = nameOrder;
    p.selectedCount = static_cast<int>(files.RecordsOnDisk(ctx.currentFile));
    // The selection is one-based in both slot and value: four records fill slots 1 to 4 with 1 to
    // 4, and slot 0 is left alone.
    for (int i = 1; i <= p.selectedCount; ++i) {
      p.selectedRecords[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    try {
      MailingLabels(p);
    } catch (const Abandon&) {
      // Abandoning must close the report channel just as a normal finish does, so both ways out
      // check it.
      EXPECT_FALSE(p.reportChannel.IsOpen());
      return true;
    } catch (const ScriptEnded&) {
      // Running out of keys is recorded as a failure, then falls through to return false, so a
      // caller expecting a completed run still gets this message.
      ADD_FAILURE() << "the labels waited for more than the script gives";
    }
    EXPECT_FALSE(p.reportChannel.IsOpen());
    return false;
  }

  std::string Printed() const { return ReadFileText(ctx.printerDevice); }
  std::string SetUpTexts() const { return ctx.printerInit + ctx.printerNormal; }
  long Beeps() const {
    const std::vector<std::string>& events = run->backend.Events();
    // The leading space matters: it counts an event ending in " beep" but leaves out "error-beep",
    // where a hyphen stands before the word.
    return std::count_if(events.begin(), events.end(),
                         [](const std::string& e) { return e.ends_with(" beep"); });
  }

  // Members are destroyed in reverse order, so the program in run goes before the files and
  // context it was given, and the directory goes last. Keep this order when adding members.
  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  std::unique_ptr<testing::TestProgram<PrinterWatcher>> run;
};

TEST_F(MailingLabelsTest, EveryRecordPrintsOneLabelWithItsNameAsChosen) {
  struct Case {
    const char* what;
    int file;
    int nameOrder;
    const char* topLineKeys;  // before the Enter that takes the top line
    std::string topLine;
    std::vector<std::string> names;
  };
  const std::vector<std::string> stored = {"ADAMS, AMY", "WASHINGTON-LEE, CHRISTINA", "PRINCE", ""};
  // PRINCE has no comma and the last record is empty, so swapping must leave both unchanged. The
  // name of 25 characters fills its field exactly when stored and drops to 24 when swapped, as the
  // comma goes.
  const Case cases[] = {
      {"players, names as stored", kPlayer, 0, "", "To the Parents of:", stored},
      {"players, names swapped",
       kPlayer,
       1,
       "",
       "To the Parents of:",
       {"AMY ADAMS", "CHRISTINA WASHINGTON-LEE", "PRINCE", ""}},
      {"adults", kAdults, 0, "", "TO:", stored},
      {"a top line of the operator's", kPlayer, 0, "Ctrl-Y \"FAMILY OF\"", "FAMILY OF", stored},
  };
  for (const Case& c : cases) {
    ctx.currentFile = c.file;
    // The cases share one printer path; removing the file ensures that the text compared below
    // comes from this case alone.
    fs::remove(ctx.printerDevice);
    // The top line, the printer, and yes, the first label lines up.
    EXPECT_FALSE(Run(std::string(c.topLineKeys) + " Enter \"1\" Enter", c.nameOrder)) << c.what;
    std::string expected = SetUpTexts();
    for (std::size_t i = 0; i < kAddresses.size(); ++i) {
      expected += Label(c.topLine, c.names[i], kAddresses[i]);
    }
    EXPECT_EQ(Printed(), expected) << c.what;
  }
}

TEST_F(MailingLabelsTest, TheTopLineIsAskedInAFieldOfTwentyTwoOverTheProgressScreen) {
  EXPECT_TRUE(Run("Snap top Esc", 0));
  EXPECT_TRUE(testing::ScreenMatches(R"(





Enter TOPLINE Desired: To the Parents of:


Printing Record       of 4













                   Press F2 to pause, ESC to stop printing


)",
                                     ReadFileText(league / "snapshots/top.txt")));
  const std::string attrs = ReadFileText(league / "snapshots/top.attr");
  const auto attrAt = [&](int col) {
    // The attribute dump has two hex digits per cell and a line end per row, 80 * 2 + 1 = 161
    // characters. Row 6 therefore starts at 5 * 161 = 805, and column 24 is read at 805 + 46 =
    // 851.
    return std::stoi(attrs.substr(static_cast<std::size_t>(5 * 161 + (col - 1) * 2), 2), nullptr,
                     16);
  };
  // The cursor stands on the first cell of the field.
  EXPECT_EQ(attrAt(24), ctx.menuSelectAttr);
  // The prompt and its blank take 23 columns, so a field of 22 covers columns 24 to 45, and column
  // 46 must already have another colour.
  EXPECT_EQ(attrAt(25), ctx.promptAttr);
  EXPECT_EQ(attrAt(45), ctx.promptAttr);
  EXPECT_NE(attrAt(46), ctx.promptAttr);
}

TEST_F(MailingLabelsTest, AnswerNRepeatsTheFirstLabelUntilTheOperatorIsSatisfied) {
  // Three answers of N give four copies of the first label; the final Enter accepts the default
  // yes. The other records then follow once each without further questions.
  EXPECT_FALSE(Run("Enter \"1\" \"N\" Enter \"N\" Enter \"N\" Enter Enter", 0));
  const std::string first = Label("To the Parents of:", "ADAMS, AMY", kAddresses[0]);
  std::string expected = SetUpTexts() + first + first + first + first;
  for (std::size_t i = 1; i < kAddresses.size(); ++i) {
    expected += Label("To the Parents of:", kAddresses[i].name, kAddresses[i]);
  }
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(Beeps(), 4) << "every question beeps";
  // The operator judges the paper: each label is all there when the question waits.
  const std::vector<std::string>& waits = run->backend.printedAtWaits;
  // The script has nine keys and one wait for each. Waits 0 and 1 belong to the top line and the
  // destination, so the four questions begin at waits 2, 4, 6 and 8.
  ASSERT_EQ(waits.size(), 9u);
  for (int asked = 1; asked <= 4; ++asked) {
    std::string sofar = SetUpTexts();
    for (int i = 0; i < asked; ++i) sofar += first;
    // The top line and the destination, then two keys for every question before.
    EXPECT_EQ(waits[static_cast<std::size_t>(2 + 2 * (asked - 1))], sofar) << asked;
  }
}

TEST_F(MailingLabelsTest, LeavingTheQuestionsEndsTheRunWithWhatWasPrinted) {
  struct Case {
    const char* what;
    const char* script;
    bool printed;  // the first label was printed
  };
  const Case cases[] = {
      {"Esc at the top line", "Esc", false},
      {"an emptied top line", "Ctrl-Y Enter", false},
      {"Esc at the check", "Enter \"1\" Esc", true},
      {"an empty answer at the check", "Enter \"1\" Ctrl-Y Enter", true},
      {"Esc after a repeat", "Enter \"1\" \"N\" Enter Esc", true},
  };
  for (const Case& c : cases) {
    fs::remove(ctx.printerDevice);
    EXPECT_TRUE(Run(c.script, 0)) << c.what;
    if (!c.printed) {
      EXPECT_FALSE(fs::exists(ctx.printerDevice)) << c.what << ": no destination was asked";
      continue;
    }
    const std::string first = Label("To the Parents of:", "ADAMS, AMY", kAddresses[0]);
    const std::string printed = Printed();
    // Only the beginning is compared, because the case with a repeat has a second copy of the
    // label after it.
    EXPECT_EQ(printed.substr(0, SetUpTexts().size() + first.size()), SetUpTexts() + first)
        << c.what;
    // The second name being absent shows that the run stopped at the check, and the missing form
    // feed shows that abandoning ejects no page.
    EXPECT_EQ(printed.find(kAddresses[1].name), std::string::npos) << c.what;
    EXPECT_EQ(printed.find('\f'), std::string::npos) << c.what;
  }
}

TEST_F(MailingLabelsTest, OneHundredLabelsAreSixHundredLinesWithoutAPageEject) {
  std::vector<Address> addresses;
  for (int i = 1; i <= 100; ++i) {
    addresses.push_back(
        {"PLAYER " + std::to_string(i), std::to_string(i) + " MAIN ST", "LAKESIDE, MN", "55555"});
  }
  WriteAddresses(addresses);
  // With 66 lines to a page, 600 lines would run past nine full pages, so a page break in the
  // label code would show up here.
  ctx.pageLength = 66;
  EXPECT_FALSE(Run("Enter \"1\" Enter", 0));
  const std::string printed = Printed();
  ASSERT_EQ(printed.substr(0, SetUpTexts().size()), SetUpTexts());
  std::size_t lines = 0;
  // Stepping by two moves past the whole pair, so the two line ends that close a label count
  // separately. The set-up texts are searched too and must add no line end for the total to be 100
  // * 6.
  for (std::size_t at = 0; (at = printed.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 600u);
  EXPECT_EQ(printed.find('\f'), std::string::npos);
  EXPECT_TRUE(printed.ends_with(Label("To the Parents of:", "PLAYER 100", addresses.back())));
}

TEST(NameOrderStepTest, TheMenuSetsTheNameOrderOrAbandons) {
  struct Case {
    const char* script;
    bool abandoned;
    int nameOrder;
  };
  const Case cases[] = {
      {"Enter", false, 0},
      {"Down Enter", false, 1},
      {"Esc", true, 7},
      {"Alt-M", true, 7},
  };
  for (const Case& c : cases) {
    // The snapshot comes before the case's own keys, so every case compares the same freshly
    // opened menu.
    testing::TestProgram<testing::HarnessBackend> run(std::string("Snap menu ") + c.script);
    Program& p = run.p;
    // 7 is neither menu result, so finding it afterwards proves that abandoning left the order
    // untouched, while 0 proves that plain Enter really stored the first choice.
    p.nameOrder = 7;
    bool abandoned = false;
    try {
      NameOrderStep(p);
    } catch (const Abandon&) {
      abandoned = true;
    }
    EXPECT_EQ(abandoned, c.abandoned) << c.script;
    EXPECT_EQ(p.nameOrder, c.nameOrder) << c.script;
    EXPECT_TRUE(testing::ScreenMatches(R"(





      ╓──*** SELECT NAME OPTION ***──╖
      ║  Print NAMES as Last, First  ║
      ║  Print NAMES as First Last   ║
      ╙──────────────────────────────╜

 Select using UP,DOWN,HOME,END,1st character - Press ENTER














)",
                                       run.backend.Txt("menu")))
        << c.script;
  }
}

}  // namespace
}  // namespace vevuz1
