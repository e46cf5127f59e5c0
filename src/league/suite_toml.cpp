/*
 * Returns the demo league's settings as one fixed text; nothing is filled in or checked here.
 */
#include "league/league_plan.h"

namespace vevuz1 {

std::string SuiteToml() {
  // The raw string starts right after the parenthesis, so the text has no empty first line, and it
  // ends with a line break. The # lines inside are part of the text, so a note added there ends up
  // in the settings too.
  return R"(# Suite context of the demo league made by vevuz1-mkleague.
# Paths are relative to this file's folder, so the whole league moves with it.
# Keys not given here keep their defaults.

[suite]
data_dir = "league/"            # the ten data files, MASTER.DAT, the *.DBI indexes, the forms
program_dir = "bin/"            # sibling programs and the spool file (unset: this folder)
master_file = "MASTER.DAT"
help_file = "league/VEVHELP"    # the help topic file league/VEVHELP.DAT

[printer]
# Printed reports are appended to the file printer.out in this folder, so the demo never
# needs a real printer. Put "cups-text:" here to print on the default CUPS queue.
device = "printer.out"
# For a PDF file of each report, laid out as the printer would print it, in the folder
# league-prints of your home folder, put this line in its place (docs/printing.md):
# device = "pdf:~/league-prints/"

# The sheet of a "pdf:" printer; these are the defaults.
# [pdf]
# paper = "letter"              # or "a4"
# labels = ""                   # "avery5160" or "avery-l7160": the label reports on a sheet
)";
}

}  // namespace vevuz1
