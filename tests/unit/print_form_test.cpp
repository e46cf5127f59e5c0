// The form printer: template lines against the lines printed from them, on the printer
// and on the screen, for every marker and code; templates the operator got wrong; and
// the demo league's own templates.

#include "reports/print_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/dictionary.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "league/league_plan.h"
#include "platform/printer.h"
#include "reports/form_references.h"
#include "reports/form_template.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/nameless_files.h"
#include "support/null_backend.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace vevuz1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}

// Template lines as the operator's editor would save them.
std::string Dos(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Printer texts of different lengths, so that a code that is replaced by the wrong text,
// or that moves what follows it by the wrong amount, shows.
void ReadableCodes(SuiteContext& ctx) {
  // The lengths matter as much as the letters: a code takes three columns in a template, and its
  // text here takes from two ("@B") to eight (the date), so text behind it moves left or right or
  // stays.
  ctx.reportDate = "05/01/26";
  ctx.pageEject = "@FF";
  ctx.printerInit = "@I@";
  ctx.printerNormal = "@N";
  ctx.printerCondensed = "@C";
  ctx.printerP8 = "@8";
  ctx.printerBoldOn = "@B";
  ctx.printerBoldOff = "@b";
  ctx.printerUN = "@U1";
  ctx.printerUF = "@U0";
  ctx.printerDN = "@W1";
  ctx.printerDF = "@W0";
}
// What the printer gets before every form.
const std::string kFormStart = "@I@@N";

// No input, except an Esc on the poll the test names.
class StoppingBackend : public testing::NullBackend {
 public:
  explicit StoppingBackend(int escAt) : escAtPoll(escAt) {}
  void Poll(std::vector<InputEvent>& events) override {
    // The count goes up before it is compared, so the first poll is number 1 and an escAtPoll of 0
    // matches none.
    if (++polls == escAtPoll) events.push_back(InputEvent::Key(ch::kEsc, 1));
  }
  int polls = 0;
  int escAtPoll = 0;  // 0: never
};

// A printer that sets the text itself, as a CUPS text queue does.
class TextOnlyPrinter : public PrinterPort {
 public:
  // The text goes to a string of the caller's, because the report channel takes ownership of the
  // port and the test reads the text after closing the channel.
  explicit TextOnlyPrinter(std::string& out) : out_(out) {}
  std::string WhyNotReady() override { return {}; }
  int Open() override { return 0; }
  void Write(std::string_view bytes) override { out_ += bytes; }
  void Flush() override {}
  void Close() override {}
  // This answer is what sets the port apart from a raw printer: the set-up, bold and pitch texts
  // are then left out, while the date and the page eject are still written.
  bool TakesControlCodes() const override { return false; }

 private:
  std::string& out_;
};

// kPrinter goes through MakePrinter to a file, kScreen to a spool file, and kTextPrinter to a
// string in memory.
enum class Output { kPrinter, kScreen, kTextPrinter };

// The tests see three values of formState: 0 for a form printed to its end, 2 for a template that
// could not be read, and 3 for a form stopped with Esc.
struct Printed {
  std::string bytes;
  int formState = 0;
};

// Which form is printed: the file, the record read for it, the name order, with data or
// blank.
struct Form {
  // Records count from 1. A nameOrder of 1 prints "SMITH, JOHN" as "JOHN SMITH", and a withData of
  // 0 prints underscores in place of the record's values.
  int file = kPlayer;
  int record = 1;
  int nameOrder = 0;
  int withData = 1;
};

class PrintFormTest : public ::testing::Test {
 protected:
  // The order counts: the dictionary has to be set before records can be encoded by its layouts,
  // and the data files have to be on the disk before DataFiles::Open is called. The values written
  // here are the ones the expected texts below are made from, so a change to a record changes
  // those too.
  void SetUp() override {
    ctx.dataDir = dir.path() + "/";
    ctx.programDir = dir.path() + "/";
    ctx.dictionary = BuiltInDictionary();
    ReadableCodes(ctx);
    const auto& d = ctx.dictionary.files;
    Write(kCharter, {EncodeRecord(d[kCharter], {{0, std::string("SPRINGFIELD YOUTH BASEBALL")},
                                                {1, std::string("P.O. BOX 2114")},
                                                {2, std::string("SPRINGFIELD, IL")},
                                                {3, std::string("62704")},
                                                {4, std::string("555-2600")},
                                                {5, std::string("ADAMS, AMY")},
                                                {6, std::string("555-2601")},
                                                {7, std::string("4130512")}})});
    // The test cases pick these by number. Record 1 has the ordinary values, with 12.345 to show
    // rounding and a third to show a fraction without a leading zero. Record 2 fills the name's 25
    // columns, and record 3 has 1234.5 for an amount whose form width is 7.
    Write(kPlayer, {
                       // Every kind of value, a half cent among the amounts.
                       EncodeRecord(d[kPlayer], {{0, std::string("SMITH, JOHN")},
                                                 {1, std::string("12 ELM ST")},
                                                 {2, std::string("LAKESIDE, MN")},
                                                 {3, std::string("55555")},
                                                 {4, std::string("555-1234")},
                                                 {5, RecordDate{1987, 7, 4}},
                                                 {6, std::string("12")},
                                                 {12, std::string("Y")},
                                                 {13, 45.5},
                                                 {52, 7LL},
                                                 {58, 1.0 / 3},
                                                 {69, 12.345}}),
                       // A name of exactly 25 characters, no phone, no birth date, and a date
                       // that formats to zeros.
                       EncodeRecord(d[kPlayer], {{0, std::string("WASHINGTON-LEE, CHRISTINA")},
                                                 {25, std::string("\x64\0\0", 3)}}),
                       // An empty name; dues too big for their picture.
                       EncodeRecord(d[kPlayer], {{13, 1234.5}}),
                   });
    Write(kAdults, {EncodeRecord(
                       d[kAdults],
                       {{0, std::string("JONES, MARY")}, {10, std::string("COACH")}, {12, 12LL}})});
    Write(kSponsors, {EncodeRecord(d[kSponsors], {{0, std::string("ACME HARDWARE")},
                                                  {1, std::string("400 MAIN ST")},
                                                  {3, std::string("LAKESIDE, MN")},
                                                  {4, std::string("55555")},
                                                  {5, std::string("BOB ACME")},
                                                  {10, std::string("MAJOR")},
                                                  {11, std::string("CUBS")},
                                                  {12, std::string("7")},
                                                  {13, RecordDate{1996, 2, 3}},
                                                  {14, 1234.5},
                                                  {15, std::string("1001")},
                                                  {17, 250.0},
                                                  {18, 617.25},
                                                  {19, std::string("BALANCE DUE BY JUNE 1")},
                                                  {23, std::string("TM")}})});
    // The other files exist but hold no records.
    for (int f : {kLeague, kTeams, kFields, kUmpires, kScheduls, kSchedata}) Write(f, {});
    files = DataFiles::Open(ctx);
  }

  // Records are joined with nothing between them: the file is a plain run of encoded records, and
  // an empty list makes an empty file.
  void Write(int file, const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    dir.Write(std::string(DataFileName(file)) + ".DAT", bytes);
  }

  // One form from the template at `path`, as the forms run prints it: the output open,
  // the record read for a form with data.
  Printed PrintPath(const std::string& path, Output output, Form form = {}) {
    // A new program and backend for this one form, so the poll that escAtPoll names is counted
    // from this form's first poll.
    testing::TestProgram<StoppingBackend> run(ctx, files, escAtPoll);
    Program& p = run.p;
    const std::string target = dir / (output == Output::kScreen ? "JUNK.$$$" : "lpt1.out");
    // Many forms are printed in one test folder under the same names; a file left by the one
    // before could be taken for this form's output.
    fs::remove(target);
    std::string textPrinted;
    if (output == Output::kScreen) {
      EXPECT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
      // Screen output needs both the spool and this state; the printer branches leave the state as
      // the program starts with it.
      p.output.state = 3;
    } else if (output == Output::kPrinter) {
      std::unique_ptr<PrinterPort> printer = MakePrinter(target);
      EXPECT_EQ(printer->Open(), 0);
      p.reportChannel.AttachPrinter(std::move(printer));
    } else {
      p.reportChannel.AttachPrinter(std::make_unique<TextOnlyPrinter>(textPrinted));
    }
    // PrintForm is given no record number: it prints what the last read left in files. A blank
    // form needs no read, and its cases show that only the charter's fields carry data then.
    if (form.withData == 1) files.ReadRecord(form.file + 1, form.file, form.record);
    Printed printed;
    PrintForm(p, path, form.file, form.nameOrder, form.withData, printed.formState);
    // The spool is read through the channel while that is still open. A printer's output is read
    // only after Close, when what was written has reached the file.
    if (output == Output::kScreen) {
      printed.bytes = testing::SpooledText(p.reportChannel);
    } else {
      p.reportChannel.Close();
      printed.bytes = output == Output::kTextPrinter ? textPrinted : ReadFileText(target);
    }
    return printed;
  }

  // The template is saved as PL1.FRM for adults and sponsors too; which markers count as
  // references follows from form.file and not from the name of the template.
  Printed Print(std::string_view templateBytes, Output output, Form form = {}) {
    return PrintPath(dir.Write("PL1.FRM", templateBytes), output, form);
  }

  // Declared first and so destroyed last: the folder is still there when files goes away.
  TempDir dir;
  SuiteContext ctx;
  DataFiles files;
  int escAtPoll = 0;  // of the backend of every form printed
};

// One template and what it prints on the two outputs. The expected printer text leaves out
// kFormStart, which the test puts in front; the screen gets no set-up text, so its expected text
// is complete.
struct LineCase {
  const char* what;
  std::string lines;    // the template
  std::string printer;  // after the form's set-up texts
  std::string screen;
  int file = kPlayer;
  int record = 1;
  int nameOrder = 0;
  int withData = 1;
};

const std::string kName = "SMITH, JOHN" + Blanks(14);  // 25 columns
const std::string kEnd = "x" + Blanks(130);            // a marker after it is in column 132

// Both outputs the same.
LineCase Same(const char* what, std::string lines, std::string out) {
  return {what, std::move(lines), out, out};
}
// The numbers come in another order than the members of LineCase: record, name order, with data,
// and the file last so that it can be left out. A row ending in "3, 0, 1" is player record 3, name
// as stored, with data.
LineCase Same(const char* what, std::string lines, std::string out, int record, int nameOrder,
              int withData, int file = kPlayer) {
  return {what, std::move(lines), out, out, file, record, nameOrder, withData};
}

// The rows about order fix three passes over a line: charter references, then codes, then record
// references. In "~03^DA" the five characters of 62704 cover "~03^D" before the code is looked
// for, which leaves "62704A". In "\03^DA" the date is put in first, giving "\0305/01/26", and
// 55555 then covers its first five columns: "55555/01/26". Swapping two passes would change which
// text wins where they overlap.
std::vector<LineCase> LineCases() {
  // A reference is overwritten in place for the full form width of its field and does not push the
  // rest along, so templates leave blanks behind it. In "\03\04" the five columns of 55555 cover
  // "\03\0" and only the 4 is left, giving "555554". A code is different: on the printer its text
  // replaces its three columns and moves what follows, while on the screen a printer-only code
  // becomes three blanks. So "^BN\03" prints "@B55555" on paper and three blanks before 55555 on
  // the screen.
  return {
      Same("text, trailing blanks cut", Dos({"HELLO   ", "", "  X"}), "HELLO\r\n\r\n  X\r\n"),
      Same("comments are not printed",
           Dos({"' a note", "REM a remark", "rem a remark", "Rem kept", " ' kept", "RE"}),
           "Rem kept\r\n ' kept\r\nRE\r\n"),
      Same("a line is cut to 132 columns", Dos({std::string(140, 'A')}),
           std::string(132, 'A') + "\r\n"),
      Same("binary bytes pass",
           Dos({std::string("A\0B\x1B\xFF"
                            "C",
                            6)}),
           std::string("A\0B\x1B\xFF"
                       "C\r\n",
                       8)),

      // Charter references.
      Same("charter field, its full width", Dos({"~00" + Blanks(27) + "|"}),
           "SPRINGFIELD YOUTH BASEBALL    |\r\n"),
      Same("charter field covers its form width only", Dos({"~03xyEND"}), "62704END\r\n"),
      Same("charter field the charter does not have", Dos({"~99X ~-1X"}), "   X    X\r\n"),
      Same("charter field in the last column reads field 0", Dos({kEnd + "~"}), kEnd + "S\r\n"),
      Same("charter fields print on a blank form", Dos({"~03  \\03"}), "62704_____\r\n", 1, 0, 0),

      // References of the current file, one kind of field after another.
      Same("text field, full width", Dos({"\\00" + Blanks(22) + "|"}), kName + "|\r\n"),
      Same("a field narrower than its reference", Dos({"\\06| \\12|"}), "12 | Y  |\r\n"),
      Same("date", Dos({"\\05     |"}), "07/04/87|\r\n"),
      Same("no date", Dos({"\\05     |"}), "MO/DY/YR|\r\n", 2, 0, 1),
      Same("a date of zeros", Dos({"\\25     |"}), "__/__/__|\r\n", 2, 0, 1),
      Same("money, a half cent rounded up", Dos({"\\13    | \\69    |"}), "$ 45.50| $ 12.35|\r\n"),
      Same("an amount too big for its picture is cut to the form width", Dos({"\\13    |"}),
           "$%1234.|\r\n", 3, 0, 1),
      Same("integer", Dos({"\\52|"}), "  7|\r\n"),
      Same("a picture wider than the form width", Dos({"\\58 |"}), " .33|\r\n"),
      Same("an empty name is its blanks", Dos({"x \\00" + Blanks(22) + "|"}),
           "x" + Blanks(26) + "|\r\n", 3, 0, 1),
      Same("name swapped", Dos({"\\00" + Blanks(22) + "|"}), "JOHN SMITH" + Blanks(15) + "|\r\n", 1,
           1, 1),
      Same("a 25-character name swapped", Dos({"\\00" + Blanks(22) + "|"}),
           "CHRISTINA WASHINGTON-LEE |\r\n", 2, 1, 1),
      Same("blank form", Dos({"\\00" + Blanks(22) + "|", "\\05     |\\13    |\\06|\\52|"}),
           std::string(25, '_') + "|\r\n__/__/__|_______|__ |___|\r\n", 1, 0, 0),
      Same("blank form, names swapped", Dos({"\\00" + Blanks(22) + "|"}),
           std::string(25, '_') + "|\r\n", 1, 1, 0),
      Same("the other files' markers are text", Dos({"<00 >00"}), "<00 >00\r\n"),
      Same("field numbers as BASIC reads them",
           Dos({"\\ 5     |", "\\x5" + Blanks(22) + "|", "\\.9" + Blanks(23) + "|", "\\99|\\-1|"}),
           "07/04/87|\r\n" + kName + "|\r\n12 ELM ST" + Blanks(17) + "|\r\n   |   |\r\n"),
      Same("a reference covered by the one before it", Dos({"\\03\\04"}), "555554\r\n"),
      Same("a reference in the last three columns is cut at the end",
           Dos({"x" + Blanks(128) + "\\05", "x" + Blanks(129) + "\\5", kEnd + "\\"}),
           "x" + Blanks(128) + "07/\r\n" + "x" + Blanks(129) + "07\r\n" + kEnd + "S\r\n"),
      Same("a reference past column 132 is cut away", Dos({"x" + Blanks(131) + "\\05"}), "x\r\n"),
      Same("adult fields", Dos({">00" + Blanks(22) + "| >12| \\00"}),
           "JONES, MARY" + Blanks(14) + "|  12| \\00\r\n", 1, 0, 1, kAdults),
      Same("sponsor fields", Dos({"<14      | <13     | <00"}),
           "$1,234.50| 02/03/96| ACME HARDWARE\r\n", 1, 0, 1, kSponsors),
      Same("sponsor blank form", Dos({"<14      | <13     |"}), "_________| __/__/__|\r\n", 1, 0, 0,
           kSponsors),

      // Codes.
      Same("date code", Dos({"^DA| ^da|"}), "05/01/26| 05/01/26|\r\n"),
      Same("the date moves a record reference after it", Dos({"^DA \\06|"}), "05/01/26 12 |\r\n"),
      Same("charter references come before codes", Dos({"~03^DA"}), "62704A\r\n"),
      Same("record references come after codes", Dos({"\\03^DA"}), "55555/01/26\r\n"),
      {"form feed: no line end", Dos({"END^FF", "^ff", "NEXT"}), "END@FF@FFNEXT\r\n",
       "ENDNEXT\r\n"},
      {"printer set-up: no line end on the printer", Dos({"^P1", "^P2", "^p6", "^P8", "NEXT"}),
       "@N@C@I@@8NEXT\r\n", "\r\n\r\n\r\n\r\nNEXT\r\n"},
      {"bold, underline and double width", Dos({"^BN BOLD ^BF", "^UNa^uf^dnb^DF"}),
       "@B BOLD @b\r\n@U1a@U0@W1b@W0\r\n", "    BOLD\r\n   a      b\r\n"},
      {"a code moves a record reference by its text", Dos({"^BN\\03"}), "@B55555\r\n",
       "   55555\r\n"},
      {"a pair in mixed case is no code", Dos({"^Ffa^bNb"}), "ab\r\n", "   a   b\r\n"},
      {"unknown codes", Dos({"^ZZa^^^b"}), "ab\r\n", "   a   b\r\n"},
      Same("a code at the end of the line", Dos({kEnd + "^", "x" + Blanks(129) + "^D"}),
           "x\r\nx\r\n"),
      Same("a code in the last three columns", Dos({"x" + Blanks(128) + "^DA"}),
           "x" + Blanks(128) + "05/01/26\r\n"),
  };
}

TEST_F(PrintFormTest, TemplateLinesPrint) {
  // The same template goes to both outputs in turn, so a row shows where paper and screen differ,
  // such as the line end that a printer set-up code drops on the printer only.
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.what);
    const Form form{c.file, c.record, c.nameOrder, c.withData};
    const Printed printer = Print(c.lines, Output::kPrinter, form);
    EXPECT_EQ(printer.bytes, kFormStart + c.printer);
    EXPECT_EQ(printer.formState, 0);
    const Printed screen = Print(c.lines, Output::kScreen, form);
    EXPECT_EQ(screen.bytes, c.screen);
    EXPECT_EQ(screen.formState, 0);
  }
}

TEST_F(PrintFormTest, PrinterThatSetsItsTextGetsNoPrinterTexts) {
  // Two line ends are missing from four line breaks in the template: "^P2" leaves nothing at all,
  // and the line with ^FF ends in the eject. The line with only bold codes in it keeps its own.
  const Printed printed =
      Print(Dos({"^BNa^BF", "^P2", "NEXT", "^DA^FF", "END"}), Output::kTextPrinter);
  // The line ends the printer codes take away stay away: the paper looks the same.
  EXPECT_EQ(printed.bytes, "a\r\nNEXT\r\n05/01/26@FFEND\r\n");
}

TEST_F(PrintFormTest, ReplacementsAreNotReadAgainForCodes) {
  // The replacement texts look like the codes they stand for. A search that started again at the
  // replacement would find the same code there and not get past it.
  ctx.printerBoldOn = "^BN";
  ctx.reportDate = "^DA";
  EXPECT_EQ(Print(Dos({"^BNx^DA"}), Output::kPrinter).bytes, kFormStart + "^BNx^DA\r\n");
}

TEST_F(PrintFormTest, LineEndsOfEveryKind) {
  // A lone LF (an editor of this system), a lone CR (as BASIC reads), a CR LF split over
  // two blocks of reading, and a last line without a line end.
  const std::string text = "A\nB\rC\r\n" + std::string(4088, 'L') + "\r\nD\n\nE";
  // The first seven bytes and the 4088 letters make 4095, so the CR is byte 4096 and its LF byte
  // 4097, on either side of a 4096-byte boundary. Taken as two line ends, they would print an
  // empty line before D. The long line itself is cut to 132 columns.
  EXPECT_EQ(Print(text, Output::kScreen).bytes,
            "A\r\nB\r\nC\r\n" + std::string(132, 'L') + "\r\nD\r\n\r\nE\r\n");
}

TEST_F(PrintFormTest, NinetyLinesAreKept) {
  std::string text;
  std::string expected;
  for (int i = 1; i <= 100; ++i) {
    // Comments on the way do not count.
    if (i % 10 == 0) text += "' comment\r\nREM comment\r\n";
    text += "L" + std::to_string(i) + "\r\n";
    if (i <= 90) expected += "L" + std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(Print(text, Output::kScreen).bytes, expected);
}

TEST_F(PrintFormTest, EmptyTemplatePrintsOnlyTheSetUp) {
  EXPECT_EQ(Print("", Output::kPrinter).bytes, kFormStart);
  EXPECT_EQ(Print("", Output::kScreen).bytes, "");
  // The comment has no line end, so this also covers a last line that is cut off by the end of the
  // file and still has to be dropped.
  EXPECT_EQ(Print("' only a comment", Output::kScreen).bytes, "");
}

TEST_F(PrintFormTest, TemplateThatIsNotThereLeavesTheFormOut) {
  // A folder under the template's name passes a test for being there but cannot be read as a
  // template, so it has to give the same result as a missing file or an empty path.
  fs::create_directory(dir / "PL2.FRM");
  for (const std::string& path : {dir / "PL9.FRM", dir / "PL2.FRM", std::string()}) {
    SCOPED_TRACE(path);
    const Printed printed = PrintPath(path, Output::kPrinter);
    EXPECT_EQ(printed.formState, 2);
    EXPECT_EQ(printed.bytes, "") << "not even the printer set-up";
  }
}

TEST_F(PrintFormTest, StopInTheMiddleOfAForm) {
  escAtPoll = 2;
  const Printed printed = Print(Dos({"LINE 1", "LINE 2", "LINE 3"}), Output::kPrinter);
  EXPECT_EQ(printed.formState, 3);
  EXPECT_EQ(printed.bytes, kFormStart + "LINE 1\r\nPrinting Terminated ...@FF");
}

TEST_F(PrintFormTest, SponsorInvoiceOfTheDemoLeague) {
  std::string invoice;
  for (const NamedFile& form : FormTemplates()) {
    if (form.name == "SP1.FRM") invoice = form.bytes;
  }
  // An invoice missing from the list would otherwise be printed as an empty template, and the
  // failure would look like one of PrintForm.
  ASSERT_FALSE(invoice.empty());
  const Printed printed = Print(invoice, Output::kPrinter, {kSponsors, 1, 0, 1});
  EXPECT_EQ(printed.formState, 0);
  const std::string league = "SPRINGFIELD YOUTH BASEBALL    ";
  // The right-hand block starts in column 52 on the first three lines: 30 + 21, 13 + 13 + 25 and
  // 26 + 25 columns stand before it. The "@B" is not counted, as it takes no room on paper. The
  // last line has only the bold-off text and the eject, with no line end after them.
  const std::string expected =
      kFormStart + "@B" + league + Blanks(21) + "I N V O I C E@b\r\n" + "P.O. BOX 2114" +
      Blanks(13) + Blanks(25) + "Date:         05/01/26\r\n" + "SPRINGFIELD, IL      62704" +
      Blanks(25) + "Tax ID:       4130512\r\n" + "Phone 555-2600  Fax 555-2601\r\n" + "\r\n" +
      "  Bill to:\r\n" + "  ACME HARDWARE" + Blanks(17) + Blanks(6) +
      " Invoice date: 02/03/96\r\n" + "  Attn: BOB ACME" + Blanks(17) + Blanks(6) +
      "Category:     TM\r\n" + "  400 MAIN ST\r\n" + "\r\n" + "  LAKESIDE, MN         55555\r\n" +
      "\r\n" + "  Team sponsored:   MAJOR    CUBS\r\n" + "  Outfield sign:    7\r\n" + "\r\n" +
      "  Amount invoiced:                    $1,234.50\r\n" +
      "    of which for the sign:            $  250.00\r\n" +
      "  Paid to date:                      $   617.25\r\n" + "  Last check:       1001\r\n" +
      "  BALANCE DUE BY JUNE 1\r\n" + "@B\r\n" +
      "  Please make your check payable to SPRINGFIELD YOUTH BASEBALL\r\n" +
      "  and mail it to the address above.  Thank you for supporting our players!\r\n" + "@b@FF";
  EXPECT_EQ(printed.bytes, expected);
}

// Every demo template, on every record of a generated league, with and without data and
// names either way: each reference names a field of its own file or of the charter, and
// nothing of a reference or a code is left on the paper.
TEST(PrintFormDemoLeague, TemplatesPrintOnTheDemoLeague) {
  TempDir dir;
  GenerateLeague(dir.path(), LeagueOptions{.players = 40, .adults = 60, .sponsors = 30});
  SuiteContext ctx = LoadSuiteContext(dir / "SUITE.TOML");
  DataFiles files = DataFiles::Open(ctx);

  struct Kind {
    const char* name;
    int file;
  };
  for (const Kind kind :
       {Kind{"PL1.FRM", kPlayer}, Kind{"AD1.FRM", kAdults}, Kind{"SP1.FRM", kSponsors}}) {
    SCOPED_TRACE(kind.name);
    const std::string path = ctx.dataDir + kind.name;
    std::vector<std::string> lines;
    ASSERT_EQ(ReadFormTemplate(path, lines), 0);
    // Only the marker of the template's own file and the charter's are searched for; the markers
    // of other files are plain text in this template.
    const char marker = RecordMarker(kind.file);
    for (const std::string& line : lines) {
      for (char m : {marker, kCharterMarker}) {
        // The upper limit depends on whose field is named: the charter has its own last field,
        // which differs from that of the record's file.
        const int last = ctx.dictionary.files[m == kCharterMarker ? kCharter : kind.file].lastField;
        // The search goes on one character after the marker, so a reference that starts right
        // behind another is checked as well.
        for (std::size_t at = line.find(m); at != std::string::npos; at = line.find(m, at + 1)) {
          const int field = ReferenceFieldNumber(line, at);
          // A number outside the file's fields would not stop the printing, as PrintForm puts
          // blanks there; only this check of the template text finds a mistyped reference.
          EXPECT_TRUE(field >= 0 && field <= last) << "field " << field << " in: " << line;
        }
      }
    }

    for (const bool screen : {false, true}) {
      testing::TestProgram<> run(ctx, files);
      Program& p = run.p;
      const std::string out = dir / "form.out";
      // The three templates share this file name, so the pages of the one before must not be
      // counted with this one's.
      fs::remove(out);
      if (screen) {
        ASSERT_EQ(p.reportChannel.CreateSpool(dir.path()), 0);
        p.output.state = 3;
      } else {
        std::unique_ptr<PrinterPort> printer = MakePrinter(out);
        ASSERT_EQ(printer->Open(), 0);
        p.reportChannel.AttachPrinter(std::move(printer));
      }
      const long records = files.RecordsOnDisk(kind.file);
      int forms = 0;
      // Each record is read once and printed four times, in both name orders, blank and filled; 40
      // records would give 160 forms.
      for (int r = 1; r <= records; ++r) {
        files.ReadRecord(kind.file + 1, kind.file, r);
        for (const int nameOrder : {0, 1}) {
          for (const int withData : {0, 1}) {
            int formState = 0;
            PrintForm(p, path, kind.file, nameOrder, withData, formState);
            EXPECT_EQ(formState, 0);
            ++forms;
          }
        }
      }
      // The comma closes the channel before the file is read; the other way round, the end of the
      // last form could be missing.
      const std::string printed = screen ? testing::SpooledText(p.reportChannel)
                                         : (p.reportChannel.Close(), ReadFileText(out));
      // These are the markers of the charter and the three files, and the sign that starts a code.
      // The check holds only as long as the generated names and texts contain none of them.
      for (char c : {'~', '\\', '<', '>', '^'}) {
        EXPECT_EQ(printed.find(c), std::string::npos) << "'" << c << "' left on the paper";
      }
      // The eject text is not written to the screen, so there are no pages to count there.
      if (screen) continue;
      // Every form ends its page, and a page holds it.
      const std::string& eject = ctx.pageEject;
      std::size_t pages = 0;
      std::size_t start = 0;
      // The condition sets end, and the step moves start past the eject text. When no further
      // eject is found, start is just behind the last one, which the check after the loop relies
      // on.
      for (std::size_t end; (end = printed.find(eject, start)) != std::string::npos;
           start = end + eject.size()) {
        const std::string page = printed.substr(start, end - start);
        std::size_t lineEnds = 0;
        for (std::size_t at = page.find("\r\n"); at != std::string::npos;
             at = page.find("\r\n", at + 2)) {
          ++lineEnds;
        }
        // Less than, because the last line of a page ends in the eject and has no line end to
        // count: 65 line ends are 66 lines, which just fill a page of 66.
        EXPECT_LT(lineEnds, static_cast<std::size_t>(ctx.pageLength));
        ++pages;
      }
      // One eject for each form: a template without ^FF would run two forms together, and one with
      // a second ^FF would waste a sheet.
      EXPECT_EQ(pages, static_cast<std::size_t>(forms));
      EXPECT_EQ(start, printed.size()) << "nothing after the last form's page";
    }
  }
}

}  // namespace
}  // namespace vevuz1
