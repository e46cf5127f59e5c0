// The command line of `vevuz1 print`: which report each name runs, what each option
// answers, and the words of every command line that cannot be run.

#include "shell/print_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/dictionary.h"
#include "shell/dispatch.h"
#include "shell/menu_text.h"

namespace vevuz1 {
namespace {

// The words of a command line as a shell splits it; quoted words keep their blanks.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word being empty, so a quoted empty text still counts as a word: ''
  // sets it without adding a character, and the next blank or the end of the line then stores an
  // empty word.
  bool quoted = false, inWord = false;
  for (const char c : line) {
    if (c == '\'') {
      // The quote itself is dropped and only switches the mode, so it may open anywhere in a word.
      // 'Team= Cubs ' arrives as the single word "Team= Cubs " with both inner blanks, which the
      // parser then has to trim.
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      // Only a blank that ends a word stores one, so leading blanks and runs of blanks give no
      // empty words.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to store it. An empty line reaches this point with inWord
  // false and gives an empty list, the command line with no words at all.
  if (inWord) words.push_back(word);
  return words;
}

// The answers that differ from the menus' own, in a line: what a case expects.
std::string Summary(const PrintRequest& r) {
  // A default-constructed ReportAnswers is the yardstick: an answer equal to it prints nothing.
  // The cases therefore expect just the report's name both when an option is left out and when it
  // is given its default value, as in "adult-forms --names last-first".
  const ReportAnswers defaults;
  const ReportAnswers& a = r.answers;
  // The parts follow in the fixed order of the code below, whatever the order of the options, so
  // "--to cups:office player-master" still gives "player-master to=cups:office".
  std::string s(r.report.name);
  if (a.order != defaults.order) s += " order=" + std::to_string(a.order);
  // Each test gets its own parentheses, in the order held. Two --select options thus stay visible
  // as two tests, "select(18=A) select(1-99)", rather than one merged list.
  for (const RecordTest& t : a.select) {
    s += " select(";
    // A negative field marks a test by record numbers alone. Otherwise the field's index is
    // printed, not its name, so the cases also pin the index that a name was resolved to: team
    // gives 22 for players.
    if (t.field >= 0) s += std::to_string(t.field) + "=" + t.value;
    for (const auto& [from, to] : t.numbers) {
      // An opening parenthesis at the end means nothing has been written in this group yet, so the
      // first range gets no comma. The ranges (12,12) and (40,45) come out as "12,40-45", a single
      // number being a range whose ends are equal.
      s += (s.back() == '(' ? "" : ",") + std::to_string(from);
      if (to != from) s += "-" + std::to_string(to);
    }
    s += ")";
  }
  if (a.zip) s += " zip";
  if (a.blankLines != defaults.blankLines) s += " blank=" + std::to_string(a.blankLines);
  if (a.namesSwapped) s += " first-last";
  if (!a.topLine.empty()) s += " top=" + a.topLine;
  if (!a.subtitle.empty()) s += " subtitle=" + a.subtitle;
  if (!a.instructions.empty()) s += " instructions=" + a.instructions;
  if (a.category != defaults.category) s += " category=" + std::to_string(a.category);
  if (a.count != defaults.count) s += " count=" + std::to_string(a.count);
  if (!a.formTemplate.empty()) s += " template=" + a.formTemplate;
  if (a.copies != defaults.copies) s += " copies=" + std::to_string(a.copies);
  if (r.to) s += " to=" + *r.to;
  // Tested for presence, not against a default, so a value that is present but empty would still
  // show.
  if (r.context) s += " context=" + *r.context;
  return s;
}

// Runs each line through Words, ParsePrintCommand and Summary and compares the resulting text, so
// an answer changed by mistake fails a case just as a missing one does.
TEST(PrintOptionsTest, EachOptionAnswersItsQuestion) {
  struct Case {
    const char* args;
    const char* answers;
  };
  // A new row must list its answers in Summary's order and leave out those equal to the defaults.
  // Names turn into numbers counted from 1 in the order the usage messages list them:
  // team-name-age is third, hence order=3, and era is ninth, hence category=9. BAVG shows nothing
  // because it is the default category.
  const Case cases[] = {
      // Left out, every question has the menus' answer.
      {"player-master", "player-master"},
      {"sponsor-blank-forms", "sponsor-blank-forms"},
      // The order by its number or its name, in any case.
      {"player-master --order 3", "player-master order=3"},
      {"player-phonebook-money --order team-name-age", "player-phonebook-money order=3"},
      {"player-master --order LEAGUE-AGE-NAME", "player-master order=6"},
      {"adult-master --order position-name-team", "adult-master order=4"},
      {"adult-master --order=2", "adult-master order=2"},
      // The selection: all, numbers and ranges, fields; each --select narrows further.
      {"player-master --select all", "player-master"},
      {"player-master --select 12,40-45", "player-master select(12,40-45)"},
      {"player-master --select 7", "player-master select(7)"},
      {"player-master --select team=cubs", "player-master select(22=CUBS)"},
      {"player-master --select 'Team= Cubs '", "player-master select(22=CUBS)"},
      {"player-master --select status=A --select 1-99", "player-master select(18=A) select(1-99)"},
      {"adult-master --select position=COACH", "adult-master select(10=COACH)"},
      {"sponsor-master --select sign=Y", "sponsor-master select(12=Y)"},
      {"player-master --zip --blank-lines 2", "player-master zip blank=2"},
      {"player-labels --names first-last --top-line 'Dear family of'",
       "player-labels first-last top=Dear family of"},
      {"adult-forms --names last-first", "adult-forms"},
      {"ballot --subtitle 'MAJOR BOYS' --instructions 'VOTE FOR ONE'",
       "ballot subtitle=MAJOR BOYS instructions=VOTE FOR ONE"},
      // A text answer is code page 437, as typed on the screen.
      {"ballot --subtitle 'JOSÉ CUP' --instructions X",
       "ballot subtitle=JOS\x90 CUP instructions=X"},
      {"top-players --category era --count 10", "top-players category=9 count=10"},
      {"top-players --category BAVG --blank-lines 1", "top-players blank=1"},
      {"player-forms --template pl1.frm", "player-forms template=pl1.frm"},
      {"player-blank-forms --copies 12", "player-blank-forms copies=12"},
      // The variant names a menu entry beside the report.
      {"player-phonebook --variant money", "player-phonebook-money"},
      {"adult-master --variant Compressed", "adult-master-compressed"},
      // Every report goes anywhere, and reads any context.
      {"sponsor-labels --to - --context /x/SUITE.TOML",
       "sponsor-labels to=- context=/x/SUITE.TOML"},
      {"--to cups:office player-master", "player-master to=cups:office"},
  };
  for (const Case& c : cases) {
    // The refusal is caught inside the loop, so one refused row is reported with its message and
    // the rows after it still run.
    try {
      EXPECT_EQ(Summary(ParsePrintCommand(Words(c.args))), c.answers) << c.args;
    } catch (const UsageError& e) {
      ADD_FAILURE() << c.args << ": " << e.message;
    }
  }
}

// The counterpart of the test above: each line must end in a UsageError, and its message is
// compared word for word, so rewording a message or adding a choice to a list means changing the
// rows here.
TEST(PrintOptionsTest, ACommandLineThatCannotBeRunSaysWhy) {
  struct Case {
    const char* args;
    const char* message;
  };
  // The four bad record selections fail for different reasons yet share one message: 40-12 runs
  // backwards, 0 and 99999 are out of range, and 12,,13 has an empty part. In "--blank-lines -1"
  // the word after the option is taken as its value despite the dash, so the complaint is about
  // the range, not an unknown option.
  const Case cases[] = {
      {"", "which report? (vevuz1 print --list names them)"},
      {"--zip", "which report? (vevuz1 print --list names them)"},
      {"player-masters", "unknown report 'player-masters' (vevuz1 print --list names them)"},
      {"player-master ballot", "one report at a time: 'player-master' and 'ballot'"},
      {"player-master --colour", "unknown option '--colour'"},
      {"player-master -z", "unknown option '-z'"},
      {"player-master --order", "--order needs a value (N|NAME)"},
      {"player-master --order=", "--order needs a value (N|NAME)"},
      {"player-master --zip=yes", "--zip takes no value"},
      {"player-master --zip --zip", "--zip is given twice"},
      {"player-master --order 7",
       "--order takes 1 to 6 or one of name-team-age, name-age-team, team-name-age, "
       "team-age-name, age-name-team, league-age-name, not '7'"},
      {"adult-master --order team-name-age",
       "--order takes 1 to 4 or one of name-position-team, team-name-position, "
       "league-position-name, position-name-team, not 'team-name-age'"},
      {"player-master --blank-lines 3", "--blank-lines takes a number from 0 to 2, not '3'"},
      {"player-master --blank-lines -1", "--blank-lines takes a number from 0 to 2, not '-1'"},
      {"player-master --select 40-12",
       "--select takes all, record numbers as in 12,40-45, or FIELD=VALUE, not '40-12'"},
      {"player-master --select 0",
       "--select takes all, record numbers as in 12,40-45, or FIELD=VALUE, not '0'"},
      {"player-master --select 12,,13",
       "--select takes all, record numbers as in 12,40-45, or FIELD=VALUE, not '12,,13'"},
      {"player-master --select 99999",
       "--select takes all, record numbers as in 12,40-45, or FIELD=VALUE, not '99999'"},
      {"player-master --select colour=RED",
       "--select colour=RED: player-master selects by status, name, league, team, age, not "
       "'colour'"},
      {"player-master --select team=", "--select team= needs a value after '='"},
      {"player-labels --names first", "--names takes last-first or first-last, not 'first'"},
      {"player-labels --top-line ' '", "--top-line needs a text"},
      {"player-labels --top-line 'To the parents and guardians of'",
       "--top-line takes at most 22 characters, not 31"},
      {"player-labels --top-line 'smile ☻ ok ✓'",
       "--top-line 'smile ☻ ok ✓' has a character the printer cannot print"},
      {"ballot --subtitle X", "ballot needs --subtitle and --instructions"},
      {"top-players --category avg",
       "--category takes one of bavg, hr, 1b, 2b, 3b, rbi, sb, err, era, so, bb, wins, inn, "
       "not 'avg'"},
      {"top-players --count 0", "--count takes a number from 1 to 9999, not '0'"},
      {"player-blank-forms --copies 100", "--copies takes a number from 1 to 99, not '100'"},
      {"player-forms --template ../x.frm",
       "--template takes a template's name in the data folder, not a path: '../x.frm'"},
      // An option for a question the report does not ask.
      {"player-master --copies 3", "player-master does not take --copies"},
      {"sponsor-master --order 1", "sponsor-master does not take --order"},
      {"sponsor-master --zip", "sponsor-master does not take --zip"},
      {"player-blank-forms --select all", "player-blank-forms does not take --select"},
      {"player-labels --blank-lines 1", "player-labels does not take --blank-lines"},
      {"sponsor-labels --top-line X", "sponsor-labels does not take --top-line"},
      {"player-master --subtitle X", "player-master does not take --subtitle"},
      {"player-labels --variant big", "player-labels has no variants"},
      {"player-phonebook --variant big",
       "player-phonebook has the variants money, note, uniforms, not 'big'"},
  };
  for (const Case& c : cases) {
    try {
      // Reaching the next line means the parser accepted the words. The request is kept only so
      // that the failure can show what they were understood to mean.
      const PrintRequest r = ParsePrintCommand(Words(c.args));
      ADD_FAILURE() << c.args << ": taken as " << Summary(r);
    } catch (const UsageError& e) {
      EXPECT_EQ(e.message, c.message) << c.args;
    }
  }
}

TEST(PrintOptionsTest, EveryReportOfTheMenusHasItsNameAndIsListedOnItsOwnLine) {
  // Compared as a whole and in order, so a report that is added, removed or moved must be changed
  // here too. The same list then checks the printed one below.
  const std::vector<std::string_view> expected = {"player-master",
                                                  "player-master-compressed",
                                                  "player-phonebook",
                                                  "player-phonebook-money",
                                                  "player-phonebook-note",
                                                  "player-phonebook-uniforms",
                                                  "ballot",
                                                  "player-labels",
                                                  "player-forms",
                                                  "player-blank-forms",
                                                  "top-players",
                                                  "adult-master",
                                                  "adult-master-compressed",
                                                  "adult-phonebook",
                                                  "adult-phonebook-compressed",
                                                  "adult-labels",
                                                  "adult-forms",
                                                  "adult-blank-forms",
                                                  "sponsor-master",
                                                  "sponsor-phonebook",
                                                  "sponsor-labels",
                                                  "sponsor-forms",
                                                  "sponsor-blank-forms"};
  const std::vector<NamedReport> reports = NamedReports();
  std::vector<std::string_view> names;
  for (const NamedReport& r : reports) names.push_back(r.name);
  EXPECT_EQ(names, expected);

  // Each stands for an entry of the menus, and no two for the same one.
  const MenuText menu = MainMenuText();
  std::set<std::pair<int, int>> entries;
  for (const NamedReport& r : reports) {
    // insert() returns false in second when the pair is already there, which is how two names for
    // one menu entry are found.
    EXPECT_TRUE(entries.insert({r.mainChoice, r.subChoice}).second) << r.name;
    const std::string& text =
        menu[static_cast<std::size_t>(r.mainChoice)][static_cast<std::size_t>(r.subChoice)];
    // The chosen place must hold a real entry: an empty text, or one starting with a dash, does
    // not count as a report.
    EXPECT_FALSE(text.empty() || text.starts_with('-')) << r.name << ": '" << text << "'";
  }

  std::istringstream list(PrintListText());
  // Moves on by one name for each line read, so the printed list must have the same names in the
  // same order.
  std::vector<std::string_view>::const_iterator next = expected.begin();
  for (std::string line; std::getline(list, line); ++next) {
    // An ASSERT, because the next check dereferences the iterator: a line too many has to end the
    // test here.
    ASSERT_NE(next, expected.end()) << line;
    // The blank after the name matters: without it a line for "player-master-compressed" would
    // pass as "player-master".
    EXPECT_TRUE(line.starts_with(std::string(*next) + " ")) << line;
    // getline has removed the line end, so this is the line's own length, counted in bytes.
    EXPECT_LE(line.size(), 80u) << line;
  }
  // The loop stops when the text runs out, so a list that is too short shows only here, as names
  // left over.
  EXPECT_EQ(next, expected.end());
}

}  // namespace
}  // namespace vevuz1
