#pragma once
// The program-wide state: one object that owns what the program's operations share,
// passed by reference instead of living in globals.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "output/report_channel.h"
#include "output/report_page.h"
#include "platform/far_array.h"
#include "platform/platform.h"
#include "shell/menu_text.h"

namespace vevuz1 {

inline constexpr int kMaxSelected = 2500;

// Where report output goes; the report sets phase, the output gate keeps the rest.
struct ReportOutput {
  int phase = 0;  // 0 none, 1 open, 2 close
  int state = 0;  // 0 nothing spooled, 3 the spool file is open
  int channel = 11;
  std::string deviceName;  // "LPT1" once the printer was chosen
  // What "Printing to" names: the printer's label or the spool file's path. Kept until the
  // close phase, which blanks the message by its length.
  std::string targetText;
  int notReady = 0;  // 1 when the open phase met a printer that was not ready
  int messageRow = 22;
  int messageCol = 20;
};

// The tagging browser's last letter search, kept from one selection to the next so that
// the same letter pressed again goes on to the next group of entries.
struct LetterSearchMemory {
  int letter = 0;
  long entry = 0;      // the entry it found
  std::string prefix;  // that entry's key text before the name column
};

struct Program {
  Program(Platform& platform, SuiteContext& context, DataFiles& dataFiles)
      : io(platform), ctx(context), files(dataFiles) {}

  Platform& io;
  SuiteContext& ctx;
  DataFiles& files;

  Screen& screen() { return io.screen(); }

  // Main loop and dispatch
  MenuText menuText{};
  int mainChoice = 0;
  int subChoice = 0;
  int currentChannel = 0;
  int phonebookVariant = 0;
  int formsWithData = 0;
  int nameOrder = 0;  // 1: labels print names swapped; kept for the forms
  int blankLines = 0;
  std::string versionText = " VEVUZ1 V1.90";
  bool mousePresent = false;
  std::uint8_t barSelectAttr = 0x60;

  // The master record as last read; a short file overwrites only its start
  std::array<std::uint8_t, 64> masterImage{};

  // The index of the current file in memory
  FarArray indexImage;
  int loadedIndexFile = 0;  // file number of the index in memory; -1 none
  long indexCount = 0;
  std::int32_t indexBytes = 0;
  int indexOrder = 0;  // the sort order the entries are in now
  int nameColumn = 0;  // where the name starts in an entry's key text; 0 no letter search
  std::string indexDir;
  int indexLoads = 0;  // index files read so far

  // Sort orders of the current file (ADULTS or PLAYER)
  int orderCount = 0;
  int keyCount = 0;
  std::vector<std::string> orderNames = std::vector<std::string>(10);
  std::vector<std::string> orderHeadings = std::vector<std::string>(10);
  std::array<std::array<int, 10>, 7> keyFields{};  // [order][k]
  int chosenOrder = 0;
  std::string sortCaption;

  // The line editor's shared texts
  std::string promptText;
  std::string initialAnswer;
  std::string answerText;
  std::string exitKey;

  // The selection
  std::vector<std::int16_t> selectedRecords = std::vector<std::int16_t>(kMaxSelected + 1);
  int selectedCount = 0;
  LetterSearchMemory letterSearch;

  // Voting ballot page, composed in memory
  std::vector<std::string> ballotLines = std::vector<std::string>(51, std::string(132, ' '));

  ReportOutput output;
  ReportChannel reportChannel;  // what output.channel stands for while a report is open
  ReportPage page;
  int diskPrompts = 0;
};

}  // namespace vevuz1
