#pragma once
// The demo league's on-line help: the text the generator writes into VEVHELP.DAT.

#include <string>
#include <string_view>
#include <vector>

namespace vevuz1 {

inline constexpr std::size_t kHelpTitleWidth = 20;
inline constexpr std::size_t kHelpLineWidth = 56;

// The help as it is written: a line "@ TITLE" starts a topic, and every line after it up
// to the next topic is one paragraph of that topic's text (an empty line stays empty).
std::string_view HelpSource();

struct HelpTopic {
  std::string title;               // at most kHelpTitleWidth characters
  std::vector<std::string> lines;  // each at most kHelpLineWidth characters
};

// The topics of HelpSource in their order, each paragraph wrapped to the help window:
// a blank of margin before every line, and continued lines indented as the paragraph is,
// or, for a paragraph of the form "KEY   what it does", under the start of what it does.
std::vector<HelpTopic> HelpTopics();

// One paragraph wrapped as HelpTopics wraps it; an empty paragraph is one empty line.
std::vector<std::string> WrapHelpParagraph(std::string_view paragraph);

}  // namespace vevuz1
