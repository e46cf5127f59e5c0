#pragma once
// The on-line help viewer over the suite's topic file.

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "ui/colours.h"

namespace vevuz1 {

// Where the help is: the topic file, the memory its topics may take, and the topic viewed
// last, which the viewer opens on and leaves at the one it showed.
struct HelpFile {
  std::string path;  // the topic file itself, ".DAT" included
  std::int64_t memoryBytes = 0;
  int& topic;
};

void ShowHelp(Platform& io, const Colours& colours, const HelpFile& help);

}  // namespace vevuz1
