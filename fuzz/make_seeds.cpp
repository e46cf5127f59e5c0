// Writes the seed corpora of the fuzz targets: valid inputs in each target's own byte
// layout, made from the same generated league the targets run on. The corpora in
// fuzz/corpus were made with it:
//
//   build-fuzz/vevuz1_make_seeds fuzz/corpus
//
// It only adds or replaces its own seed files (seed-*), so regression inputs kept in the
// corpus stay.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "league/cp437_iconv.h"
#include "league/export_csv.h"

namespace vevuz1::fuzz {
namespace {

// Opens in binary so that carriage returns, NULs and high bytes arrive unchanged; the seeds embed
// these files byte for byte. A missing file throws, and main turns that into exit status 1.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One target's corpus folder, made if need be when the object is built. The "seed-" prefix added
// to each name is what keeps these files apart from other inputs in the same folder.
class Seeds {
 public:
  Seeds(const std::string& root, const std::string& target) : dir_(root + "/" + target) {
    std::filesystem::create_directories(dir_);
  }
  void Add(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_ + "/seed-" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state and turns the write into a no-op, so
    // this test also catches a folder that can't be written to.
    if (!out) throw std::runtime_error("cannot write seed " + name);
  }

 private:
  std::string dir_;
};

// Keeps the low eight bits only, so a value above 255 wraps. Word relies on this to cut its
// argument into two halves.
std::string Byte(int b) {
  return std::string(1, static_cast<char>(b & 0xFF));
}
// Low byte first: Word(66) is 42 00 in hex, and a negative value comes out in two's complement,
// Word(-1) being FF FF.
std::string Word(int w) {
  return Byte(w) + Byte(w >> 8);
}
// Low word first, so 8388608 (0x00800000) becomes 00 00 80 00.
std::string Long(std::uint32_t v) {
  return Word(static_cast<int>(v & 0xFFFF)) + Word(static_cast<int>(v >> 16));
}

// The byte KeysFrom turns into this key.
std::string Key(int ascii, int scan) {
  // The byte is the key's position in OperatorKeys(), so reordering that table changes the meaning
  // of seeds already written, and they have to be made again. A position from 215 to 244 would be
  // counted by Keys as a pointer move.
  const std::vector<ScriptToken>& keys = OperatorKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].ascii == ascii && keys[i].scan == scan) return Byte(static_cast<int>(i));
  // Stops the whole run, since a made-up byte would quietly stand for some other key.
  throw std::runtime_error("no such operator key");
}
// For keys without a character: the table entry must have ascii 0. Char is the counterpart and
// matches only entries whose scan is 0.
std::string Scan(int scan) {
  return Key(0, scan);
}
std::string Char(int ascii) {
  return Key(ascii, 0);
}
// A key list with its count of tokens in front, as the targets read it: a pointer move
// takes three bytes, every other token one.
std::string Keys(const std::string& keys) {
  // Counts tokens, not bytes: MouseTo(8, 10) + Click(0) is the four bytes 220, 7, 9, 201 but two
  // tokens. The count has one byte, so a list must stay within 255 tokens.
  int tokens = 0;
  for (std::size_t i = 0; i < keys.size(); ++i, ++tokens) {
    const auto b = static_cast<unsigned char>(keys[i]);
    // Steps over the row and column bytes, which can hold any value and would otherwise be counted
    // as keys of their own. The loop's own increment passes the leading byte.
    if (b >= 215 && b < 245) i += 2;
  }
  return Byte(tokens) + keys;
}
// Takes screen positions counted from 1, as the key scripts do, and stores them counted from 0.
std::string MouseTo(int row, int col) {
  return Byte(220) + Byte(row - 1) + Byte(col - 1);
}
// Buttons 0 to 2 give 201 to 203, below the 215 where Keys begins to see pointer moves, so a click
// counts as one token of one byte.
std::string Click(int button) {
  return Byte(201 + button);  // 201 % 3 == 0: the left button
}

// Reads a signed word, low byte first, at a byte offset; at + 1 must lie inside the string. The
// casts to unsigned char matter: a plain char of 0xFF could widen to -1 and the OR would then wipe
// out the high byte.
std::int16_t MasterWord(const std::string& master, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(master[at]) |
                                   (static_cast<unsigned char>(master[at + 1]) << 8));
}

void KeyScripts(const std::string& root) {
  Seeds s(root, "key_script");
  s.Add("menus", "Enter Enter  Enter  Enter F9  Enter  Enter  \"2\" Esc\n\"A\" \"M\"\n");
  s.Add("tagging", "# tag all, then finish\nAlt-F10 F9\nF10 PgDn Down Up F9 Esc\n");
  s.Add("mouse", "Mouse 5 10 Click-Left Mouse 25 80 Click-Right Click-Middle\n");
  s.Add("snaps", "Snap start Enter Snap after-enter Idle 3 Snap idle.1\n");
  s.Add("polls", "Polls 3 Esc Enter Polls 0 \"x\" Polls 12 F2 Enter\n");
  // Escaped backslashes and quotes, UTF-8 sequences of two and three bytes, and a string with
  // nothing in it.
  s.Add("texts", "\"C:\\\\LEAGUE\" \"say \\\"hi\\\"\" \"\xC3\xA9\xE2\x96\x91\xE2\x98\xBA\" \"\"\n");
  s.Add("keys",
        "ctrl-a CTRL-Z Alt-M alt-z Shift-Tab Ctrl-Home Ctrl-End Center Ins Del\n"
        "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Alt-F10 PgUp PgDn Home End Left Right\n"
        "Tab Backspace Space\n");
  // The three error seeds each break one thing: a misspelt key name on the second line, a string
  // still open at the end of its line, and a pointer row of 0.
  s.Add("error-token", "Enter\nEntr\n");
  s.Add("error-string", "Enter \"unterminated\nEsc\n");
  s.Add("error-mouse", "Mouse 0 5\n");
}

void KeyDecoderSeeds(const std::string& root) {
  Seeds s(root, "key_decoder");
  // A chunk is a step, the length less one, then the bytes: chunk(2, "\x1bOC") starts with 02 02.
  // An empty string must not be passed, as its length byte would wrap to 255. The mask keeps the
  // step's high bits clear, so no chunk can start with the 0xF0 of a flush.
  const auto chunk = [](int step, const std::string& bytes) {
    return Byte(step & 0x0F) + Byte(static_cast<int>(bytes.size()) - 1) + bytes;
  };
  const std::string flush = Byte(0xF0);           // a whole ESC delay later, and a flush
  const std::string header = Byte(24) + Byte(0);  // 25 ms, no bindings of its own
  s.Add("arrows", header + chunk(1, "\x1b[A\x1b[B") + chunk(2, "\x1bOC") + chunk(0, "\x1b[5~"));
  // One escape sequence cut into three chunks, so the decoder has to hold an unfinished sequence
  // from one read to the next.
  s.Add("split", header + chunk(1, "\x1b") + chunk(2, "[") + chunk(3, "21;3~") + flush);
  s.Add("lone-esc", header + chunk(1, "\x1b") + flush + chunk(0, "q") + chunk(1, "\x1bx"));
  s.Add("mouse-sgr", header + chunk(1, "\x1b[<0;10;5M\x1b[<0;10;5m") + chunk(1, "\x1b[<35;80;25M"));
  s.Add("mouse-x10", header + chunk(1, "\x1b[M !!") + chunk(1, "\x1b[M#p9"));
  // The second character is cut after the first of its three bytes, the UTF-8 counterpart of the
  // split seed.
  s.Add("utf8",
        header + chunk(1, "\xC3\xA9\xE2\x96\x91") + chunk(1, "\xE2") + chunk(0, "\x98\xBA"));
  s.Add("typing", header + chunk(1, "Hello\r\x7f\x08\t") + chunk(1, "\x03\x13\x11\x1a\x00"));
  // The count of 2 is followed by two bindings, each a length, that many bytes and two bytes for
  // the key: 02 1B 5B 00 48, then 01 01 01 00. The chunk then sends both bound sequences back to
  // back.
  s.Add("bindings", Byte(10) + Byte(2) + Byte(2) + "\x1b[" + Byte(0) + Byte(72) + Byte(1) + "\x01" +
                        Byte(1) + Byte(0) + chunk(1, "\x01\x1b[") + flush);
}

void SuiteContexts(const std::string& root, const League& league) {
  Seeds s(root, "suite_context");
  s.Add("empty", "");
  s.Add("league", ReadAll(league.dir / "SUITE.TOML"));
  s.Add("every-key", R"([suite]
data_dir = "league/"
program_dir = "bin/"
master_file = "MASTER.DAT"
help_file = "league/VEVHELP"
help_topic = 1
player_index_order = 0
adult_index_order = 0
dictionary = ""
memory_bytes = 8388608

[screen]
video_page = 0
snow_free = 1
monochrome = 0
fg = 0
bg = 0
normal_attr = 0x17
prompt_attr = 0x70
highlight_attr = 0x1E
menu_attr = 0x30
menu_select_attr = 0x4F

[printer]
device = "cups-text:"
label = "LPT1"
report_channel = 11
page_length = 66
page_eject = "\f"
report_date = ""
init = "\u001B@"
normal = "\u0012"
condensed = "\u000F"
bold_on = "\u001BE"
bold_off = "\u001BF"
p8 = "\u001B0"
un = "\u001B-1"
uf = "\u001B-0"
dn = "\u001BW1"
df = "\u001BW0"
)");
  // The three lists run in parallel with ten entries each. They are kept consistent: no count
  // exceeds its maximum, and next_record is the count plus one, as in 80 of 500 with 81 next.
  s.Add("state", R"([suite]
data_dir = "/srv/league"
dictionary = "DICT.TOML"

[printer]
device = "|lpr -P office"
label = "Büro ░"
report_date = "07/04/96"

[state]
max_records = [1, 20, 60, 500, 2000, 200, 20, 40, 10, 500]
record_count = [1, 4, 24, 80, 300, 40, 6, 12, 4, 180]
next_record = [2, 5, 25, 81, 301, 41, 7, 13, 5, 181]
current_file = 4
current_record = 1
current_path = ""
)");
  // One mistake per seed: here the value of fg, in the next the table's name, with a plain fg = 1
  // under it so that the name alone is at fault.
  s.Add("bad-range", "[screen]\nfg = 32\n");
  s.Add("bad-table", "[sreen]\nfg = 1\n");
}

void Dictionaries(const std::string& root) {
  Seeds s(root, "dictionary_file");
  s.Add("sponsors", R"([SPONSORS]
last_field = 23
entry_length = 66
fields = [
  { number = 0, name = "NAME", type = 1, width = 30 },
  { number = 13, name = "INVOICED ON", type = 3, width = 3, form = 8 },
  { number = 14, name = "INVOICED", type = 4, width = 8, form = 9, picture = "$#,###.##" },
]
)");
  // The same kind of field list as in the sponsors seed, written as an array of tables in place of
  // inline tables; TOML gives both the same structure.
  s.Add("player-tables", R"([PLAYER]
last_field = 69
entry_length = 52

[[PLAYER.fields]]
number = 0
name = "NAME"
type = 2
width = 25

[[PLAYER.fields]]
number = 58
name = "BAVG"
type = 5
width = 8
form = 4
picture = " .###"
)");
  // Two files in one text, with optional keys left out: three LEAGUE fields have no type, and
  // UMPIRES describes only field 1.
  s.Add("small-files", R"([LEAGUE]
last_field = 3
entry_length = 20
fields = [
  { number = 0, name = "GP", width = 2 },
  { number = 1, name = "NAME", width = 6 },
  { number = 2, name = "AGES", width = 5 },
  { number = 3, name = "#TEAMS", type = 7, width = 2, picture = "##" },
]

[UMPIRES]
last_field = 2
entry_length = 41
fields = [{ number = 1, name = "NAME", type = 2, width = 25 }]
)");
  // Field number 1 is given twice in one list.
  s.Add("repeat",
        "[ADULTS]\nlast_field = 1\nentry_length = 69\n"
        "fields = [{ number = 1 }, { number = 1 }]\n");
}

void MasterRecords(const std::string& root, const League& league) {
  Seeds s(root, "load_master");
  const std::string master = ReadAll(league.context.dataDir + "MASTER.DAT");
  s.Add("whole-then-short", Byte(64) + master + master.substr(0, 10));
  s.Add("empty-then-whole", Byte(0) + master);
  // With a master file of 64 bytes, the 36 filler bytes make up the 100 that the leading byte
  // announces, and the 63 bytes after them fall one short of a second master.
  s.Add("long", Byte(100) + master + std::string(36, 'x') + master.substr(0, 63));
}

void CsvImports(const std::string& root, const League& league) {
  Seeds s(root, "csv_import");
  Cp437Iconv iconv;
  // Cuts the data file to its first few records before exporting, which keeps the seeds small. The
  // cut is a multiple of the dictionary's record length, so it falls between records; a file with
  // fewer records is used whole.
  const auto exported = [&](int file, bool allFields, std::size_t records) {
    const FileDictionary& dict = league.context.dictionary.files[static_cast<std::size_t>(file)];
    const std::string data = ReadAll(league.context.dataDir + DataFileName(file) + ".DAT");
    return ExportCsv(dict, data.substr(0, records * static_cast<std::size_t>(dict.recordLength)),
                     {allFields, true}, iconv);
  };
  s.Add("players", Byte(0) + Byte(0) + exported(kPlayer, false, 4));
  s.Add("adults-all-fields", Byte(1) + Byte(0) + exported(kAdults, true, 3));
  s.Add("sponsors", Byte(2) + Byte(0) + exported(kSponsors, false, 2));
  s.Add("charter", Byte(3) + Byte(0) + exported(kCharter, false, 1));
  // The e after \xB1 is spelt \x65 because a hex escape takes in every hex digit that follows, and
  // "\xB1e" would be one oversized escape. The rows also bring a comma, doubled quotes and a money
  // amount inside quoted fields.
  s.Add("registration", Byte(0) + Byte(3) +
                            "First Name,Last Name,Street,Birth Date,Dues Paid,HR,Shoe\r\n"
                            "Jos\xC3\xA9,N\xC3\xBA\xC3\xB1\x65z,\"12 Elm St, Apt 3\",5/9/2014,"
                            "\"$1,234.50\",3,9\r\n"
                            "Zo\xC3\xAB,Br,\"4 \"\"B\"\" Oak\",2000-00-00,12.5,-2,10\r\n");
  // A day that doesn't exist, a number above the 32767 of a signed 16-bit word, a quoted field
  // that runs over a line end, and a quote never closed.
  s.Add("mistakes",
        Byte(0) + Byte(0) + "NAME,BIRTH DATE,HR,NOTE\nA,31/02/2015,40000,\"x\ny\"\nB,\"open\n");
}

void DataRecords(const std::string& root, const League& league) {
  Seeds s(root, "read_record");
  const std::string dir = league.context.dataDir;
  // Takes whole records from the front of the file, measured by the league's own dictionary, so
  // the bytes fit only that record layout.
  const auto records = [&](int file, int count) {
    const int length = league.context.dictionary.files[static_cast<std::size_t>(file)].recordLength;
    return ReadAll(dir + DataFileName(file) + ".DAT")
        .substr(0, static_cast<std::size_t>(count * length));
  };
  s.Add("players", Byte(kPlayer) + Byte(2) + records(kPlayer, 3));
  s.Add("adults", Byte(kAdults) + Byte(2) + records(kAdults, 2));
  s.Add("sponsors", Byte(kSponsors) + Byte(2) + records(kSponsors, 2));
  s.Add("charter", Byte(kCharter) + Byte(2) + records(kCharter, 1));
  // The extra byte makes the data no longer a whole number of records.
  s.Add("not-whole", Byte(kTeams) + Byte(0) + records(kTeams, 2) + "x");
  // A dictionary of three fields: a name, a double and an integer.
  std::string dictionary = Byte(2) + Word(17) + Word(2) + Byte(9) + Byte(10) + Word(4) + Byte(7) +
                           Byte(9) + Word(7) + Byte(1) + Byte(3);
  // The record is 10 bytes of name, 8 of double and 2 of integer. The explicit length 8 is needed
  // because the literal starts with NULs and would otherwise be taken as empty. Read low byte
  // first, the double is a quiet NaN; the integer is -1.
  s.Add("small-dictionary", Byte(kLeague) + Byte(3) + dictionary + "SMITH, JO " +
                                std::string("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8) + Word(-1));
}

void Indexes(const std::string& root, const League& league) {
  Seeds s(root, "load_index");
  const std::string master = ReadAll(league.context.dataDir + "MASTER.DAT");
  // The index bytes go last and run to the end of the input, so they need no length. MASTER.DAT
  // holds each file's maximum at 2 * f and its entry count at 20 + 2 * f: bytes 6 and 26 for f =
  // 3. The count is stored plus 4 because reading adds the range's lower end: 80 goes in as 84 and
  // comes back as -4 + 84.
  const auto seed = [&](int pick, int file, int order, const std::string& keys) {
    const auto f = static_cast<std::size_t>(file);
    const std::string index = ReadAll(league.context.dataDir + DataFileName(file) + ".DBI");
    // The count in the form that reads back as it is: Range(-4, 4100).
    return Byte(pick) + Word(MasterWord(master, 2 * f)) + Byte(0) +
           Word(MasterWord(master, 20 + 2 * f) + 4) + Word(order) + Word(order) + Long(8388608) +
           Byte(0) + Byte(0) + Byte(0) + Keys(keys) + index;
  };
  // Finishes the tagging browser; every key list below ends with it.
  const std::string f9 = Scan(scan::kF9);
  s.Add("players-all", seed(kPlayer, kPlayer, 1, Scan(scan::kAltF10) + f9));
  s.Add("players-some",
        seed(kPlayer, kPlayer, 1, Char(ch::kEnter) + Scan(scan::kDown) + Char(ch::kEnter) + f9));
  s.Add("players-run",
        seed(kPlayer, kPlayer, 1, Scan(scan::kF10) + Scan(scan::kPgDn) + Scan(scan::kEnd) + f9));
  s.Add("players-letters",
        seed(kPlayer, kPlayer, 1, Char('M') + Char('M') + Char(ch::kEnter) + f9));
  s.Add("adults-all", seed(kAdults, kAdults, 1, Scan(scan::kAltF10) + f9));
  s.Add("adults-help", seed(kAdults, kAdults, 1,
                            Scan(scan::kF1) + Char(ch::kEsc) + Char('S') + Char(ch::kEnter) + f9));
  s.Add("sponsors", seed(kSponsors, kSponsors, 0, Scan(scan::kAltF10) + f9));
  s.Add("teams", seed(kTeams, kTeams, 0, Scan(scan::kHome) + Char(ch::kSpace) + f9));
  s.Add("players-mouse",
        seed(130, kPlayer, 1, MouseTo(8, 10) + Click(0) + MouseTo(12, 10) + Click(0) + f9));
  // The master record counts more entries than its maximum lets the image hold.
  std::string big = seed(kPlayer, kPlayer, 1, Scan(scan::kAltF10) + f9);
  // Fixed offsets into the layout built by seed: byte 0 is the pick, 1 and 2 the maximum, 3 the
  // form of the count, 4 and 5 the count itself, here 0x7FFF or 32767. A field added in front of
  // the count would shift them.
  big[3] = static_cast<char>(0xFF);  // any count at all
  big[4] = static_cast<char>(0xFF);
  big[5] = static_cast<char>(0x7F);
  s.Add("players-overcount", big);
}

void HelpFiles(const std::string& root, const League& league) {
  Seeds s(root, "show_help");
  // The context names the help file without its extension. In the seeds its text comes after the
  // key list, whose token count tells the target where the keys stop.
  const std::string help = ReadAll(league.context.helpFile + ".DAT");
  const std::string down = Scan(scan::kDown), pgdn = Scan(scan::kPgDn);
  s.Add("browse", Byte(0) + Byte(1) +
                      Keys(down + down + pgdn + pgdn + Scan(scan::kPgUp) + Scan(scan::kEnd) +
                           Scan(scan::kHome) + Char(ch::kEsc)) +
                      help);
  s.Add("help-on-help",
        Byte(0) + Byte(3) +
            Keys(Scan(scan::kF1) + Char('z') + Char(ch::kEsc) + Scan(scan::kUp) + Char(ch::kEsc)) +
            help);
  s.Add("mouse", Byte(4) + Byte(2) + Keys(MouseTo(10, 5) + Click(0) + Click(1) + Click(2)) + help);
  // With 3 as the first byte, two words stand where the other seeds have a single byte.
  s.Add("memory", Byte(3) + Word(40) + Word(1000) + Keys(Char(ch::kEsc)) + help);
  // Cuts the help file after 200 bytes, so reading runs into its end early.
  s.Add("short", Byte(0) + Byte(1) + Keys(down + Char(ch::kEsc)) + help.substr(0, 200));
}

void SpoolFiles(const std::string& root) {
  Seeds s(root, "load_report_lines");
  std::string report;
  for (int page = 1; page <= 3; ++page) {
    report += "  LITTLE LEAGUE OF ANYTOWN                          M A S T E R   R E P O R T\r\n";
    report += "  PHONE: 555-1234  IDNO: 0123456789        DATE: 07/04/96    PAGE: " +
              std::to_string(page) + "\r\n";
    report += "  " + std::string(76, '=') + "\r\n\r\n";
    // Page and line number together make each line's text unique, 101 to 112 on the first page and
    // 301 to 312 on the third, and the form feed after the loop closes the page.
    for (int line = 1; line <= 12; ++line)
      report += "  SMITH, JOHN " + std::to_string(page * 100 + line) + "   MAJOR   CUBS   12\r\n";
    report += "\f";
  }
  // Both long lines are wider than an 80-column screen, and the short one after them shows whether
  // the reader finds its place again.
  const std::string wide = std::string(140, 'W') + "\r\n" + std::string(300, 'X') + "\r\nend\r\n";
  const std::string viewer = Keys(Scan(scan::kPgDn) + Scan(scan::kRight) + Scan(scan::kEnd) +
                                  Scan(scan::kCtrlEnd) + Scan(scan::kCtrlHome) + Char(ch::kEsc));
  const std::string plain = Word(100) + Word(1) + Word(1);  // reserve 98, top -2, left -2
  s.Add("pages", Byte(0) + plain + viewer + report);
  // Optional fields depend on the first byte and have fixed places: the word 80 goes before the
  // plain settings here, while the memory seed's long goes after them.
  s.Add("wide-wrapped", Byte(1 | 4) + Word(80) + plain + viewer + wide);
  s.Add("wide-cut", Byte(2) + plain + viewer + wide);
  // Form feeds at the very start, after an empty line, in front of text and at the end, along with
  // a carriage return that has no line feed.
  s.Add("feeds", Byte(0) + plain + viewer + "\f\r\n\fx\r\n\fabcdef\r\nlone\rcr\r\n\f");
  s.Add("memory", Byte(8) + plain + Long(20000) + viewer + report);
  s.Add("empty", Byte(0) + plain + viewer);
}

void Forms(const std::string& root, const League& league) {
  Seeds s(root, "print_form");
  const std::string dir = league.context.dataDir;
  const auto record = [&](int file) {
    const int length = league.context.dictionary.files[static_cast<std::size_t>(file)].recordLength;
    return ReadAll(dir + DataFileName(file) + ".DAT").substr(0, static_cast<std::size_t>(length));
  };
  const std::string charter = record(kCharter);
  const std::string date = Byte(8) + "07/04/96";
  // The form carries its length in a word because the records follow it directly; the date has a
  // length byte for the same reason. The charter record comes last whichever file is chosen.
  const auto seed = [&](int flags, const std::string& form, int file) {
    return Byte(flags) + date + Word(static_cast<int>(form.size())) + form + record(file) + charter;
  };
  // flags: bits 0-1 the file (player, adult, sponsor, teams), 2 names swapped, 3 with data,
  // 4-5 the destination (printer, text printer, screen).
  s.Add("player-printer", seed(8, ReadAll(dir + "PL1.FRM"), kPlayer));
  // 8 | 4 | 32 is 44: file 0 (player), names swapped, with data, and 2 in bits 4-5 for the screen.
  // The adult seed below, 1 | 16, has 1 there for the text printer and no data.
  s.Add("player-screen", seed(8 | 4 | 32, ReadAll(dir + "PL1.FRM"), kPlayer));
  s.Add("adult-blank", seed(1 | 16, ReadAll(dir + "AD1.FRM"), kAdults));
  s.Add("sponsor", seed(2 | 8, ReadAll(dir + "SP1.FRM"), kSponsors));
  // A hand-written form that mixes known codes with odd ones: an unknown ^xy, a caret at the end
  // of a line, and numbers that are negative or fractional.
  s.Add("codes", seed(8,
                      "^P6^P1^BNBold^BF ^UNu^UF ^DNd^DF ^DA ^FF\r\n^P2^P8 ^xy ^\r\n"
                      "REM a note\r\n' another\r\n~00 ~05 ~99 \\00 \\13 \\58 \\-1 \\.5\r\n",
                      kPlayer));
  // Put together by hand because these two flag bits go with an extra byte after the date, for
  // which seed has no place.
  std::string stopped = Byte(8 | 0x40 | 0x80) + date + Byte(2);
  const std::string form = ReadAll(dir + "PL1.FRM");
  stopped += Word(static_cast<int>(form.size())) + form + record(kPlayer) + charter;
  s.Add("stopped", stopped);
}

void PrinterBytes(const std::string& root) {
  Seeds s(root, "printer_interpreter");
  // Kept as a string of its own because a hex escape swallows the hex digits after it: "\x1BE"
  // would be one escape, not ESC and the letter E.
  const std::string esc = "\x1B";
  // flags: bits 0-1 the sheet (Letter, A4, 5160, L7160), 2 margins follow, 3 write the PDF,
  // 4 a pause after every piece; then the piece size less one.
  std::string report = esc + "@" + "\x0F\r\n\r\n";
  for (int page = 1; page <= 2; ++page) {
    report += " LITTLE LEAGUE OF ANYTOWN" + std::string(80, ' ') + "P H O N E B O O K\r\n";
    report += " " + std::string(130, '=') + "\r\n" + esc + "E  INSTRUCTIONS: VOTE" + esc + "F\r\n";
    for (int line = 1; line <= 20; ++line)
      report += " SMITH, JOHN......... 12 ELM ST...... 555-1234  A  12  CUBS\r\n";
    report += "\f";
  }
  s.Add("report", Byte(8) + Byte(255) + report);
  s.Add("report-a4-margins", Byte(1 | 4) + Byte(50) + Byte(25) + Byte(7) + report);
  std::string labels = esc + "@\x12";
  // Each label has six line ends, blank lines included, so every label starts six lines below the
  // one before.
  for (int k = 0; k < 4; ++k)
    labels += "\r\nTo the Parents of:\r\nADAMS, AMY\r\n12 ELM ST\r\nLAKESIDE, MN  55555\r\n\r\n";
  s.Add("labels-5160", Byte(2 | 8 | 16) + Byte(95) + labels);
  // A size byte of 0 means pieces of one byte, so every escape sequence reaches the interpreter
  // split up. The 5160 seed above uses pieces of 96 bytes.
  s.Add("labels-l7160", Byte(3) + Byte(0) + labels + "Printing Terminated ...\f");
  s.Add("modes", Byte(8) + Byte(2) + "A\x0F" + "BC\x12" + "D" + esc + "W1E" + esc + "W0" + esc +
                     "-1F" + esc + "-0" + esc + "0\r\nG\bH\r___" + esc + "2\r\n" + esc + "@I\f\fJ");
  // The zero bytes are part of the commands: after ESC C a 0 announces a page length in inches
  // (11), where 66 alone counts lines, and a 0 ends the tab list of ESC D. Byte preserves them,
  // while a plain literal would be cut off at the NUL.
  s.Add("commands", Byte(0) + Byte(0) + esc + "3" + Byte(24) + esc + "C" + Byte(0) + Byte(11) +
                        esc + "C" + Byte(66) + esc + "D" + Byte(8) + Byte(16) + Byte(0) + esc +
                        "b" + Byte(1) + Byte(5) + Byte(0) + esc + "(U" + Word(1) + Byte(10) + esc +
                        "X" + Byte(0) + Word(16) + esc + "M" + esc + "!" + Byte(13) + "TEXT\r\n");
  // The graphics data is made of line ends and form feeds on purpose. ESC K announces 3 columns
  // and gets CR, LF and FF; an interpreter that miscounts would act on them and move the text
  // AFTER.
  s.Add("graphics", Byte(0) + Byte(3) + esc + "K" + Word(3) + "\r\n\f" + esc + "*" + Byte(39) +
                        Word(1) + "\f\f\f" + esc + "^" + Byte(0) + Word(1) + "ab" + esc + "&" +
                        Byte(0) + "AA" + Byte(0) + Byte(1) + Byte(0) + "xyz" + esc + "." + Byte(1) +
                        Byte(10) + Byte(10) + Byte(1) + Word(16) + Byte(0xFE) + "\f" + "AFTER");
  std::string cp437;
  // The counter must be an int, since an unsigned char could never pass 0xFF and the loop wouldn't
  // end. Lines break after codes 63, 127, 191 and 255, giving one line of 32 characters and three
  // of 64.
  for (int code = 0x20; code <= 0xFF; ++code) {
    cp437 += Byte(code);
    if (code % 64 == 63) cp437 += "\r\n";
  }
  s.Add("cp437", Byte(8) + Byte(15) + cp437 + esc + "E" + cp437);
}

}  // namespace
}  // namespace vevuz1::fuzz

int main(int argc, char** argv) {
  using namespace vevuz1::fuzz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  // Reading, writing and key lookup all report failure by throwing, so the first one ends the run
  // with status 1. Seeds written before it stay on disk.
  try {
    const std::string root = argv[1];
    const League& league = TheLeague();
    // Each call writes to a folder of its own and uses nothing from the others, so their order is
    // free. Only the league has to exist first.
    KeyScripts(root);
    KeyDecoderSeeds(root);
    SuiteContexts(root, league);
    Dictionaries(root);
    MasterRecords(root, league);
    DataRecords(root, league);
    CsvImports(root, league);
    Indexes(root, league);
    HelpFiles(root, league);
    SpoolFiles(root);
    Forms(root, league);
    PrinterBytes(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vevuz1_make_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
