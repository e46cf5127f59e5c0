#include <cstdint>
#include <sstream>

#include "league/league_plan.h"

namespace vevuz1 {

namespace {

constexpr std::size_t kRecordLength = 56;
constexpr std::size_t kTitleLength = 20;

struct Topic {
  const char* title;
  const char* text;  // lines of at most 56 characters
};

// The topics of the main menu; the viewer lists them in this order.
const Topic kTopics[] = {
    {"MAIN MENU",
     " The menu bar at the top chooses the data file:\n"
     " Player, Adult or Sponsors, and Quit.\n"
     "\n"
     " Move along the bar with the Left and Right arrows,\n"
     " Tab or the space bar, and press Enter to open the\n"
     " list under an item. In the list, Up and Down move\n"
     " the highlight and Enter starts the report.\n"
     "\n"
     " Typing the first letter of an item or of a report\n"
     " chooses it at once.\n"
     "\n"
     " The File Contents panel at the bottom shows how\n"
     " many records every league file holds, and the\n"
     " folder the league files are read from.\n"
     "\n"
     " Esc leaves a list; F1 shows this help anywhere."},
    {"PLAYER REPORTS",
     " Master: the fields of each player on seven lines.\n"
     " Master,Compressed: two lines per player, in\n"
     " condensed print.\n"
     "\n"
     " Phonebook,BigPrint: one line per player with name,\n"
     " phone, league and team.\n"
     " Phonebook,Compress: one line per player in small\n"
     " print, with the dues and fund raiser money and\n"
     " their totals, with the notes, or with the birth\n"
     " certificate, uniform sizes, school and years.\n"
     "\n"
     " Voting Ballot: a ballot for the players chosen.\n"
     " Labels: mailing labels to the players' homes.\n"
     " Forms: prints a form for each player chosen, or\n"
     " blank forms to fill in by hand.\n"
     " Top Players Statistics: the leaders in batting\n"
     " and pitching."},
    {"ADULT REPORTS",
     " Master and Master,Compressed list every field of\n"
     " the managers, coaches, board members, umpires and\n"
     " volunteers chosen.\n"
     "\n"
     " Phonebook,BigPrint and Phonebook,Compressed give\n"
     " their names, positions, teams and both phones.\n"
     "\n"
     " Labels and Forms work as for the players."},
    {"SPONSOR REPORTS",
     " Master lists the whole sponsor record: address,\n"
     " contact, team, sign, invoice and payments, with\n"
     " the money totals of the sponsors chosen.\n"
     " Phonebook gives one line per sponsor with the\n"
     " total paid.\n"
     " Labels print mailing labels, for instance for the\n"
     " invoices.\n"
     "\n"
     " Forms - with Data prints a letter or an invoice\n"
     " per sponsor from a form template; Forms - Blank\n"
     " Data prints empty copies."},
    {"QUIT MENU",
     " Main Menu returns to the suite's main program.\n"
     " Other/Utility Menu starts the utility program.\n"
     " Reports-Teams,League,Charter starts the program\n"
     " that prints the small league files.\n"
     "\n"
     " Quit to DOS ends the program.\n"
     " Shell to DOS opens a command prompt; type EXIT\n"
     " to come back to the reports."},
    {"RECORD SORT",
     " Player and adult reports first ask for the order\n"
     " of the records: by name, by team, by league, by\n"
     " age or by position. Every order keeps the status\n"
     " letter first, so active records come together.\n"
     "\n"
     " Choosing the order the index is already in\n"
     " starts the report at once; another order builds\n"
     " and sorts the index in memory first. The index\n"
     " files on disk are never changed."},
    {"TAGGING RECORDS",
     " The records of the file are listed in the chosen\n"
     " order. Tag the records the report is to print,\n"
     " or tag all of them, and then go on.\n"
     "\n"
     " Reports on players and adults can then put the\n"
     " records in zip code order, for bulk mail."},
    {"PRINTING",
     " Every report asks where it goes: the printer or\n"
     " the screen. On the screen, the report can be\n"
     " paged through with PgUp and PgDn and the arrows.\n"
     "\n"
     " Esc stops a report that is printing; F2 pauses it\n"
     " until a key is pressed."},
    {"FORMS",
     " Form templates are plain text files in the league\n"
     " folder: PL*.FRM for players, AD*.FRM for adults\n"
     " and SP*.FRM for sponsors. A template is the page\n"
     " itself, with the fields of the record written in\n"
     " where the template names them.\n"
     "\n"
     " Choose the template from the list of the files\n"
     " that match, then the records to print."},
};

void PutWord(std::string& bytes, std::size_t at, int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes[at] = static_cast<char>(word & 0xFF);
  bytes[at + 1] = static_cast<char>(word >> 8);
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

// Record 0 holds the number of topics N; records 1 to N are the topic entries and record
// N + 1 an untitled one without text (the viewer lists one entry past N); the text records
// follow. A topic of k lines stores L = k + 1, as the viewer shows records F to F + L - 2.
std::string HelpTopicFile() {
  std::vector<std::vector<std::string>> lines;
  for (const Topic& topic : kTopics) {
    std::vector<std::string> topicLines;
    std::istringstream text(topic.text);
    for (std::string line; std::getline(text, line);) {
      topicLines.push_back(Padded(line, kRecordLength));
    }
    lines.push_back(std::move(topicLines));
  }
  const int topicCount = static_cast<int>(lines.size());

  std::string bytes(kRecordLength, '\0');
  PutWord(bytes, 0, topicCount);
  int nextText = topicCount + 2;
  for (int k = 0; k < topicCount; ++k) {
    std::string entry = Padded(kTopics[k].title, kRecordLength);
    const int lineCount = static_cast<int>(lines[static_cast<std::size_t>(k)].size());
    PutWord(entry, kTitleLength, nextText);
    PutWord(entry, kTitleLength + 2, lineCount + 1);
    nextText += lineCount;
    bytes += entry;
  }
  std::string blank(kRecordLength, ' ');
  PutWord(blank, kTitleLength, 0);
  PutWord(blank, kTitleLength + 2, 1);  // no text, should a viewer ever select it
  bytes += blank;
  for (const auto& topicLines : lines) {
    for (const std::string& line : topicLines) bytes += line;
  }
  return bytes;
}

}  // namespace vevuz1
