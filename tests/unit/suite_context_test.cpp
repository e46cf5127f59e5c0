/*
 * Tests how a context file becomes a SuiteContext and how one is written and loaded back.
 * LoadSuiteContext parses the TOML text, fills in defaults, turns relative paths into paths seen
 * from the context file's folder and reads the dictionary if one is named. A table of broken
 * set-ups runs it together with DataFiles::Open and pins the one-line error of each.
 * WriteSuiteContext must give a file that loads back equal from another folder and that only its
 * owner can read. The tests work in temporary folders, so expected paths are built from those.
 */
#include "data/suite_context.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/record_codec.h"
#include "support/env_setting.h"
#include "platform/printer_device.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace vevuz1 {
namespace {

// A league of ten empty data files in dir/league/, where a context without data_dir looks.
void WriteEmptyLeague(const TempDir& dir) {
  // An empty file holds zero records, a whole number for any record length, so these files pass
  // the size check until a case spoils one.
  for (int f = 0; f < kFileCount; ++f)
    dir.Write(std::string("league/") + DataFileName(f) + ".DAT", "");
}

std::string Replace(std::string text, std::string_view from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains from is not
  // replaced again. from must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string TodayAsMmDdYy(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

// One bad set-up and its message. The test writes the league and the context, runs spoil and then
// loads, so spoil may remove or replace what is already there.
struct BrokenContext {
  const char* name;
  // An empty text is a different case from nullptr: the file exists and gives the defaults.
  const char* context;  // nullptr: there is no context file
  // A plain function pointer, so the lambdas in the table can capture nothing and get what they
  // need from the folder passed in.
  void (*spoil)(const TempDir&);
  // {P} stands for the context file, {D} for the data folder, {T} for the test folder; a
  // final '*' leaves the rest to the TOML parser's own words.
  const char* message;
};

void Nothing(const TempDir&) {}

const BrokenContext kBroken[] = {
    {"Missing", nullptr, Nothing,
     "vevuz1: cannot read context file '{P}': No such file or directory"},
    {"BadToml", "[screen]\nfg = = 3\n", Nothing, "vevuz1: {P}:2:6: *"},
    // The parser quotes the line end it met; the message still is one line.
    {"BadTomlAtALineEnd", "[screen]\nmonochrome = f\n", Nothing, "vevuz1: {P}:2:15: *"},
    {"UnterminatedString", "[printer]\ninit = \"\\u001B@\n", Nothing, "vevuz1: {P}:2:16: *"},
    {"UnknownKey", "[screen]\nfg = 1\nfgg = 2\n", Nothing,
     "vevuz1: {P}:3: unknown key 'screen.fgg'"},
    {"UnknownTopLevelKey", "colour = 1\n", Nothing, "vevuz1: {P}:1: unknown key 'colour'"},
    // A quoted key may hold any character; it is shown escaped, on the one line.
    {"UnknownKeyWithALineEnd", "\"a\\nb\" = 1\n", Nothing, "vevuz1: {P}:1: unknown key 'a\\nb'"},
    {"UnknownTableWithAnEscape", "[\"\\u001B[2J\"]\n", Nothing,
     "vevuz1: {P}:1: unknown table '\\x1B[2J'"},
    // Only a regular file of a sensible size is read: a device or a FIFO named here would
    // exhaust memory or hold the start-up for ever.
    {"DictionaryNotARegularFile", "[suite]\ndictionary = \"/dev/zero\"\n", Nothing,
     "vevuz1: cannot read dictionary file '/dev/zero': not a regular file"},
    {"ContextTooLarge", nullptr,
     [](const TempDir& d) { d.Write("SUITE.TOML", std::string(2 << 20, '#') + "\n"); },
     "vevuz1: cannot read context file '{P}': larger than 1 MiB"},
    {"UnknownTable", "[suite]\n\n[sreen]\nfg = 1\n", Nothing,
     "vevuz1: {P}:3: unknown table 'sreen'"},
    {"TableInsideATable", "[printer.extra]\nx = 1\n", Nothing,
     "vevuz1: {P}:1: unknown table 'printer.extra'"},
    {"SectionNotATable", "suite = 1\n", Nothing, "vevuz1: {P}:1: 'suite' must be a table"},
    {"TextForInteger", "[screen]\nfg = \"blue\"\n", Nothing,
     "vevuz1: {P}:2: 'screen.fg' must be an integer"},
    {"FloatForInteger", "[printer]\npage_length = 66.0\n", Nothing,
     "vevuz1: {P}:2: 'printer.page_length' must be an integer"},
    {"IntegerForText", "[suite]\ndata_dir = 3\n", Nothing,
     "vevuz1: {P}:2: 'suite.data_dir' must be a string"},
    {"ColourTooHigh", "[screen]\nbg = 32\n", Nothing,
     "vevuz1: {P}:2: 'screen.bg' must be 0 to 31, not 32"},
    {"AttributeTooHigh", "[screen]\nmenu_attr = 0x100\n", Nothing,
     "vevuz1: {P}:2: 'screen.menu_attr' must be 0 to 255, not 256"},
    {"PageLengthZero", "[printer]\npage_length = 0\n", Nothing,
     "vevuz1: {P}:2: 'printer.page_length' must be 1 to 32767, not 0"},
    {"ReportChannelTooHigh", "[printer]\nreport_channel = 256\n", Nothing,
     "vevuz1: {P}:2: 'printer.report_channel' must be 1 to 255, not 256"},
    {"PlayerOrderTooHigh", "[suite]\nplayer_index_order = 7\n", Nothing,
     "vevuz1: {P}:2: 'suite.player_index_order' must be 0 to 6, not 7"},
    {"AdultOrderTooHigh", "[suite]\nadult_index_order = 5\n", Nothing,
     "vevuz1: {P}:2: 'suite.adult_index_order' must be 0 to 4, not 5"},
    {"HelpTopicPast16Bits", "[suite]\nhelp_topic = 32768\n", Nothing,
     "vevuz1: {P}:2: 'suite.help_topic' must be 0 to 32767, not 32768"},
    {"NegativeMemory", "[suite]\nmemory_bytes = -1\n", Nothing,
     "vevuz1: {P}:2: 'suite.memory_bytes' must be 0 or more, not -1"},
    {"CharacterOutsideCp437", "[printer]\ninit = \"\\u001B\u20AC\"\n", Nothing,
     "vevuz1: {P}:2: 'printer.init' holds U+20AC, which code page 437 does not have"},
    {"StateArrayTooShort", "[state]\nmax_records = [1, 2, 3]\n", Nothing,
     "vevuz1: {P}:2: 'state.max_records' must be an array of 10 integers, one per data file"},
    {"StateArrayNotAnArray", "[state]\nrecord_count = 4\n", Nothing,
     "vevuz1: {P}:2: 'state.record_count' must be an array of 10 integers, one per data file"},
    {"StateValuePast16Bits", "[state]\nnext_record = [2, 2, 2, 2, 2, 2, 2, 2, 2,\n  40000]\n",
     Nothing, "vevuz1: {P}:3: 'state.next_record[9]' must be -32768 to 32767, not 40000"},
    {"StateTextInArray", "[state]\nnext_record = [2, 2, 2, 2, \"2\", 2, 2, 2, 2, 2]\n", Nothing,
     "vevuz1: {P}:2: 'state.next_record[4]' must be an integer"},
    {"PaperUnknown", "[pdf]\npaper = \"A4\"\n", Nothing,
     "vevuz1: {P}:2: 'pdf.paper' must be \"letter\" or \"a4\", not \"A4\""},
    {"LabelSheetUnknown", "[pdf]\nlabels = \"avery5161\"\n", Nothing,
     "vevuz1: {P}:2: 'pdf.labels' must be \"\", \"avery5160\" or \"avery-l7160\", not "
     "\"avery5161\""},
    {"PaperNotAString", "[pdf]\npaper = 4\n", Nothing,
     "vevuz1: {P}:2: 'pdf.paper' must be a string"},
    {"MarginTooWide", "[pdf]\nmargin_left = 2.5\n", Nothing,
     "vevuz1: {P}:2: 'pdf.margin_left' must be 0 to 2, not 2.5"},
    {"MarginBelowTheSheet", "[pdf]\nmargin_top = -0.25\n", Nothing,
     "vevuz1: {P}:2: 'pdf.margin_top' must be 0 to 2, not -0.25"},
    {"MarginNotANumber", "[pdf]\nmargin_top = nan\n", Nothing,
     "vevuz1: {P}:2: 'pdf.margin_top' must be 0 to 2, not nan"},
    {"MarginAsText", "[pdf]\nmargin_left = \"0.5in\"\n", Nothing,
     "vevuz1: {P}:2: 'pdf.margin_left' must be a number"},
    {"UnknownPdfKey", "[pdf]\nmargin_bottom = 1\n", Nothing,
     "vevuz1: {P}:2: unknown key 'pdf.margin_bottom'"},
    {"CurrentFileTooHigh", "[state]\ncurrent_file = 10\n", Nothing,
     "vevuz1: {P}:2: 'state.current_file' must be 0 to 9, not 10"},
    {"MissingDataFile", "",
     [](const TempDir& d) { std::filesystem::remove(d / "league/PLAYER.DAT"); },
     "vevuz1: {P}: data file '{D}PLAYER.DAT' not found"},
    {"DataDirElsewhere", "[suite]\ndata_dir = \"nowhere\"\n", Nothing,
     "vevuz1: {P}: data file '{T}/nowhere/CHARTER.DAT' not found"},
    {"RecordsCutShort", "",
     [](const TempDir& d) { d.Write("league/PLAYER.DAT", std::string(500, ' ')); },
     "vevuz1: {P}: data file '{D}PLAYER.DAT' is 500 bytes, not a whole number of 376-byte "
     "records: the dictionary does not fit it"},
    {"DictionaryNotFittingData", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) {
       // One field of width 10 makes a record of 10 bytes. The 25 bytes written below are two
       // records and a half, so the data file cannot belong to this dictionary.
       d.Write("dict.toml",
               "[SPONSORS]\nlast_field = 0\nentry_length = 12\n"
               "fields = [{ number = 0, name = \"NAME\", width = 10 }]\n");
       d.Write("league/SPONSORS.DAT", std::string(25, ' '));
     },
     "vevuz1: {P}: data file '{D}SPONSORS.DAT' is 25 bytes, not a whole number of 10-byte "
     "records: the dictionary does not fit it"},
    {"DictionaryMissing", "[suite]\ndictionary = \"dict.toml\"\n", Nothing,
     "vevuz1: cannot read dictionary file '{T}/dict.toml': No such file or directory"},
    {"DictionaryBadWidth", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) {
       d.Write("dict.toml",
               "[PLAYER]\nlast_field = 3\nentry_length = 20\n\n[[PLAYER.fields]]\n"
               "number = 1\nwidth = 0\n");
     },
     "vevuz1: {T}/dict.toml:7: 'PLAYER.fields[0].width' must be 1 to 255, not 0"},
    {"DictionaryFieldPastLast", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) {
       d.Write("dict.toml",
               "[ADULTS]\nlast_field = 3\nentry_length = 20\nfields = [\n"
               "  { number = 1 },\n  { number = 4 },\n]\n");
     },
     "vevuz1: {T}/dict.toml:6: 'ADULTS.fields[1].number' must be 0 to 3, not 4"},
    {"DictionaryRepeatedField", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) {
       // Both numbers are in range; the second use of 1 is the one reported.
       d.Write("dict.toml",
               "[ADULTS]\nlast_field = 3\nentry_length = 20\nfields = [\n"
               "  { number = 1 },\n  { number = 1 },\n]\n");
     },
     "vevuz1: {T}/dict.toml:6: 'ADULTS.fields[1].number' repeats field 1"},
    {"DictionaryUnknownFile", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) { d.Write("dict.toml", "[PLAYERS]\nlast_field = 3\n"); },
     "vevuz1: {T}/dict.toml:1: unknown table 'PLAYERS'"},
    {"DictionaryWithoutLastField", "[suite]\ndictionary = \"dict.toml\"\n",
     [](const TempDir& d) { d.Write("dict.toml", "[FIELDS]\nentry_length = 20\n"); },
     "vevuz1: {T}/dict.toml:1: 'FIELDS' needs last_field"},
};

class BrokenContextTest : public ::testing::TestWithParam<BrokenContext> {};

TEST_P(BrokenContextTest, StopsWithItsOneLine) {
  const BrokenContext& c = GetParam();
  TempDir dir;
  WriteEmptyLeague(dir);
  const std::string path = dir / "SUITE.TOML";
  // With nullptr nothing is written here, and spoil may write the file itself, as the too-large
  // case does. spoil runs last so that it finds the league in place.
  if (c.context) dir.Write("SUITE.TOML", c.context);
  c.spoil(dir);
  std::string expected = Replace(c.message, "{P}", path);
  expected = Replace(expected, "{D}", dir / "league/");
  expected = Replace(expected, "{T}", dir.path());
  try {
    const SuiteContext context = LoadSuiteContext(path);
    // Opening the data files belongs to the same try, since a case may fail at either step and
    // both report a ContextError.
    DataFiles::Open(context);
    ADD_FAILURE() << "no error; expected: " << expected;
  } catch (const ContextError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    // With a final '*' only the start is compared, up to the position; the length check then makes
    // sure that the parser's own words follow.
    if (expected.back() == '*') {
      expected.pop_back();
      EXPECT_EQ(what.substr(0, expected.size()), expected);
      EXPECT_GT(what.size(), expected.size());
    } else {
      EXPECT_EQ(what, expected);
    }
  }
}

// Each case's name becomes part of a test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(SuiteContext, BrokenContextTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

class SuiteContextTest : public ::testing::Test {
 protected:
  SuiteContext Load(std::string_view text, std::string_view name = "SUITE.TOML") {
    return LoadSuiteContext(dir.Write(name, text));
  }
  TempDir dir;
};

TEST_F(SuiteContextTest, EmptyFileGivesEveryDefault) {
  // The clock is read before and after because midnight may pass in between; the report date has
  // to match one of the two.
  const std::time_t before = std::time(nullptr);
  const SuiteContext c = Load("");
  const std::time_t after = std::time(nullptr);

  EXPECT_EQ(c.contextFile, dir / "SUITE.TOML");
  EXPECT_EQ(c.dataDir, dir / "league/");
  EXPECT_EQ(c.programDir, dir.path() + "/");
  EXPECT_EQ(c.helpFile, dir / "league/VEVHELP");
  EXPECT_EQ(c.masterFile, "MASTER.DAT");
  EXPECT_EQ(c.dictionaryFile, "");
  EXPECT_EQ(c.dictionary, BuiltInDictionary());
  EXPECT_EQ(c.memoryBytes, 8388608);
  EXPECT_EQ(c.helpTopic, 1);
  EXPECT_EQ(c.normalAttr, 0x17);
  EXPECT_EQ(c.menuSelectAttr, 0x4F);
  EXPECT_EQ(c.printerDevice, "cups-text:");
  EXPECT_EQ(c.printerLabel, "LPT1");
  EXPECT_EQ(c.reportChannel, 11);
  EXPECT_EQ(c.pageLength, 66);
  EXPECT_EQ(c.pageEject, "\f");
  EXPECT_EQ(c.printerInit, "\x1B@");
  EXPECT_EQ(c.printerDF, "\x1BW0");
  EXPECT_EQ(c.pdfPaper, "letter");
  // No value means that the margin was not given, which 0 could not say, as 0 is a margin one may
  // set.
  EXPECT_EQ(c.pdfMarginLeft, std::nullopt);
  EXPECT_EQ(c.pdfMarginTop, std::nullopt);
  EXPECT_EQ(c.pdfLabels, "");
  EXPECT_EQ(c.pdfFont, "");
  EXPECT_TRUE(c.reportDate == TodayAsMmDdYy(before) || c.reportDate == TodayAsMmDdYy(after))
      << c.reportDate;
  EXPECT_EQ(c.nextRecord, (std::array<std::int16_t, kFileCount>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(c.maxRecords, (std::array<std::int16_t, kFileCount>{}));
  EXPECT_EQ(c.currentFile, 0);
  EXPECT_EQ(c.currentRecord, 1);
}

TEST_F(SuiteContextTest, KeysLeftOutKeepTheirDefaults) {
  const SuiteContext c = Load("[screen]\nfg = 14\n\n[printer]\npage_length = 88\n");
  EXPECT_EQ(c.screenFg, 14);
  EXPECT_EQ(c.screenBg, 0);
  EXPECT_EQ(c.pageLength, 88);
  EXPECT_EQ(c.reportChannel, 11);
  // Two literals, because \x takes in every hex digit that follows: "\x1BE" would be one
  // character, not ESC and E.
  EXPECT_EQ(c.printerBoldOn,
            "\x1B"
            "E");
}

struct PathCase {
  const char* name;
  const char* dataDir;   // as written in the context file in dir/conf/
  const char* expected;  // {T}: the test folder
};

// ".." and "." stay in the result as written; the context's folder is put in front and a slash is
// added where it is lacking. An empty data_dir is the context's own folder, and a path that starts
// with a slash gets no folder in front.
const PathCase kDataDirs[] = {
    {"FolderWithSlash", "league/", "{T}/conf/league/"},
    {"FolderWithoutSlash", "league", "{T}/conf/league/"},
    {"Parent", "../common", "{T}/conf/../common/"},
    {"Absolute", "/srv/league", "/srv/league/"},
    {"AbsoluteWithSlash", "/srv/league/", "/srv/league/"},
    {"Empty", "", "{T}/conf/"},
    {"Dot", ".", "{T}/conf/./"},
};

class DataDirTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataDirTest, IsSeenFromTheContextFolderAndEndsInASlash) {
  TempDir dir;
  // Written to conf/, so that a path seen from the test folder itself would not match.
  const std::string path = dir.Write(
      "conf/SUITE.TOML", std::string("[suite]\ndata_dir = \"") + GetParam().dataDir + "\"\n");
  EXPECT_EQ(LoadSuiteContext(path).dataDir, Replace(GetParam().expected, "{T}", dir.path()));
}

INSTANTIATE_TEST_SUITE_P(SuiteContext, DataDirTest, ::testing::ValuesIn(kDataDirs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuiteContextTest, OtherPathsAreSeenFromTheContextFolder) {
  // The file has to exist, as loading the context reads it at once; an empty text is enough.
  dir.Write("conf/dict.toml", "");
  const SuiteContext c = Load(
      "[suite]\nprogram_dir = \"../bin\"\nhelp_file = \"help/VEVHELP\"\n"
      "dictionary = \"dict.toml\"\nmaster_file = \"MASTER2.DAT\"\n"
      "[printer]\ndevice = \"out/printer.txt\"\n",
      "conf/SUITE.TOML");
  EXPECT_EQ(c.programDir, dir / "conf/../bin/");
  EXPECT_EQ(c.helpFile, dir / "conf/help/VEVHELP");  // the help viewer adds ".DAT"
  EXPECT_EQ(c.dictionaryFile, dir / "conf/dict.toml");
  EXPECT_EQ(c.masterFile, "MASTER2.DAT");  // a name inside the data folder, not a path
  EXPECT_EQ(c.printerDevice, dir / "conf/out/printer.txt");
}

TEST_F(SuiteContextTest, QueuesAndCommandsAreNotPaths) {
  // The prefixes cups: and cups-text: and a leading '|' keep the text as written; without them a
  // relative name would get the folder in front, as out/printer.txt does in the test above. An
  // absolute path needs none.
  EXPECT_EQ(Load("[printer]\ndevice = \"cups:office\"\n").printerDevice, "cups:office");
  EXPECT_EQ(Load("[printer]\ndevice = \"cups-text:\"\n").printerDevice, "cups-text:");
  EXPECT_EQ(Load("[printer]\ndevice = \"|lp -d office\"\n").printerDevice, "|lp -d office");
  EXPECT_EQ(Load("[printer]\ndevice = \"/dev/usb/lp0\"\n").printerDevice, "/dev/usb/lp0");
}

// A PDF printer's file or folder is seen from the context folder, or from the home folder;
// "pdf:" alone is the context folder.
TEST_F(SuiteContextTest, APdfPrintersPathIsSeenFromTheContextFolderOrHome) {
  // HOME points into the test folder, so what "~/" becomes is known and does not depend on who
  // runs the test.
  testing::EnvSetting home("HOME", dir / "home");
  struct Case {
    const char* device;
    std::string resolved;
  };
  // Only "~/" means the home folder; "~other" is taken as an ordinary name in the context folder.
  // The pdf: prefix stays on, and a closing slash is kept.
  const Case cases[] = {
      {"pdf:prints/", "pdf:" + (dir / "conf/prints/")},
      {"pdf:../out/phonebook.pdf", "pdf:" + (dir / "conf/../out/phonebook.pdf")},
      {"pdf:/srv/prints/", "pdf:/srv/prints/"},
      {"pdf:~/league-prints/", "pdf:" + (dir / "home/league-prints/")},
      {"pdf:~other/x.pdf", "pdf:" + (dir / "conf/~other/x.pdf")},
      {"pdf:", "pdf:" + (dir / "conf/")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(std::string("[printer]\ndevice = \"") + c.device + "\"\n", "conf/SUITE.TOML")
                  .printerDevice,
              c.resolved)
        << c.device;
  }
  const SuiteContext c = Load(
      "[pdf]\npaper = \"a4\"\nmargin_left = 0.5\nmargin_top = 1\nlabels = \"avery-l7160\"\n"
      "font = \"fonts/mono.ttf\"\n",
      "conf/SUITE.TOML");
  EXPECT_EQ(c.pdfPaper, "a4");
  EXPECT_EQ(c.pdfMarginLeft, 0.5);
  EXPECT_EQ(c.pdfMarginTop, 1.0) << "an integer is a number too";
  EXPECT_EQ(c.pdfLabels, "avery-l7160");
  EXPECT_EQ(c.pdfFont, dir / "conf/fonts/mono.ttf");
}

TEST_F(SuiteContextTest, ADashInTheContextIsAFileBesideIt) {
  // Standard output is only ever the command line's: a context names a file.
  EXPECT_EQ(Load("[printer]\ndevice = \"-\"\n").printerDevice, dir / "-");
  EXPECT_EQ(Load("[printer]\ndevice = \"-\"\n", "conf/SUITE.TOML").printerDevice, dir / "conf/-");
  // A context named from the current folder has no folder to put in front of it.
  dir.Write("SUITE.TOML", "[printer]\ndevice = \"-\"\n");
  // The current folder belongs to the whole process, so it is put back before the checks.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string device = LoadSuiteContext("SUITE.TOML").printerDevice;
  std::filesystem::current_path(before);
  // With "./" in front the name can no longer be taken for the bare "-" of standard output, and
  // PrinterDevice sees a path.
  EXPECT_EQ(device, "./-");
  EXPECT_EQ(PrinterDevice(device).kind, PrinterDevice::Kind::kPath);
}

TEST_F(SuiteContextTest, PrinterTextsAreBytes) {
  const SuiteContext c = Load(
      "[printer]\ninit = \"\\u001B@\\u001Bx\\u0001\"\npage_eject = \"\\r\\f\"\n"
      "bold_on = \"\\u001BE\"\nun = \"\\u0000\"\nlabel = \"Dr\u00fccker \u2591\"\n"
      "report_date = \"12/25/97\"\n");
  EXPECT_EQ(c.printerInit, std::string("\x1B@\x1Bx\x01"));
  EXPECT_EQ(c.pageEject, "\r\f");
  EXPECT_EQ(c.printerBoldOn,
            "\x1B"
            "E");
  EXPECT_EQ(c.printerUN, std::string(1, '\0'));
  // Split after \x81 because the c of "cker" is a hex digit and would join the escape. The two
  // characters outside ASCII arrive as one byte each, not as UTF-8.
  EXPECT_EQ(c.printerLabel,
            "Dr\x81"
            "cker \xB0");  // code page 437 u-umlaut and light shade
  EXPECT_EQ(c.reportDate, "12/25/97");
}

TEST_F(SuiteContextTest, StateTableIsRead) {
  // The values are signed 16-bit numbers, and a negative one such as -181 is taken as it stands.
  const SuiteContext c = Load(
      "[state]\n"
      "max_records = [1, 20, 60, 500, 2000, 200, 20, 40, 10, 500]\n"
      "record_count = [1, 4, 24, 80, 300, 40, 6, 12, 4, 180]\n"
      "next_record = [2, 5, 25, 81, 301, 41, 7, 13, 5, -181]\n"
      "current_file = 4\ncurrent_record = 17\ncurrent_path = \"league/MASTER.DAT\"\n");
  EXPECT_EQ(c.maxRecords,
            (std::array<std::int16_t, kFileCount>{1, 20, 60, 500, 2000, 200, 20, 40, 10, 500}));
  EXPECT_EQ(c.recordCount,
            (std::array<std::int16_t, kFileCount>{1, 4, 24, 80, 300, 40, 6, 12, 4, 180}));
  EXPECT_EQ(c.nextRecord,
            (std::array<std::int16_t, kFileCount>{2, 5, 25, 81, 301, 41, 7, 13, 5, -181}));
  EXPECT_EQ(c.currentFile, 4);
  EXPECT_EQ(c.currentRecord, 17);
  EXPECT_EQ(c.currentPath, "league/MASTER.DAT");
}

TEST_F(SuiteContextTest, DictionaryFileReplacesOnlyTheFilesItNames) {
  dir.Write(
      "dict.toml",
      "[SPONSORS]\nlast_field = 2\nentry_length = 40\nfields = [\n"
      "  { number = 0, name = \"NAME\", width = 30 },\n"
      "  { number = 2, name = \"PAID\", type = 4, width = 8, form = 9, picture = \"$#,###.##\" },\n"
      "]\n");
  const SuiteContext c = Load("[suite]\ndictionary = \"dict.toml\"\n");
  const FileDictionary& sponsors = c.dictionary.files[kSponsors];
  EXPECT_EQ(sponsors.lastField, 2);
  EXPECT_EQ(sponsors.entryLength, 40);
  // Keys left out take defaults: type 1, a form equal to the width, 30, and no picture. PAID gives
  // its own form, 9, beside a width of 8.
  EXPECT_EQ(sponsors.fields[0], (FieldDef{"NAME", 1, 30, 30, ""}));
  EXPECT_EQ(sponsors.fields[1], FieldDef{});  // left out: reserved text 2/2
  EXPECT_EQ(sponsors.fields[2], (FieldDef{"PAID", 4, 8, 9, "$#,###.##"}));
  // Each offset is the sum of the widths before it: 0, 30, and 30 + 2 = 32, since field 1 takes
  // two bytes although the file leaves it out. Adding the last 8 gives the record length 40.
  EXPECT_EQ(sponsors.offsets, (std::vector<int>{0, 30, 32}));
  EXPECT_EQ(sponsors.recordLength, 40);
  EXPECT_EQ(c.dictionary.files[kPlayer], BuiltInDictionary().files[kPlayer]);
}

TEST_F(SuiteContextTest, WrittenContextLoadsBackTheSame) {
  dir.Write("conf/dict.toml", "[CHARTER]\nlast_field = 1\nentry_length = 32\n");
  // The attributes 1 to 5 and texts such as b1, b0, u1 and u0 differ from one another, so two keys
  // swapped in writing show up. Others are hard to write: memory_bytes past 32 bits, the 16-bit
  // limits, and an init text with a NUL, a backslash and a quote.
  SuiteContext original = Load(
      "[suite]\ndata_dir = \"data\"\nprogram_dir = \"/opt/suite/bin\"\nmaster_file = \"M.DAT\"\n"
      "help_file = \"h/HELP\"\nhelp_topic = 12\nplayer_index_order = 3\nadult_index_order = 2\n"
      "dictionary = \"dict.toml\"\nmemory_bytes = 123456789012\n"
      "[screen]\nvideo_page = 1\nsnow_free = 0\nmonochrome = 1\nfg = 15\nbg = 1\n"
      "normal_attr = 1\nprompt_attr = 2\nhighlight_attr = 3\nmenu_attr = 4\nmenu_select_attr = 5\n"
      "[printer]\ndevice = \"out.prn\"\nlabel = \"PRN \u00e9\"\nreport_channel = 12\n"
      "page_length = 60\npage_eject = \"\\f\\r\"\nreport_date = \"01/02/03\"\n"
      "init = \"\\u001B@\\u0000\\\\\\\"\"\nnormal = \"\\u007F\"\ncondensed = \"c\"\n"
      "bold_on = \"b1\"\nbold_off = \"b0\"\np8 = \"p\"\nun = \"u1\"\nuf = \"u0\"\ndn = \"d1\"\n"
      "df = \"d0\"\n"
      "[state]\nmax_records = [1, 2, 3, 4, 5, 6, 7, 8, 9, 32767]\n"
      "record_count = [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8]\n"
      "next_record = [9, 8, 7, 6, 5, 4, 3, 2, 1, -32768]\n"
      "current_file = 5\ncurrent_record = 99\ncurrent_path = \"x/SPONSORS.DBI\"\n",
      "conf/SUITE.TOML");
  original.helpTopic = 7;  // what the program changes before a hand-over
  original.currentFile = 3;

  // A folder other than the original's, so a path written as a relative one would resolve to the
  // wrong place and the comparison would fail.
  TempDir elsewhere;
  const std::string handOver = elsewhere / "handover.toml";
  WriteSuiteContext(original, handOver);
  SuiteContext reloaded = LoadSuiteContext(handOver);
  // This member has to differ, as it names the file loaded; it is made equal so that == can
  // compare the rest.
  reloaded.contextFile = original.contextFile;
  EXPECT_EQ(reloaded, original);

  // A PDF printer and its table, the margins set and unset.
  for (const char* margins : {"margin_left = 0.1\nmargin_top = 1.75\n", ""}) {
    // 0.1 has no exact binary value, so it must be written with enough digits to read back as the
    // same number. The empty text leaves both margins unset, which has to survive as well.
    SCOPED_TRACE(margins);
    SuiteContext pdf = Load(std::string("[printer]\ndevice = \"pdf:prints/\"\n[pdf]\n") + margins +
                                "paper = \"a4\"\nlabels = \"avery5160\"\nfont = \"m.ttf\"\n",
                            "conf/SUITE.TOML");
    WriteSuiteContext(pdf, handOver);
    EXPECT_NE(testing::ReadFileText(handOver).find("\n[pdf]\npaper = \"a4\"\n"), std::string::npos)
        << testing::ReadFileText(handOver);
    reloaded = LoadSuiteContext(handOver);
    reloaded.contextFile = pdf.contextFile;
    EXPECT_EQ(reloaded, pdf);
    EXPECT_EQ(reloaded.printerDevice, "pdf:" + (dir / "conf/prints/"));
    EXPECT_EQ(reloaded.pdfMarginTop.has_value(), *margins != '\0');
  }

  struct stat info {};
  ASSERT_EQ(::stat(handOver.c_str(), &info), 0);
  // The mask drops the file type bits; 0600 is read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Paths are bytes; a folder named in another encoding (0xFF, a Latin-1 letter) is no UTF-8
// text, which a TOML string cannot hold. Such a path goes as the array of its bytes and
// comes back exactly; a path that is UTF-8 stays a string.
TEST_F(SuiteContextTest, PathsThatAreNoUtf8TextComeBackExactly) {
  // 0xFF occurs nowhere in UTF-8, and 0xE4 starts a three-byte sequence that "te" does not
  // continue. The next two look like UTF-8 but break its rules: ED A0 80 encodes the surrogate
  // U+D800, and C0 AF is '/' in two bytes where one is enough. The last, with C3 A9, is proper
  // UTF-8.
  const std::string odd = dir / "Vereinsd\xE4ten \xFF";
  const std::string surrogate = dir / "half \xED\xA0\x80";
  const std::string overlong = dir / "slash \xC0\xAF";
  const std::string fine = dir / "Pok\xC3\xA9mon";
  // Needed on disk: the dictionary is read through this path here and again when the written file
  // is loaded.
  dir.Write("Vereinsd\xE4ten \xFF/dict.toml", "");
  SuiteContext original = Load("");
  original.dataDir = odd + "/league/";
  original.programDir = surrogate + "/bin/";
  original.helpFile = overlong + "/VEVHELP";
  original.dictionaryFile = odd + "/dict.toml";
  // Filled by hand to match dictionaryFile, as loading the written file will do on the way back;
  // == compares both.
  original.dictionary = LoadDictionaryFile(original.dictionaryFile);
  original.printerDevice = fine + "/lpt1.out";
  original.currentPath = odd + "/league/PLAYER.DBI";

  const std::string handOver = dir / "handover.toml";
  WriteSuiteContext(original, handOver);
  const std::string text = testing::ReadFileText(handOver);
  EXPECT_NE(text.find("data_dir = [47, "), std::string::npos) << text;
  EXPECT_NE(text.find("current_path = [47, "), std::string::npos) << text;
  EXPECT_NE(text.find("device = \"" + fine + "/lpt1.out\""), std::string::npos) << text;
  SuiteContext reloaded = LoadSuiteContext(handOver);
  reloaded.contextFile = original.contextFile;
  EXPECT_EQ(reloaded, original);
}

TEST_F(SuiteContextTest, APathAsBytesHoldsByteValuesOnly) {
  struct Case {
    const char* context;
    const char* message;
  };
  const Case cases[] = {
      {"[suite]\ndata_dir = [47, 0]\n", "'suite.data_dir[1]' must be 1 to 255, not 0"},
      {"[suite]\nhelp_file = [47, 256]\n", "'suite.help_file[1]' must be 1 to 255, not 256"},
      {"[state]\ncurrent_path = [\"/\"]\n", "'state.current_path[0]' must be an integer"},
      {"[printer]\ndevice = 7\n", "'printer.device' must be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    const std::string path = dir.Write("SUITE.TOML", c.context);
    try {
      LoadSuiteContext(path);
      ADD_FAILURE() << "no error";
    } catch (const ContextError& e) {
      EXPECT_EQ(e.what(), "vevuz1: " + path + ":2: " + c.message);
    }
  }
  // 47, 116, 109, 112, 47 spell /tmp/, and 255 stays the byte 0xFF.
  EXPECT_EQ(Load("[printer]\ndevice = [47, 116, 109, 112, 47, 255]\n").printerDevice, "/tmp/\xFF");
}

TEST_F(SuiteContextTest, WritingOverAnOpenFileMakesItPrivate) {
  const std::string path = dir.Write("handover.toml", "old");
  // The mode given on opening applies only to a file being created, so a file that is already 0644
  // would keep its mode unless the writer sets it.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  WriteSuiteContext(Load(""), path);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SuiteContextTest, UnwritableHandOverIsAContextError) {
  // The folders do not exist and are not created, so the write fails and the system's own text
  // ends the message.
  const std::string path = dir / "no/such/folder/handover.toml";
  try {
    WriteSuiteContext(Load(""), path);
    ADD_FAILURE() << "no error";
  } catch (const ContextError& e) {
    EXPECT_EQ(e.what(),
              "vevuz1: cannot write context file '" + path + "': No such file or directory");
  }
}

}  // namespace
}  // namespace vevuz1
