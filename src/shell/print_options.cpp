/*
 * Turns the arguments of a print command into a PrintRequest and builds the help and list texts
 * from the same tables. ParsePrintCommand first gathers the options with their values as plain
 * text, then finds the report, and only then applies each option, because the orders and fields a
 * value may name depend on the report's file. The kOptions table drives the parsing, the check of
 * what a report takes, and the help. Bad input leaves through Bad as a UsageError. Names for
 * orders and categories are made from the menu texts by WordsOf, so they follow the menus.
 */
#include "shell/print_options.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <span>
#include <string_view>

#include "data/dictionary.h"
#include "data/sort_orders.h"
#include "data/utf8_to_cp437.h"
#include "platform/text_services.h"
#include "reports/statistics_categories.h"
#include "select/select_records.h"
#include "shell/menu_text.h"

namespace vevuz1 {
namespace {

// The widths of the answer fields the menus type into.
constexpr std::size_t kTopLineWidth = 22;
constexpr std::size_t kSubtitleWidth = 40;
constexpr std::size_t kInstructionsWidth = 70;
// Both limits fit an int, so the casts after NumberIn lose nothing.
constexpr long kMostTopPlayers = 9999;
constexpr long kMostCopies = 99;

// Being noreturn, it lets callers use a checked optional or iterator right after the test, without
// an else branch.
[[noreturn]] void Bad(const std::string& message) {
  throw UsageError{message};
}

// A whole number of digits only, from 0 to most.
std::optional<long> Number(std::string_view text, long most) {
  // Nine digits at most keep n below 1,000,000,000, so the sum cannot overflow even a 32-bit long.
  // Leading zeros count too: ten digits are refused whatever their value.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > most) return std::nullopt;
  return n;
}

// Number refuses what is above most or not all digits, and the lower bound is checked here; both
// cases get the same message, which names the whole range.
long NumberIn(const std::string& option, const std::string& value, long least, long most) {
  const std::optional<long> n = Number(value, most);
  if (!n || *n < least) {
    Bad(option + " takes a number from " + std::to_string(least) + " to " + std::to_string(most) +
        ", not '" + value + "'");
  }
  return *n;
}

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The words of a menu text after its "N. " or "A. ", joined by '-': "team-name-age".
std::string WordsOf(std::string_view text) {
  // The number goes with its full stop and blank; a text without ". " is used whole.
  const std::size_t dot = text.find(". ");
  if (dot != std::string_view::npos) text.remove_prefix(dot + 2);
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // A run of other characters has only set the flag, so " - " becomes a single '-'. Writing it
      // just before the next letter or digit keeps dashes off both ends of the name.
      if (gap && !name.empty()) name += '-';
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

std::string Joined(const std::vector<std::string>& names, std::string_view between = ", ") {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += between;
    text += name;
  }
  return text;
}

// A text answer as the screen would take it: code page 437, without the blanks around it,
// not empty and no longer than the field it is typed into.
std::string TypedText(const std::string& option, const std::string& value, std::size_t width) {
  // The conversion comes before the length check because the width counts printed characters: an é
  // is two bytes in UTF-8 but one in code page 437. Trimming comes before the empty check, so a
  // value of blanks alone is refused.
  std::optional<std::string> bytes = Utf8ToCp437(value);
  if (!bytes) Bad(option + " '" + value + "' has a character the printer cannot print");
  TrimText(*bytes, kTrimLeading | kTrimTrailing);
  if (bytes->empty()) Bad(option + " needs a text");
  if (bytes->size() > width) {
    Bad(option + " takes at most " + std::to_string(width) + " characters, not " +
        std::to_string(bytes->size()));
  }
  return *bytes;
}

int OrderOf(const PrintRequest& r, const std::string& value) {
  const std::vector<std::string> names = OrderNames(r.report.file);
  const auto count = static_cast<long>(names.size());
  // A number is tried first, then a name. 0 or a number above the count falls through to the name
  // search and ends in the message that lists both forms.
  if (const std::optional<long> n = Number(value, count); n && *n >= 1) return static_cast<int>(*n);
  const auto named = std::find(names.begin(), names.end(), Lower(value));
  if (named == names.end()) {
    Bad("--order takes 1 to " + std::to_string(count) + " or one of " + Joined(names) + ", not '" +
        value + "'");
  }
  // Orders count from 1 while the list counts from 0, so the first name gives 1.
  return static_cast<int>(named - names.begin()) + 1;
}

RecordTest SelectionOf(const PrintRequest& r, const std::string& value) {
  RecordTest test;
  test.option = value;
  // An '=' anywhere makes this a field test; otherwise the value must be record numbers. Only the
  // first '=' splits, so the wanted value may hold more of them.
  const std::size_t equals = value.find('=');
  if (equals != std::string::npos) {
    const std::string field = Lower(value.substr(0, equals));
    const std::span<const SelectableField> fields = SelectableFields(r.report.file);
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const SelectableField& f) { return f.name == field; });
    if (found == fields.end()) {
      std::vector<std::string> names;
      for (const SelectableField& f : fields) names.emplace_back(f.name);
      Bad("--select " + value + ": " + std::string(r.report.name) + " selects by " + Joined(names) +
          ", not '" + field + "'");
    }
    test.field = found->field;
    std::optional<std::string> wanted = Utf8ToCp437(value.substr(equals + 1));
    if (!wanted) Bad("--select " + value + " has a character no record can hold");
    TrimText(*wanted, kTrimLeading | kTrimTrailing);
    if (wanted->empty()) Bad("--select " + value + " needs a value after '='");
    // Upper case makes "smith" and "SMITH" the same test value.
    UpperCase(*wanted);
    test.value = *wanted;
    return test;
  }
  // Record numbers and ranges of them: 12,40-45.
  std::string_view rest = value;
  // "12,40-45" gives the pairs (12, 12) and (40, 45). After a trailing comma the rest is empty,
  // and the next round refuses it because Number takes no empty text.
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    const std::size_t dash = part.find('-');
    const std::optional<long> from = Number(part.substr(0, dash), 32767);
    // A lone number is a range from itself to itself. With two dashes, as in "1-2-3", the second
    // part is "2-3", which Number refuses.
    const std::optional<long> to =
        dash == std::string_view::npos ? from : Number(part.substr(dash + 1), 32767);
    // The test for *from < 1 comes after both optionals are known to hold a number; a range that
    // runs backwards, such as 45-40, is refused too.
    if (!from || !to || *from < 1 || *to < *from) {
      Bad("--select takes all, record numbers as in 12,40-45, or FIELD=VALUE, not '" + value + "'");
    }
    test.numbers.emplace_back(*from, *to);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return test;
}

// One option: the question it answers (0: every report takes it), whether a value follows
// it, and what it does with the value once the report is known.
struct Option {
  std::string_view name;
  unsigned asks;
  std::string_view value;  // what the help calls the value; empty: a switch
  std::string_view help;
  bool repeats;
  // Null when the parser uses the value itself, as it must for --variant, which helps decide the
  // report before anything is applied.
  void (*apply)(PrintRequest& r, const std::string& value);
};

// The help prints the rows in this order, but options are applied in the order they were typed.
// ParsePrintCommand keeps pointers to these rows and compares them to find repeats.
constexpr Option kOptions[] = {
    {"--context", 0, "FILE", "the suite context (else $VEVUZ1_CONTEXT, else ./SUITE.TOML)", false,
     [](PrintRequest& r, const std::string& v) { r.context = v; }},
    {"--to", 0, "DEVICE",
     "print there instead of the context's printer: any printer.device text, or - for "
     "standard output",
     false, [](PrintRequest& r, const std::string& v) { r.to = v; }},
    {"--variant", 0, "NAME",
     "one of the report's variants, the menu entries beside it: player-phonebook --variant "
     "money is player-phonebook-money",
     false, nullptr},
    {"--order", kAsksOrder, "N|NAME", "the sort order, by number or name (default 1)", false,
     [](PrintRequest& r, const std::string& v) { r.answers.order = OrderOf(r, v); }},
    {"--select", kAsksSelect, "WHICH",
     "all (default), record numbers as in 12,40-45, or FIELD=VALUE; given again, a record "
     "must pass each",
     true,
     [](PrintRequest& r, const std::string& v) {
       // "all" adds no test, so "--select all --select 12" means the same as "--select 12".
       if (Lower(v) != "all") r.answers.select.push_back(SelectionOf(r, v));
     }},
    {"--zip", kAsksZip, "", "put the selection in zip-code order", false,
     [](PrintRequest& r, const std::string&) { r.answers.zip = true; }},
    {"--blank-lines", kAsksBlankLines, "0..2", "empty lines after each record (default 0)", false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.blankLines = static_cast<int>(NumberIn("--blank-lines", v, 0, 2));
     }},
    {"--names", kAsksNames, "last-first|first-last", "how names print (default last-first)", false,
     [](PrintRequest& r, const std::string& v) {
       const std::string name = Lower(v);
       if (name != "first-last" && name != "last-first") {
         Bad("--names takes last-first or first-last, not '" + v + "'");
       }
       r.answers.namesSwapped = name == "first-last";
     }},
    {"--top-line", kAsksTopLine, "TEXT",
     "the labels' first line (default \"To the Parents of:\" or \"TO:\")", false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.topLine = TypedText("--top-line", v, kTopLineWidth);
     }},
    {"--subtitle", kAsksBallot, "TEXT", "the ballot's subtitle (needed)", false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.subtitle = TypedText("--subtitle", v, kSubtitleWidth);
     }},
    {"--instructions", kAsksBallot, "TEXT", "the ballot's instructions line (needed)", false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.instructions = TypedText("--instructions", v, kInstructionsWidth);
     }},
    {"--category", kAsksTopPlayers, "NAME", "the statistic the top players rank by (default bavg)",
     false,
     [](PrintRequest& r, const std::string& v) {
       const std::vector<std::string> names = CategoryNames();
       // Unlike --order, this takes a name only; the first name gives category 1.
       const auto named = std::find(names.begin(), names.end(), Lower(v));
       if (named == names.end()) {
         Bad("--category takes one of " + Joined(names) + ", not '" + v + "'");
       }
       r.answers.category = static_cast<int>(named - names.begin()) + 1;
     }},
    {"--count", kAsksTopPlayers, "N", "how many top players (default: those with data on it)",
     false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.count = static_cast<int>(NumberIn("--count", v, 1, kMostTopPlayers));
     }},
    {"--template", kAsksTemplate, "FILE",
     "the form template, by its name in the data folder (default: the first listed)", false,
     [](PrintRequest& r, const std::string& v) {
       // Only the form of the name is checked here, not whether such a template exists.
       if (v.find('/') != std::string::npos) {
         Bad("--template takes a template's name in the data folder, not a path: '" + v + "'");
       }
       r.answers.formTemplate = v;
     }},
    {"--copies", kAsksCopies, "N", "how many blank forms, 1 to 99 (default 1)", false,
     [](PrintRequest& r, const std::string& v) {
       r.answers.copies = static_cast<int>(NumberIn("--copies", v, 1, kMostCopies));
     }},
};

// The whole name must match, so shortened option names are unknown; the result is null then.
const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string MenuPlace(const NamedReport& report) {
  const MenuText menu = MainMenuText();
  // Entry 0 of a column is its heading, so subChoice indexes the entries without subtracting 1.
  // The column refers into menu, which must therefore stay alive until the text is built.
  const auto& column = menu[static_cast<std::size_t>(report.mainChoice)];
  return column[0] + ": " + column[static_cast<std::size_t>(report.subChoice)];
}

std::string Padded(std::string text, std::size_t width) {
  // Longer text is left whole, never cut.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// `text` in lines of at most 80 columns, each after `indent` blanks; the first line after
// `first` instead, which is padded to the indent.
std::string Wrapped(const std::string& first, std::string_view text, std::size_t indent) {
  constexpr std::size_t kWidth = 80;
  std::string out =
      first.size() < indent ? Padded(first, indent) : first + "\n" + std::string(indent, ' ');
  std::size_t column = indent;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // The 1 is the blank before the word: at column 75 a word of four letters still fits and one
    // of five moves down. A line without a word yet is not broken, so an overlong word is printed
    // whole instead of after an empty line.
    if (column > indent && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    // The last word has no blank after it; npos + 1 would wrap to 0, remove nothing and keep the
    // loop running forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return out + "\n";
}

// The report a name stands for; with a variant, the one of the menu entries beside it that
// the variant names, "player-phonebook" with "money" being player-phonebook-money.
NamedReport NamedReportOf(const std::string& name, const std::string* variant) {
  const std::vector<NamedReport> reports = NamedReports();
  const auto named = [&](std::string_view wanted) {
    return std::find_if(reports.begin(), reports.end(),
                        [&](const NamedReport& n) { return n.name == wanted; });
  };
  const auto found = named(name);
  if (found == reports.end()) {
    Bad("unknown report '" + name + "' (vevuz1 print --list names them)");
  }
  // Copied out, because the iterator points into the local list.
  if (variant == nullptr) return *found;
  std::vector<std::string> variants;
  for (const NamedReport& n : reports) {
    // For "player-phonebook", the entry "player-phonebook-money" leaves "money". The length test
    // makes sure something follows the dash.
    if (n.name.size() > name.size() + 1 && n.name.starts_with(name + "-")) {
      variants.emplace_back(n.name.substr(name.size() + 1));
    }
  }
  if (variants.empty()) Bad(name + " has no variants");
  // The variant may be typed in any case, but the report's name must match exactly.
  const auto chosen = named(name + "-" + Lower(*variant));
  if (chosen == reports.end()) {
    Bad(name + " has the variants " + Joined(variants) + ", not '" + *variant + "'");
  }
  return *chosen;
}

}  // namespace

std::vector<std::string> OrderNames(int file) {
  std::vector<std::string> names;
  // Position alone ties a name to its order number in OrderOf, so no entry may be skipped here.
  for (const SortOrder& order : SortOrdersOf(file)) names.push_back(WordsOf(order.menuText));
  return names;
}

std::vector<std::string> CategoryNames() {
  std::vector<std::string> names;
  for (const StatCategory& category : StatCategories()) {
    std::string_view text = category.menuText;
    // Cutting at " - " first leaves "A. BAVG", which WordsOf turns into bavg; uncut, it would be
    // bavg-batting-average.
    text = text.substr(0, text.find(" - "));
    names.push_back(WordsOf(text));
  }
  return names;
}

PrintRequest ParsePrintCommand(const std::vector<std::string>& args) {
  PrintRequest r;
  std::optional<std::string> reportName;
  struct Given {
    // The value stays as typed until the report is known.
    const Option* option;
    std::string value;
  };
  std::vector<Given> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help wins over whatever follows it, but a mistake before it has already thrown.
    if (arg == "--help" || arg == "-h") {
      r.help = true;
      return r;
    }
    if (arg == "--list") {
      r.list = true;
      return r;
    }
    // Values that follow an option are consumed further down, so what gets here without a dash can
    // only be the report's name.
    if (!arg.starts_with("-")) {
      if (reportName) Bad("one report at a time: '" + *reportName + "' and '" + arg + "'");
      reportName = arg;
      continue;
    }
    // The first '=' ends the option's name: "--select=team=a" is --select with the value "team=a".
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = FindOption(name);
    if (option == nullptr) Bad("unknown option '" + name + "'");
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) Bad(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it starts with, which lets "--to -" work; the
      // increment keeps it from being read again as an option.
      value = args[++i];
    } else {
      Bad(name + " needs a value (" + std::string(option->value) + ")");
    }
    // Catches both "--to=" and an empty argument after the option.
    if (!option->value.empty() && value.empty()) {
      Bad(name + " needs a value (" + std::string(option->value) + ")");
    }
    const bool again =
        std::any_of(given.begin(), given.end(), [&](const Given& g) { return g.option == option; });
    if (again && !option->repeats) Bad(name + " is given twice");
    given.push_back({option, value});
  }

  if (!reportName) Bad("which report? (vevuz1 print --list names them)");
  const auto variant = std::find_if(given.begin(), given.end(),
                                    [](const Given& g) { return g.option->name == "--variant"; });
  // The variant is settled before the loop below, since it can change which options the report
  // takes.
  r.report = NamedReportOf(*reportName, variant == given.end() ? nullptr : &variant->value);

  for (const Given& g : given) {
    if (g.option->apply == nullptr) continue;
    // Options with asks 0 suit every report; the others need their question's bit among those the
    // report asks.
    if (g.option->asks != 0 && (r.report.asks & g.option->asks) == 0) {
      Bad(std::string(r.report.name) + " does not take " + std::string(g.option->name));
    }
    g.option->apply(r, g.value);
  }
  // TypedText never returns an empty text, so an empty field here means the option was not given.
  if ((r.report.asks & kAsksBallot) != 0 &&
      (r.answers.subtitle.empty() || r.answers.instructions.empty())) {
    Bad(std::string(r.report.name) + " needs --subtitle and --instructions");
  }
  return r;
}

std::string PrintHelpText() {
  std::string text = std::string(kPrintUsage) +
                     "\n\n"
                     "Prints one report of the menus without the screen: the same pages the\n"
                     "menus print, to the context's printer or the --to device. Exit status 0\n"
                     "when the report was delivered, 1 when it failed (the reason on standard\n"
                     "error), 2 for a command line that cannot be run.\n\n"
                     "Options (each report takes those of the questions its menu entry asks;\n"
                     "vevuz1 print --list names the reports):\n";
  constexpr std::size_t kHelpColumn = 30;
  for (const Option& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    // A switch shows its name alone.
    if (!option.value.empty()) left += " " + std::string(option.value);
    text += Wrapped(left, option.help, kHelpColumn);
  }
  text += "\nThe names the values take:\n";
  // These lists come from the functions the parser matches against, so the help names what it
  // accepts.
  text += Wrapped("  --order, players", Joined(OrderNames(kPlayer)), kHelpColumn);
  text += Wrapped("  --order, adults", Joined(OrderNames(kAdults)), kHelpColumn);
  text += Wrapped("  --category", Joined(CategoryNames()), kHelpColumn);
  constexpr std::pair<int, const char*> kFiles[] = {
      {kPlayer, "players"}, {kAdults, "adults"}, {kSponsors, "sponsors"}};
  for (const auto& [file, label] : kFiles) {
    std::vector<std::string> names;
    for (const SelectableField& f : SelectableFields(file)) names.emplace_back(f.name);
    text += Wrapped(std::string("  --select FIELD, ") + label, Joined(names), kHelpColumn);
  }
  return text;
}

std::string PrintListText() {
  std::string text;
  for (const NamedReport& report : NamedReports()) {
    text += Padded(std::string(report.name), 28) + MenuPlace(report) + "\n";
  }
  return text;
}

}  // namespace vevuz1
