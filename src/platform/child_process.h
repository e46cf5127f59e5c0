#pragma once
// Starting other programs: one that replaces this process, and one that runs while this
// program waits.

#include <string>
#include <utility>
#include <vector>

namespace vevuz1 {

// Runs argv[0] (looked up on PATH when it has no '/') with this program's standard input
// and output, and waits for it, every signal at its default in the child and none blocked.
// Interrupt and quit signals go to the child alone while it runs. Returns its exit status, or
// -errno when it could not be started.
int RunAndWait(const std::vector<std::string>& argv);

// Names and values to add to the environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Replaces this process by the program at path, with `environment` added to the
// environment and every signal at its default, none blocked. Returns errno only when the
// program could not be started; the signals and the environment are then as they were.
int ReplaceProcess(const std::string& path, const Environment& environment);

}  // namespace vevuz1
