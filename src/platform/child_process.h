#pragma once
// Starting other programs: one that replaces this process, and one that runs while this
// program waits.

#include <string>
#include <vector>

namespace vevuz1 {

// Runs argv[0] (looked up on PATH when it has no '/') with this program's standard input
// and output, and waits for it, every signal at its default in the child and none blocked.
// Interrupt and quit signals go to the child alone while it runs. Returns its exit status, or
// -errno when it could not be started.
int RunAndWait(const std::vector<std::string>& argv);

// Replaces this process by the program at path, with `name=value` added to the
// environment and every signal at its default, none blocked. Returns errno only when the
// program could not be started; the signals are then as they were.
int ReplaceProcess(const std::string& path, const std::string& name, const std::string& value);

}  // namespace vevuz1
