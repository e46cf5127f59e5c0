/*
 * Clears the screen, prints the warnings about the program directory and runs an interactive
 * shell, handing it the same text as a banner.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/screen_ops.h"
#include "shell/program.h"
#include "shell/report_steps.h"
#include "ui/windows.h"

namespace vevuz1 {

void ShellToDos(Program& p) {
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(kLightGrey, kBlack);
  FillScreen(screen, screen.textAttr);
  screen.cursor.row = 1;
  screen.cursor.col = 1;
  const std::vector<std::string> lines = {
      " WARNING - IF YOU Change Directories, CHANGE BACK TO CURRENT",
      "           DIRECTORY = `" + p.ctx.programDir + "'",
      "           before typing EXIT",
      "",
      "         - DO NOT INSTALL MOUSE from Shell",
      "           Quit to DOS, Install Mouse, Restart Kelvaro",
      "",
      "         - CERTAIN DOS COMMANDS MAY DESTROY KELVARO PROGRAM!",
      "",
      " Type-in `EXIT' to return to Kelvaro",
  };
  // The banner repeats the printed lines as one string, each ended by a newline, because
  // RunInteractive takes a single text.
  std::string banner;
  for (const std::string& line : lines) {
    PrintLine(screen, line);
    banner += line + "\n";
  }
  // An unset or an empty SHELL falls back to /bin/sh; the null test has to come before the
  // dereference.
  const char* shell = std::getenv("SHELL");
  p.io.RunInteractive({shell && *shell ? shell : "/bin/sh"}, banner);
}

}  // namespace vevuz1
