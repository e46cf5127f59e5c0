#pragma once
// The preparatory steps the main loop runs before a report. Each either returns with its
// result in the program state or abandons to the top of the main loop.

namespace vevuz1 {

struct Program;

void PrepareFile(Program& p);       // the current file's index in memory, its sort orders
void RecordSortStep(Program& p);    // the sort-order menu and the re-ordered index
void RecordSelectStep(Program& p);  // tagging, then for players and adults the zip order
void NameOrderStep(Program& p);     // the mailing labels' name option

void StartSibling(Program& p, const char* siblingName);
void ShellToDos(Program& p);
[[noreturn]] void QuitToDos(Program& p);

}  // namespace vevuz1
