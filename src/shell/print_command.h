#pragma once
// `vevuz1 print REPORT [options]`: one report of the menus from the command line, through
// the same steps, report code, page frame and output gate as from the menus, on a backend
// that shows nothing and waits for nobody. The terminal is never touched.

#include <iosfwd>
#include <string>
#include <vector>

namespace vevuz1 {

// Runs the command with the arguments after "print" and returns the exit status: 0 when the
// report was delivered, 1 when it failed, 2 for a command line or a context that cannot be
// run. The messages go to `err`; `out` gets the help and the list, and the report itself
// only goes to standard output with --to -.
int PrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vevuz1
