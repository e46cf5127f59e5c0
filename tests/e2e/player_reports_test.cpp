// The player master reports and phonebooks, printed to a file printer from a small league
// of hand-made players: every report's whole output once, then the page breaks, the team
// groups of the phonebooks, the totals and a stopped report.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/field_numbers.h"
#include "data/record_codec.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "reports/reports.h"
#include "shell/program.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/test_program.h"
#include "ui/abandon.h"

namespace vevuz1 {
namespace {

using testing::ReadFileText;

// ---- Expected text -------------------------------------------------------------------

std::string Pad(std::string_view text, std::size_t width) {
  // Resizing cuts as well as pads, so a text longer than the width would lose its tail. SMITH,
  // JOHN has 11 characters and gets 14 blanks at width 25.
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// Same rule as Pad with dots for blanks, and no blank between the text and the first dot. An empty
// text gives a full row of dots, which is how a player without a name is expected in the dotted
// columns.
std::string Dots(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, '.');
  return out;
}

// A piece of text and the column where it starts, counted from 1 as on paper. Line subtracts one
// to get an offset, so a column of 0 would turn into a huge size there.
struct At {
  int column;
  std::string text;
};

// One report line: each text from its column, or from that column of a new line when the
// text before already reaches it; CR LF at the end.
std::string Line(const std::vector<At>& parts) {
  // Finished lines collect in done while line holds the one still being filled, so a single call
  // can return more than one printed line.
  std::string done;
  std::string line;
  for (const At& part : parts) {
    const auto before = static_cast<std::size_t>(part.column - 1);
    // Only a text that runs past the column starts a new line; one that ends right before it is
    // simply continued. For column 6 the offset is 5: " 999 " has 5 characters and stays on the
    // line, " 1000 " has 6 and is closed with CR LF first.
    if (line.size() > before) {
      done += line + "\r\n";
      line.clear();
    }
    // The line is never longer than the offset here, so this resize only adds blanks and cannot
    // cut text already placed.
    line.resize(before, ' ');
    line += part.text;
  }
  // The last line is closed even when nothing was placed on it, so an empty list of parts gives
  // the same text as kEmpty.
  return done + line + "\r\n";
}

// The string constants of this namespace are built at start-up in the order they are written.
// kFourTotals is put together from this one, so this one has to stay above it.
const std::string kEmpty = "\r\n";

// The generated league's charter, as the header prints it from the margin on.
std::string Header(int margin, int width, std::string_view title, std::string_view subtitle,
                   int page, int pageLength) {
  // Both right-hand texts are placed by their length and end in column width - 3. The master title
  // has 39 characters, so at width 80 it starts in column 39 and ends in column 77. Trailing
  // blanks count too: a caption with one more blank starts one column further left.
  const int titleAt = width - static_cast<int>(title.size()) - 2;
  const int subtitleAt = width - static_cast<int>(subtitle.size()) - 2;
  // Two empty lines come first on a 66-line page only. With the five lines below, the header then
  // takes 7 lines, against 5 at any other page length, and the page break tests count on both
  // numbers.
  std::string out = pageLength == 66 ? "\r\n\r\n" : "";
  out += Line({{margin, "SPRINGFIELD YOUTH BASEBALL    "}, {titleAt, std::string(title)}});
  out +=
      Line({{margin, "P.O. BOX 2114" + std::string(13, ' ')}, {subtitleAt, std::string(subtitle)}});
  out += Line({{margin, "SPRINGFIELD, IL       62704"}});
  // The phone text is 15 characters long, so the number after it starts at margin + 16 with one
  // blank between. The date is the fixed one that SetUp puts into the context, and a longer page
  // number makes the text grow to the right without moving the date.
  out += Line({{margin, "PHONE: 555-2600"},
               {margin + 16, "IDNO: 4130512   "},
               {width - 17, "05/01/26  Pg: " + std::to_string(page) + " "}});
  // The rule runs from the margin to column width - 1: with margin 2 and width 80 that is 78
  // signs, in columns 2 to 79.
  out += Line({{margin, std::string(static_cast<std::size_t>(width - margin), '=')}});
  return out;
}

// The blanks between the letters are part of the title and count in the length from which Header
// works out its column.
constexpr std::string_view kMasterTitle = "M A S T E R   P L A Y E R   R E P O R T";
constexpr std::string_view kPhonebookTitle = "P L A Y E R   P H O N E B O O K";
// The captions of the six player orders, as the sort step sets them.
const std::string kCaptions[] = {"",
                                 "Sorted by: NAME - TEAM - AGE",
                                 "Sorted by: NAME - AGE  - TEAM",
                                 "Sorted by: TEAM - NAME - AGE ",
                                 "Sorted by: TEAM - AGE  - NAME",
                                 "Sorted by: AGE  - NAME - TEAM",
                                 "Sorted by: LEAGUE - AGE  - NAME"};

// ---- The league ----------------------------------------------------------------------

// Records 1 to 4 are the players worth a look; every record after them is the same filler.
enum Fixture : int { kSmith = 1, kDoe = 2, kLongName = 3, kNoName = 4, kFiller = 5 };
// Must cover the highest record any test selects. The test with 1000 players goes up to kFiller +
// 998, which is record 1003.
constexpr int kRecordsInFile = 1005;

// What goes into the player file for a record. The functions further down hold the expected print
// of the same players as literal text, so a value changed here has to be changed in MasterBlock,
// CompressedMasterLines, BigPhonebookLine and CompressedPhonebookLine, and an amount of the first
// four players in kFourTotals as well.
std::vector<FieldValue> PlayerValues(int record) {
  switch (record) {
    // The player with every field filled. His amounts end in .125, .5 and .875, which binary
    // floating point holds exactly, so 12.125 is a true half cent: the reports are expected to
    // round it up to 12.13, where rounding to even would give 12.12.
    case kSmith:
      return {{kPlayerName, "SMITH, JOHN"},
              {kPlayerStreet, "12 ELM ST"},
              {kPlayerCity, "SPRINGFIELD, IL"},
              {kPlayerZip, "62704"},
              {kPlayerPhone, "555-1234"},
              {kPlayerBirthDate, RecordDate{1985, 7, 4}},
              {kPlayerAge, "10"},
              {kPlayerShirtSize, "YL"},
              {kPlayerPantSize, "YM"},
              {kPlayerShirtNumber, "7"},
              {kPlayerParent, "SMITH, MARY"},
              {kPlayerInsurance, "STATE FARM"},
              {kPlayerBirthCert, "Y"},
              {kPlayerDuesPaid, 12.125},
              {kPlayerYears, "3"},
              {kPlayerAllStar, "N"},
              {kPlayerThrows, "R"},
              {kPlayerBats, "L"},
              {kPlayerStatus, "A"},
              {kPlayerNote, "ASTHMA - HAS INHALER"},
              {kPlayerSchool, "LINCOLN"},
              {kPlayerLeague, "MAJOR"},
              {kPlayerTeam, "CUBS"},
              {kPlayerPaidBy, "CHECK 1042"},
              {kPlayerFundRaiser, 20.5},
              {kPlayerDuesOwed, 32.875}};
    case kDoe:
      // A phone of a blank and a tab is no phone; no birth date.
      return {{kPlayerName, "DOE, JANE"},   {kPlayerStreet, "4 OAK AVE"},
              {kPlayerCity, "CHATHAM, IL"}, {kPlayerZip, "62629"},
              {kPlayerPhone, " \t"},        {kPlayerAge, " 8"},
              {kPlayerShirtSize, "YS"},     {kPlayerPantSize, "YS"},
              {kPlayerShirtNumber, "12"},   {kPlayerParent, "DOE, RICHARD"},
              {kPlayerBirthCert, "N"},      {kPlayerDuesPaid, 30.125},
              {kPlayerYears, "1"},          {kPlayerAllStar, "N"},
              {kPlayerThrows, "L"},         {kPlayerBats, "L"},
              {kPlayerStatus, "W"},         {kPlayerSchool, "ILES"},
              {kPlayerLeague, "MAJOR"},     {kPlayerTeam, "CUBS"}};
    case kLongName:
      // Name and street fill their fields; the team differs from the one before only by
      // a leading blank; the dues owed do not fit their picture.
      return {{kPlayerName, "WASHINGTON-JONES, CHRISTY"},
              {kPlayerStreet, "16000 SOUTH GRAND AVENUE E"},
              {kPlayerCity, "SPRINGFIELD, IL"},
              {kPlayerZip, "62703"},
              {kPlayerPhone, "555-9876"},
              {kPlayerBirthDate, RecordDate{2001, 12, 25}},
              {kPlayerAge, "15"},
              {kPlayerShirtSize, "AXL"},
              {kPlayerPantSize, "AL"},
              {kPlayerShirtNumber, "99"},
              {kPlayerParent, "JONES, PAT"},
              {kPlayerInsurance, "BLUE CROSS"},
              {kPlayerBirthCert, "Y"},
              {kPlayerDuesPaid, 7.125},
              {kPlayerYears, "10"},
              {kPlayerAllStar, "Y"},
              {kPlayerThrows, "R"},
              {kPlayerBats, "S"},
              {kPlayerStatus, "A"},
              {kPlayerNote, "NEEDS RIDE TO PRACTICE"},
              {kPlayerSchool, "JEFFERSN"},
              {kPlayerLeague, "MAJOR"},
              {kPlayerTeam, " CUBS"},
              {kPlayerPaidBy, "CASH"},
              {kPlayerFundRaiser, 100.0},
              {kPlayerDuesOwed, 1234.5}};
    // A player with hardly any data: name, address, birth date, sizes and dues are left out to
    // show what each report prints for an empty field. The fund raiser amount is again an exact
    // half cent, expected as 0.13.
    case kNoName:
      return {{kPlayerPhone, "555-0000"}, {kPlayerAge, " 6"},    {kPlayerStatus, "I"},
              {kPlayerLeague, "MINOR"},   {kPlayerTeam, "CUBS"}, {kPlayerFundRaiser, 0.125}};
    // Every record number without a case of its own gets this player, so a test may pick any
    // record from kFiller on and expect the same text for it.
    default:
      return {{kPlayerName, "FILLER, PAT"},
              {kPlayerStreet, "1 MAIN ST"},
              {kPlayerCity, "SPRINGFIELD, IL"},
              {kPlayerZip, "62701"},
              {kPlayerPhone, "555-0101"},
              {kPlayerBirthDate, RecordDate{1988, 5, 6}},
              {kPlayerAge, " 8"},
              {kPlayerStatus, "A"},
              {kPlayerLeague, "MINOR"},
              {kPlayerTeam, "REDS"},
              {kPlayerDuesPaid, 10.0}};
  }
}

// ---- What each report prints of each player ------------------------------------------

std::string MasterBlock(int record, long position) {
  // The sequence number is the player's place in the report, not the record number. The rule has
  // its own column, so up to 999 it stands on the number's line, and from 1000 on Line moves it to
  // a line of its own.
  std::string out = Line({{1, " " + std::to_string(position) + " "}, {6, std::string(74, '-')}});
  switch (record) {
    case kSmith:
      out += Line({{2, Pad("SMITH, JOHN", 25)},
                   {30, "555-1234"},
                   {40, "Shirt: 7  "},
                   {52, "Status: A"},
                   {62, "  Lg: MAJOR   "}});
      out += Line({{2, Pad("12 ELM ST", 26)},
                   {30, "07/04/85"},
                   {41, "Size: YL  "},
                   {62, "Team: CUBS      "}});
      out += Line({{2, Pad("SPRINGFIELD, IL", 20) + "62704"},
                   {30, "Age: 10"},
                   {41, "Pant: YM  "},
                   {60, "School: LINCOLN "}});
      out +=
          Line({{2, "Parent: " + Pad("SMITH, MARY", 25)}, {40, "Insur: " + Pad("STATE FARM", 20)}});
      out += Line({{2, "DOB Cert: Y"},
                   {15, "Played: 3 "},
                   {26, "Allstar: N"},
                   {40, "Throw: R"},
                   {50, "Bats: L"},
                   {58, "By: CHECK 1042  "}});
      out += Line({{2, "Note: " + Pad("ASTHMA - HAS INHALER", 26)},
                   {50, "Fund: $ 20.50"},
                   {66, "Paid: $ 12.13"}});
      break;
    // The phone made of a blank and a tab shows as the empty phone form here, while the compressed
    // report and the phonebooks print the field as it is. The missing birth date gets an empty
    // form too, unlike the MO/DY/YR of the compressed reports.
    case kDoe:
      out += Line({{2, Pad("DOE, JANE", 25)},
                   {30, "___-____"},
                   {40, "Shirt: 12 "},
                   {52, "Status: W"},
                   {62, "  Lg: MAJOR   "}});
      out += Line({{2, Pad("4 OAK AVE", 26)},
                   {30, "__/__/__"},
                   {41, "Size: YS  "},
                   {62, "Team: CUBS      "}});
      out += Line({{2, Pad("CHATHAM, IL", 20) + "62629"},
                   {30, "Age:  8"},
                   {41, "Pant: YS  "},
                   {60, "School: ILES    "}});
      out += Line({{2, "Parent: " + Pad("DOE, RICHARD", 25)}, {40, "Insur: " + Pad("", 20)}});
      out += Line({{2, "DOB Cert: N"},
                   {15, "Played: 1 "},
                   {26, "Allstar: N"},
                   {40, "Throw: L"},
                   {50, "Bats: L"},
                   {58, "By: " + Pad("", 12)}});
      out += Line({{2, "Note: " + Pad("", 26)}, {50, "Fund: $  0.00"}, {66, "Paid: $ 30.13"}});
      break;
    // The name takes all 25 characters and the street all 26, so neither needs padding. The
    // leading blank of the team is kept, hence two blanks after "Team:". The dues owed are not
    // part of this report, so the amount that overflows does not show.
    case kLongName:
      out += Line({{2, "WASHINGTON-JONES, CHRISTY"},
                   {30, "555-9876"},
                   {40, "Shirt: 99 "},
                   {52, "Status: A"},
                   {62, "  Lg: MAJOR   "}});
      out += Line({{2, "16000 SOUTH GRAND AVENUE E"},
                   {30, "12/25/01"},
                   {41, "Size: AXL "},
                   {62, "Team:  CUBS     "}});
      out += Line({{2, Pad("SPRINGFIELD, IL", 20) + "62703"},
                   {30, "Age: 15"},
                   {41, "Pant: AL  "},
                   {60, "School: JEFFERSN"}});
      out +=
          Line({{2, "Parent: " + Pad("JONES, PAT", 25)}, {40, "Insur: " + Pad("BLUE CROSS", 20)}});
      out += Line({{2, "DOB Cert: Y"},
                   {15, "Played: 10"},
                   {26, "Allstar: Y"},
                   {40, "Throw: R"},
                   {50, "Bats: S"},
                   {58, "By: CASH        "}});
      out += Line({{2, "Note: " + Pad("NEEDS RIDE TO PRACTICE", 26)},
                   {50, "Fund: $100.00"},
                   {66, "Paid: $  7.13"}});
      break;
    // Captions are printed even when their field is empty, and the field keeps its width in
    // blanks. A missing amount counts as zero, and 0.125 rounds up to 0.13.
    case kNoName:
      out += Line({{2, Pad("", 25)},
                   {30, "555-0000"},
                   {40, "Shirt:    "},
                   {52, "Status: I"},
                   {62, "  Lg: MINOR   "}});
      out +=
          Line({{2, Pad("", 26)}, {30, "__/__/__"}, {41, "Size:     "}, {62, "Team: CUBS      "}});
      out +=
          Line({{2, Pad("", 25)}, {30, "Age:  6"}, {41, "Pant:     "}, {60, "School:         "}});
      out += Line({{2, "Parent: " + Pad("", 25)}, {40, "Insur: " + Pad("", 20)}});
      out += Line({{2, "DOB Cert:  "},
                   {15, "Played:   "},
                   {26, "Allstar:  "},
                   {40, "Throw:  "},
                   {50, "Bats:  "},
                   {58, "By: " + Pad("", 12)}});
      out += Line({{2, "Note: " + Pad("", 26)}, {50, "Fund: $  0.13"}, {66, "Paid: $  0.00"}});
      break;
    // Depends on the record only through the default case, so tests can pass kFiller for any
    // filler record and vary just the position.
    default:
      out += Line({{2, Pad("FILLER, PAT", 25)},
                   {30, "555-0101"},
                   {40, "Shirt:    "},
                   {52, "Status: A"},
                   {62, "  Lg: MINOR   "}});
      out += Line({{2, Pad("1 MAIN ST", 26)},
                   {30, "05/06/88"},
                   {41, "Size:     "},
                   {62, "Team: REDS      "}});
      out += Line({{2, Pad("SPRINGFIELD, IL", 20) + "62701"},
                   {30, "Age:  8"},
                   {41, "Pant:     "},
                   {60, "School:         "}});
      out += Line({{2, "Parent: " + Pad("", 25)}, {40, "Insur: " + Pad("", 20)}});
      out += Line({{2, "DOB Cert:  "},
                   {15, "Played:   "},
                   {26, "Allstar:  "},
                   {40, "Throw:  "},
                   {50, "Bats:  "},
                   {58, "By: " + Pad("", 12)}});
      out += Line({{2, "Note: " + Pad("", 26)}, {50, "Fund: $  0.00"}, {66, "Paid: $ 10.00"}});
      break;
  }
  return out;
}

// Two lines a player: the dotted name and address with the short fields, then parent, note and
// insurance. There is no sequence number, so unlike MasterBlock it needs no position.
std::string CompressedMasterLines(int record) {
  switch (record) {
    case kSmith:
      return Line({{2, Dots("SMITH, JOHN", 25)},
                   {28, Dots("12 ELM ST", 26)},
                   {54, "555-1234"},
                   {64, "A"},
                   {67, "10"},
                   {71, "07/04/85"},
                   {80, "MAJOR   "},
                   {89, "CUBS      "},
                   {101, "$ 12.13"},
                   {110, "YL  "},
                   {116, "CHECK 1042  "}}) +
             Line({{12, Pad("SMITH, MARY", 25)},
                   {54, Pad("ASTHMA - HAS INHALER", 26)},
                   {101, Pad("STATE FARM", 20)}});
    // The phone column is 8 wide and takes the field unchanged: the blank and the tab, then six
    // blanks. The tab is expected as one character, not spread out to a tab stop.
    case kDoe:
      return Line({{2, Dots("DOE, JANE", 25)},
                   {28, Dots("4 OAK AVE", 26)},
                   {54, " \t      "},
                   {64, "W"},
                   {67, " 8"},
                   {71, "MO/DY/YR"},
                   {80, "MAJOR   "},
                   {89, "CUBS      "},
                   {101, "$ 30.13"},
                   {110, "YS  "},
                   {116, Pad("", 12)}}) +
             Line({{12, Pad("DOE, RICHARD", 25)}, {54, Pad("", 26)}, {101, Pad("", 20)}});
    // The name ends in column 26, one short of the blank before the address. The address fills
    // columns 28 to 53, so the phone in column 54 follows without a gap and still stays on the
    // line.
    case kLongName:
      return Line({{2, "WASHINGTON-JONES, CHRISTY"},
                   {28, "16000 SOUTH GRAND AVENUE E"},
                   {54, "555-9876"},
                   {64, "A"},
                   {67, "15"},
                   {71, "12/25/01"},
                   {80, "MAJOR   "},
                   {89, " CUBS     "},
                   {101, "$  7.13"},
                   {110, "AXL "},
                   {116, "CASH        "}}) +
             Line({{12, Pad("JONES, PAT", 25)},
                   {54, Pad("NEEDS RIDE TO PRACTICE", 26)},
                   {101, Pad("BLUE CROSS", 20)}});
    // An empty name and an empty address come out as dots from end to end, while the empty shirt
    // size, payment note, parent, note and insurance are blanks.
    case kNoName:
      return Line({{2, Dots("", 25)},
                   {28, Dots("", 26)},
                   {54, "555-0000"},
                   {64, "I"},
                   {67, " 6"},
                   {71, "MO/DY/YR"},
                   {80, "MINOR   "},
                   {89, "CUBS      "},
                   {101, "$  0.00"},
                   {110, "    "},
                   {116, Pad("", 12)}}) +
             Line({{12, Pad("", 25)}, {54, Pad("", 26)}, {101, Pad("", 20)}});
    default:
      return Line({{2, Dots("FILLER, PAT", 25)},
                   {28, Dots("1 MAIN ST", 26)},
                   {54, "555-0101"},
                   {64, "A"},
                   {67, " 8"},
                   {71, "05/06/88"},
                   {80, "MINOR   "},
                   {89, "REDS      "},
                   {101, "$ 10.00"},
                   {110, "    "},
                   {116, Pad("", 12)}}) +
             Line({{12, Pad("", 25)}, {54, Pad("", 26)}, {101, Pad("", 20)}});
  }
}

// One line a player, holding just name, address, phone, status and age. Every player therefore
// adds one line to the page count, plus the blank lines asked for.
std::string BigPhonebookLine(int record) {
  switch (record) {
    case kSmith:
      return Line({{7, Dots("SMITH, JOHN", 25)},
                   {33, Dots("12 ELM ST", 26)},
                   {59, "555-1234"},
                   {69, "A"},
                   {72, "10"}});
    case kDoe:
      return Line({{7, Dots("DOE, JANE", 25)},
                   {33, Dots("4 OAK AVE", 26)},
                   {59, " \t      "},
                   {69, "W"},
                   {72, " 8"}});
    case kLongName:
      return Line({{7, "WASHINGTON-JONES, CHRISTY"},
                   {33, "16000 SOUTH GRAND AVENUE E"},
                   {59, "555-9876"},
                   {69, "A"},
                   {72, "15"}});
    case kNoName:
      return Line({{7, Dots("", 25)}, {33, Dots("", 26)}, {59, "555-0000"}, {69, "I"}, {72, " 6"}});
    default:
      return Line({{7, Dots("FILLER, PAT", 25)},
                   {33, Dots("1 MAIN ST", 26)},
                   {59, "555-0101"},
                   {69, "A"},
                   {72, " 8"}});
  }
}

// The compressed phonebook's line up to column 105, then the variant's columns.
std::string CompressedPhonebookLine(int record, int variant) {
  // The first eight columns are the same in all three variants, so they are written once per
  // player and only the part from column 106 on is kept three times.
  struct Player {
    std::vector<At> common;
    std::vector<At> money, note, clothes;
  };
  Player player;
  switch (record) {
    case kSmith:
      player = {{{5, Dots("SMITH, JOHN", 25)},
                 {31, Dots("12 ELM ST", 26)},
                 {57, "555-1234"},
                 {67, "A"},
                 {70, "10"},
                 {75, "07/04/85"},
                 {85, "MAJOR   "},
                 {94, "CUBS      "}},
                {{106, "$ 12.13"}, {115, "$ 32.88"}, {124, "$ 20.50"}},
                {{106, Pad("ASTHMA - HAS INHALER", 26)}},
                {{106, "Y"}, {109, "YL  "}, {115, "YM  "}, {121, "LINCOLN "}, {130, "3 "}}};
      break;
    case kDoe:
      player = {{{5, Dots("DOE, JANE", 25)},
                 {31, Dots("4 OAK AVE", 26)},
                 {57, " \t      "},
                 {67, "W"},
                 {70, " 8"},
                 {75, "MO/DY/YR"},
                 {85, "MAJOR   "},
                 {94, "CUBS      "}},
                {{106, "$ 30.13"}, {115, "$  0.00"}, {124, "$  0.00"}},
                {{106, Pad("", 26)}},
                {{106, "N"}, {109, "YS  "}, {115, "YS  "}, {121, "ILES    "}, {130, "1 "}}};
      break;
    // "$%1234.50" is 9 characters long and covers columns 115 to 123. The next amount starts in
    // column 124, so it follows directly and Line does not break the line; one more digit would
    // push it to a new one.
    case kLongName:
      // The owed amount overflows its picture and runs up to the fund raiser's column.
      player = {{{5, "WASHINGTON-JONES, CHRISTY"},
                 {31, "16000 SOUTH GRAND AVENUE E"},
                 {57, "555-9876"},
                 {67, "A"},
                 {70, "15"},
                 {75, "12/25/01"},
                 {85, "MAJOR   "},
                 {94, " CUBS     "}},
                {{106, "$  7.13"}, {115, "$%1234.50"}, {124, "$100.00"}},
                {{106, Pad("NEEDS RIDE TO PRACTICE", 26)}},
                {{106, "Y"}, {109, "AXL "}, {115, "AL  "}, {121, "JEFFERSN"}, {130, "10"}}};
      break;
    case kNoName:
      player = {{{5, Dots("", 25)},
                 {31, Dots("", 26)},
                 {57, "555-0000"},
                 {67, "I"},
                 {70, " 6"},
                 {75, "MO/DY/YR"},
                 {85, "MINOR   "},
                 {94, "CUBS      "}},
                {{106, "$  0.00"}, {115, "$  0.00"}, {124, "$  0.13"}},
                {{106, Pad("", 26)}},
                {{106, " "}, {109, "    "}, {115, "    "}, {121, "        "}, {130, "  "}}};
      break;
    default:
      player = {{{5, Dots("FILLER, PAT", 25)},
                 {31, Dots("1 MAIN ST", 26)},
                 {57, "555-0101"},
                 {67, "A"},
                 {70, " 8"},
                 {75, "05/06/88"},
                 {85, "MINOR   "},
                 {94, "REDS      "}},
                {{106, "$ 10.00"}, {115, "$  0.00"}, {124, "$  0.00"}},
                {{106, Pad("", 26)}},
                {{106, " "}, {109, "    "}, {115, "    "}, {121, "        "}, {130, "  "}}};
      break;
  }
  std::vector<At> parts = player.common;
  // Variant 0 takes the money columns, 1 the note, and any other number the clothes, in the same
  // order as kPhonebookHeadings.
  const std::vector<At>& tail = variant == 0   ? player.money
                                : variant == 1 ? player.note
                                               : player.clothes;
  // The tail has to come after the common part, because Line starts a new line for a text whose
  // column has already been passed. The team ends in column 103, so column 106 is still free.
  parts.insert(parts.end(), tail.begin(), tail.end());
  return Line(parts);
}

// Indexed by variant. Each text is 27 characters long and begins with a blank: the common headings
// take 100 columns from column 5 on, so the blank falls in column 105 and the first caption in
// 106, above its data. Together they are as long as the rule of 127 signs below them.
const std::string kPhonebookHeadings[] = {
    " DUES PD  DUESOWED F.RAISER", " NOTES & INFORMATION       ", " BC SHIRT PANTS SCHOOL  YRS"};

// ---- Running a report ----------------------------------------------------------------

enum class Report { kMaster, kMasterCompressed, kBig, kPhonebook0, kPhonebook1, kPhonebook2 };

// Each test sets order, blankLines and ctx.pageLength, builds the expected text with the header
// helpers and compares it with what Print returns. The helpers read the same members at the moment
// they are called, so the settings must be in place before an expected text is built, not just
// before the report runs.
class PlayerReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generator supplies a complete league with its settings file; of its data only the player
    // file is replaced below.
    GenerateLeague(league.path(), LeagueOptions{.players = 20, .adults = 4, .sponsors = 2});
    ctx = LoadSuiteContext(league / "SUITE.TOML");
    // The records are encoded one behind the other in ascending order, so the place in the file
    // gives the record number. Skipping one would shift all the players after it.
    std::string players;
    for (int record = 1; record <= kRecordsInFile; ++record)
      players += EncodeRecord(ctx.dictionary.files[kPlayer], PlayerValues(record));
    // The player file is replaced before the data files are opened, so the reports work on the
    // hand-made players and not on the generated ones.
    league.Write("league/PLAYER.DAT", players);
    files = DataFiles::Open(ctx);
    ctx.printerDevice = league / "lpt1.out";
    // A fixed date keeps the output the same on every day the test runs; Header has the same text
    // written out.
    ctx.reportDate = "05/01/26";
    ctx.pageLength = 66;
    ctx.currentFile = kPlayer;
  }

  // Prints the report of the records given, in that order, to the file printer; returns
  // what the printer got.
  std::string Print(Report report, const std::vector<int>& records,
                    std::string_view script = "\"1\"") {
    // Tests call Print several times with the same path. Removing the file first makes sure that
    // the text returned comes from this run alone.
    std::filesystem::remove(ctx.printerDevice);
    // Every call gets a new program, so nothing a report leaves in it reaches the next run. The
    // context and the open data files are shared by all runs of a test.
    testing::TestProgram<HeadlessBackend> run(ctx, files, ParseKeyScript(script));
    Program& p = run.p;
    p.currentChannel = kPlayer + 1;
    p.chosenOrder = order;
    // The sort step does not run here, so its results are set by hand: the order number, the
    // caption that belongs to it and the list of selected records. The report takes the records as
    // listed, even when they are not really in the order the caption names.
    p.sortCaption = Caption();
    p.blankLines = blankLines;
    p.selectedCount = static_cast<int>(records.size());
    // The selection is filled from index 1 and index 0 is left alone. The entries are 16 bits
    // wide, which is ample for the record numbers of this file.
    for (std::size_t i = 0; i < records.size(); ++i)
      p.selectedRecords[i + 1] = static_cast<std::int16_t>(records[i]);
    try {
      switch (report) {
        case Report::kMaster:
          PlayerMasterReport(p);
          break;
        case Report::kMasterCompressed:
          PlayerMasterCompressed(p);
          break;
        case Report::kBig:
          PlayerPhonebookBig(p);
          break;
        case Report::kPhonebook0:
        case Report::kPhonebook1:
        case Report::kPhonebook2:
          // The three phonebook values stand next to each other in Report, so the distance from
          // the first one is the variant: kPhonebook2 gives 2. A value put between them would pick
          // the wrong columns here and in the loop that tests all variants.
          PlayerPhonebookCompressed(
              p, static_cast<PhonebookColumns>(static_cast<int>(report) -
                                               static_cast<int>(Report::kPhonebook0)));
          break;
      }
    } catch (const Abandon&) {
      // Print sets this and never clears it, so a test that runs several reports has to reset it
      // itself when it wants to know about a single run.
      stopped = true;
    } catch (const ScriptEnded&) {
      // Records the failure without leaving the function, so the text printed so far is still
      // returned and the comparison shows how far the report came.
      ADD_FAILURE() << "the report waited for a key it should not need";
    }
    // Read while the program still exists, so a report has to have its whole text in the file by
    // the time it returns or is stopped.
    return ReadFileText(ctx.printerDevice);
  }

  std::string MasterHeader(int page) const {
    return Header(2, 80, kMasterTitle, Caption(), page, ctx.pageLength);
  }
  // Four lines follow the common header: two rows of headings, a rule and an empty line. That
  // makes 9 lines before the first player on a page that is not 66 lines long.
  std::string CompressedMasterHeader(int page) const {
    return Header(2, 132, kMasterTitle, Caption(), page, ctx.pageLength) +
           Line({{2,
                  "PLAYER NAME ............. ADDRESS ................. PHONE     S AGE  BIRTHDAY "
                  "LEAGUE   TEAM NAME   PAID    SHIRT  PAYMENT NOTE "}}) +
           Line({{2,
                  "          GUARDIAN NAME ................            INFORMATION NOTE "
                  "............                  INSURANCE COMPANY ......... "}}) +
           Line({{2, std::string(130, '=')}}) + kEmpty;
  }
  // Adds three lines to the common header, so the first player comes after 8 lines, or after 10 on
  // a 66-line page. The rule of 73 signs runs from column 7 to column 79.
  std::string BigHeader(int page) const {
    return Header(7, 80, kPhonebookTitle, Caption(), page, ctx.pageLength) +
           Line({{7, "NAME                      ADDRESS                   PHONE     S  AGE  "}}) +
           Line({{7, std::string(73, '=')}}) + kEmpty;
  }
  // The variant changes only the end of the heading line. The number of lines is the same for all
  // three, so they share one page arithmetic.
  std::string PhonebookHeader(int page, int variant) const {
    return Header(5, 132, kPhonebookTitle, Caption(), page, ctx.pageLength) +
           Line({{5,
                  "NAME                      ADDRESS                   PHONE     S  AGE  "
                  "BIRTHDAY  LEAGUE   TEAM NAME  " +
                      kPhonebookHeadings[variant]}}) +
           Line({{5, std::string(127, '=')}}) + kEmpty;
  }
  // order must be 1 to 6; index 0 of the captions is an empty filler that lets the order number be
  // used directly.
  std::string Caption() const { return kCaptions[order]; }

  // Expected once, at the very start of the output. Later pages begin with a form feed and do not
  // repeat the printer's setup.
  std::string Normal() const { return ctx.printerInit + ctx.printerNormal; }
  std::string Condensed() const { return ctx.printerInit + ctx.printerCondensed; }
  std::string Blanks() const {
    std::string out;
    for (int i = 0; i < blankLines; ++i) out += kEmpty;
    return out;
  }

  // Declared first and so destroyed last: the open data files are gone before the directory object
  // they depend on.
  TempDir league;
  SuiteContext ctx;
  DataFiles files;
  int order = 1;
  int blankLines = 0;
  bool stopped = false;
};

// The totals of the four players kSmith to kNoName: paid 12.125 + 30.125 + 7.125, owed
// 32.875 + 1234.5, fund raiser 20.5 + 100 + 0.125. Rounding each player's amount first
// would give 49.39 paid.
const std::string kFourTotals = kEmpty + Line({{5, "TOTALS FOR 4  PLAYERS IN REPORT:"}}) +
                                Line({{5, "TOTAL PLAYER FEES PAID: $    49.38"},
                                      {50, "TOTAL PLAYER FEES OWED: $ 1,267.38"},
                                      {93, "TOTAL FUND RAISER COLLECTED: $   120.63"}});

// The order of this list is the order of printing. It puts the two players of the same league and
// team next to each other, which the group tests need.
const std::vector<int> kFour = {kSmith, kDoe, kLongName, kNoName};

// Four players fit on one page in every report, so each expected text has one header and one form
// feed at the end; no page break interferes with the comparison of the columns.
TEST_F(PlayerReportsTest, EveryReportPrintsEachPlayerByItsColumns) {
  struct Case {
    Report report;
    std::string expected;
  };
  const Case cases[] = {
      {Report::kMaster, Normal() + MasterHeader(1) + MasterBlock(kSmith, 1) + MasterBlock(kDoe, 2) +
                            MasterBlock(kLongName, 3) + MasterBlock(kNoName, 4) + "\f"},
      {Report::kMasterCompressed, Condensed() + CompressedMasterHeader(1) +
                                      CompressedMasterLines(kSmith) + CompressedMasterLines(kDoe) +
                                      CompressedMasterLines(kLongName) +
                                      CompressedMasterLines(kNoName) + "\f"},
      {Report::kBig, Normal() + BigHeader(1) + BigPhonebookLine(kSmith) + BigPhonebookLine(kDoe) +
                         BigPhonebookLine(kLongName) + BigPhonebookLine(kNoName) + "\f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Print(c.report, kFour), c.expected) << static_cast<int>(c.report);
  }
  // Every variant of the compressed phonebook ends with the money totals.
  for (int variant = 0; variant < 3; ++variant) {
    const auto report = static_cast<Report>(static_cast<int>(Report::kPhonebook0) + variant);
    std::string expected = Condensed() + PhonebookHeader(1, variant);
    for (int record : kFour) expected += CompressedPhonebookLine(record, variant);
    EXPECT_EQ(Print(report, kFour), expected + kFourTotals + "\f") << "variant " << variant;
  }
  // One check covers all six runs above, since Print sets the flag on a stop and nothing resets it
  // in between.
  EXPECT_FALSE(stopped);
}

TEST_F(PlayerReportsTest, AFourDigitSequenceNumberPushesTheRuleToTheNextLine) {
  // Seven players fill a 66-line page of the master report, so player 995 opens page 143.
  std::vector<int> records;
  // 999 fillers take the positions 1 to 999, so the player added after them is number 1000. At
  // seven a page, 142 pages hold 994 players, and the last page is left with the six from 995 on.
  for (int record = kFiller; record < kFiller + 999; ++record) records.push_back(record);
  records.push_back(kSmith);
  const std::string out = Print(Report::kMaster, records);
  // The output ends with a form feed, so the search starts one character before it and finds the
  // one that opens the last page.
  const std::size_t lastPage = out.rfind('\f', out.size() - 2);
  // Has to stop the test, because substr would throw if it were given npos as its start.
  ASSERT_NE(lastPage, std::string::npos);
  std::string expected = "\f" + MasterHeader(143);
  for (long position = 995; position <= 999; ++position) expected += MasterBlock(kFiller, position);
  expected += MasterBlock(kSmith, 1000) + "\f";
  EXPECT_EQ(out.substr(lastPage), expected);
  // MasterBlock gets the broken line from Line's own rule, so this compares it once with a text
  // written out by hand: six characters, CR LF, five blanks and the first dash.
  EXPECT_EQ(MasterBlock(kSmith, 1000).substr(0, 14), " 1000 \r\n     -");
}

TEST_F(PlayerReportsTest, PagesBreakByEachReportsThreshold) {
  struct Case {
    const char* what;
    Report report;
    int pageLength;
    int blankLines;
    // For the big phonebook on 66 lines the players start after 10 lines. 52 players bring the
    // count to 62, which is not above 66 - 4, and the 53rd makes it 63 and ends the page, so the
    // 54th opens page 2.
    std::vector<int> playersPerPage;  // of the filler players, page by page
    bool headerOnlyPage;              // the master report's page after a full last one
  };
  // Lines on a page before its players: the header, 7 on a 66-line page and 5 otherwise,
  // and the headings (none, 4 compressed master, 3 phonebooks).
  const Case cases[] = {
      // 7 + 7 * 8 = 63 > 66 - 8, and the page is ended after the last player too.
      {"master, full last page", Report::kMaster, 66, 0, {7}, true},
      {"master, one short", Report::kMaster, 66, 0, {6}, false},
      {"master, 40 lines", Report::kMaster, 40, 0, {4, 1}, false},
      // 5 + 3 * 10 = 35 > 32: two blank lines a player end the page one player earlier.
      {"master, two blank lines", Report::kMaster, 40, 2, {3, 1}, false},
      // 9 + 3 * 2 = 15 > 20 - 6, but no break after the last player.
      {"compressed master, full", Report::kMasterCompressed, 20, 0, {3}, false},
      {"compressed master, one more", Report::kMasterCompressed, 20, 0, {3, 1}, false},
      // 8 + 9 = 17 > 20 - 4.
      {"big phonebook, full", Report::kBig, 20, 0, {9}, false},
      {"big phonebook, one more", Report::kBig, 20, 0, {9, 1}, false},
      {"big phonebook, two blank lines", Report::kBig, 20, 2, {3, 3, 1}, false},
      {"big phonebook, 66 lines", Report::kBig, 66, 0, {53, 1}, false},
      // 8 + 7 = 15 > 20 - 6.
      {"compressed phonebook, full", Report::kPhonebook0, 20, 0, {7}, false},
      {"compressed phonebook, one more", Report::kPhonebook0, 20, 0, {7, 1}, false},
  };
  for (const Case& c : cases) {
    // Set before the expected text is built, because the headers depend on the page length and
    // Blanks on the number of blank lines.
    ctx.pageLength = c.pageLength;
    blankLines = c.blankLines;
    std::vector<int> records;
    std::string expected;
    int page = 0;
    // Runs on across the pages, as the master report's numbers do, while page only counts the
    // headers.
    long position = 0;
    for (int players : c.playersPerPage) {
      ++page;
      switch (c.report) {
        case Report::kMaster:
          // The first page follows the printer's setup and every later one a form feed, so the
          // form feed is counted with the page it opens and the last one is added in the
          // comparison.
          expected += (page == 1 ? Normal() : "\f") + MasterHeader(page);
          break;
        case Report::kMasterCompressed:
          expected += (page == 1 ? Condensed() : "\f") + CompressedMasterHeader(page);
          break;
        case Report::kBig:
          expected += (page == 1 ? Normal() : "\f") + BigHeader(page);
          break;
        default:
          expected += (page == 1 ? Condensed() : "\f") + PhonebookHeader(page, 0);
          break;
      }
      for (int i = 0; i < players; ++i) {
        ++position;
        // Starts at record 6 and takes a different record for each player. All of them are
        // fillers, so the expected text can use kFiller throughout.
        records.push_back(kFiller + static_cast<int>(position));
        switch (c.report) {
          case Report::kMaster:
            expected += MasterBlock(kFiller, position);
            break;
          case Report::kMasterCompressed:
            expected += CompressedMasterLines(kFiller);
            break;
          case Report::kBig:
            expected += BigPhonebookLine(kFiller);
            break;
          default:
            expected += CompressedPhonebookLine(kFiller, 0);
            break;
        }
        // The blank lines follow every player, including the last one on a page and the last one
        // of the report.
        expected += Blanks();
      }
    }
    // After the loop page is the last page with players, so the empty page gets the next number.
    // The header is the master report's, so the flag may only be set in rows of that report.
    if (c.headerOnlyPage) expected += "\f" + MasterHeader(page + 1);
    if (c.report == Report::kPhonebook0) {
      expected +=
          kEmpty + Line({{5, "TOTALS FOR " + std::to_string(position) + "  PLAYERS IN REPORT:"}});
      // Each filler has paid 10.00 and has no other amounts. The four blanks before the number are
      // right only for two digits before the point, so this holds for 1 to 9 players: 8 players
      // give 80.00.
      expected +=
          Line({{5, "TOTAL PLAYER FEES PAID: $    " + std::to_string(position * 10) + ".00"},
                {50, "TOTAL PLAYER FEES OWED: $     0.00"},
                {93, "TOTAL FUND RAISER COLLECTED: $     0.00"}});
    }
    EXPECT_EQ(Print(c.report, records), expected + "\f") << c.what;
  }
}

TEST_F(PlayerReportsTest, TheTeamFirstOrdersGroupThePhonebooksByLeagueAndTeam) {
  // kDoe shares kSmith's league and team; kLongName's team has a blank more in front, and
  // kNoName plays in another league: two new groups. Both team-first orders group alike.
  for (int teamFirst : {3, 4}) {
    // Set before the expected text is put together, since the caption in the header changes with
    // the order.
    order = teamFirst;
    EXPECT_EQ(Print(Report::kBig, kFour),
              Normal() + BigHeader(1) + BigPhonebookLine(kSmith) + BigPhonebookLine(kDoe) + kEmpty +
                  BigPhonebookLine(kLongName) + kEmpty + BigPhonebookLine(kNoName) + "\f")
        << "order " << teamFirst;
  }
  // The compressed phonebook groups the same way; its totals follow the last group.
  order = 3;
  // The empty line separates groups and is not printed before the first one. Leading blanks count
  // when teams are compared, so " CUBS" after "CUBS" starts a new group.
  EXPECT_EQ(Print(Report::kPhonebook1, kFour),
            Condensed() + PhonebookHeader(1, 1) + CompressedPhonebookLine(kSmith, 1) +
                CompressedPhonebookLine(kDoe, 1) + kEmpty + CompressedPhonebookLine(kLongName, 1) +
                kEmpty + CompressedPhonebookLine(kNoName, 1) + kFourTotals + "\f");

  // Any other order: no groups.
  for (int other : {1, 2, 5, 6}) {
    order = other;
    EXPECT_EQ(Print(Report::kBig, kFour), Normal() + BigHeader(1) + BigPhonebookLine(kSmith) +
                                              BigPhonebookLine(kDoe) + BigPhonebookLine(kLongName) +
                                              BigPhonebookLine(kNoName) + "\f")
        << "order " << other;
  }
}

TEST_F(PlayerReportsTest, ANewGroupNearTheBottomOfAPageStartsTheNextPage) {
  // Page length 20: a group starts on a new page once its empty line and blank lines have
  // taken the count above 10. The page's header and headings count 8.
  order = 3;
  // Must come before the table below, whose expected texts already contain the headers. At 20
  // lines the header has no empty lines on top, which leads to the count of 8.
  ctx.pageLength = 20;
  struct Case {
    int blankLines;
    std::string expected;
  };
  // The ordinary page break needs a count above 20 - 4 = 16. The highest count reached in these
  // cases is 14, so every new page here comes from the group rule alone.
  const Case cases[] = {
      // 8, kSmith 9, kDoe 10, the empty line 11: new page; kLongName 9; empty 10; kNoName.
      {0, Normal() + BigHeader(1) + BigPhonebookLine(kSmith) + BigPhonebookLine(kDoe) + kEmpty +
              "\f" + BigHeader(2) + BigPhonebookLine(kLongName) + kEmpty +
              BigPhonebookLine(kNoName) + "\f"},
      // Every line a blank line more: each new group starts on its own page, its empty line
      // and blank line left at the bottom of the page before.
      {1, Normal() + BigHeader(1) + BigPhonebookLine(kSmith) + kEmpty + BigPhonebookLine(kDoe) +
              kEmpty + kEmpty + kEmpty + "\f" + BigHeader(2) + BigPhonebookLine(kLongName) +
              kEmpty + kEmpty + kEmpty + "\f" + BigHeader(3) + BigPhonebookLine(kNoName) + kEmpty +
              "\f"},
  };
  for (const Case& c : cases) {
    // Can be set this late because the expected texts write their blank lines out with kEmpty
    // instead of calling Blanks.
    blankLines = c.blankLines;
    EXPECT_EQ(Print(Report::kBig, kFour), c.expected) << c.blankLines << " blank lines";
  }
}

TEST_F(PlayerReportsTest, AStoppedReportEndsWhereItStoppedWithoutTotalsOrAnotherPage) {
  // The first look at the keyboard, after the first player, finds Esc.
  const std::string stop = "Printing Terminated ...\f";
  struct Case {
    Report report;
    std::string expected;
  };
  // One report with totals and one without: the phonebook must leave out its totals after a stop,
  // and neither may print the second player.
  const Case cases[] = {
      {Report::kMaster, Normal() + MasterHeader(1) + MasterBlock(kSmith, 1) + stop},
      {Report::kPhonebook0,
       Condensed() + PhonebookHeader(1, 0) + CompressedPhonebookLine(kSmith, 0) + stop},
  };
  for (const Case& c : cases) {
    // Cleared for each run; otherwise the stop of the first report would also satisfy the check
    // for the second.
    stopped = false;
    EXPECT_EQ(Print(c.report, kFour, "Polls 0 Esc \"1\""), c.expected)
        << static_cast<int>(c.report);
    EXPECT_TRUE(stopped);
  }
}

}  // namespace
}  // namespace vevuz1
