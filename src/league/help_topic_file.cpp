#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "league/help_topics.h"
#include "league/league_plan.h"

namespace vevuz1 {

namespace {

constexpr std::size_t kRecordLength = 56;
// A description that would start further right than this leaves too little room to
// hang under it; such a paragraph wraps under its own indentation instead.
constexpr std::size_t kMaxHangingIndent = 30;

void PutWord(std::string& bytes, std::size_t at, int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes[at] = static_cast<char>(word & 0xFF);
  bytes[at + 1] = static_cast<char>(word >> 8);
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void TrimTrailing(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

// Where the continued lines of a paragraph start: under the text after the first run of
// two or more blanks ("KEY   what it does"), else under the paragraph's own start.
std::size_t ContinuationIndent(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  const std::size_t gap = text.find("  ", start);
  if (gap != std::string::npos) {
    const std::size_t after = text.find_first_not_of(' ', gap);
    if (after != std::string::npos && after <= kMaxHangingIndent) return after;
  }
  return start;
}

}  // namespace

std::vector<std::string> WrapHelpParagraph(std::string_view paragraph) {
  std::string text = " " + std::string(paragraph);
  TrimTrailing(text);
  if (text.empty()) return {""};
  const std::size_t indent = ContinuationIndent(text);
  std::vector<std::string> lines;
  std::size_t lineStart = text.find_first_not_of(' ');
  std::string line = text;
  while (line.size() > kHelpLineWidth) {
    // The last blank that leaves the line at most the window wide, past the indentation.
    std::size_t cut = line.rfind(' ', kHelpLineWidth);
    if (cut == std::string::npos || cut <= lineStart) cut = kHelpLineWidth;
    std::string head = line.substr(0, cut);
    TrimTrailing(head);
    lines.push_back(head);
    const std::size_t next = line.find_first_not_of(' ', cut);
    if (next == std::string::npos) {
      line.clear();
      break;
    }
    line = std::string(indent, ' ') + line.substr(next);
    lineStart = indent;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<HelpTopic> HelpTopics() {
  std::vector<HelpTopic> topics;
  std::string_view source = HelpSource();
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    if (line.starts_with("@ ")) {
      topics.push_back({std::string(line.substr(2)), {}});
    } else if (!topics.empty()) {
      for (std::string& wrapped : WrapHelpParagraph(line))
        topics.back().lines.push_back(std::move(wrapped));
    }
  }
  return topics;
}

// Record 0 holds the number of topics N; records 1 to N are the topic entries and record
// N + 1 an untitled one without text, because the viewer lists one entry past N without
// letting the highlight reach it; the text records follow. A topic of k lines stores
// L = k + 1, as the viewer shows records F to F + L - 2.
std::string HelpTopicFile() {
  const std::vector<HelpTopic> topics = HelpTopics();
  const int topicCount = static_cast<int>(topics.size());

  std::string bytes(kRecordLength, '\0');
  PutWord(bytes, 0, topicCount);
  int nextText = topicCount + 2;
  for (const HelpTopic& topic : topics) {
    std::string entry = Padded(topic.title.substr(0, kHelpTitleWidth), kRecordLength);
    const int lineCount = static_cast<int>(topic.lines.size());
    PutWord(entry, kHelpTitleWidth, nextText);
    PutWord(entry, kHelpTitleWidth + 2, lineCount + 1);
    nextText += lineCount;
    bytes += entry;
  }
  std::string blank(kRecordLength, ' ');
  PutWord(blank, kHelpTitleWidth, 0);
  PutWord(blank, kHelpTitleWidth + 2, 1);
  bytes += blank;
  for (const HelpTopic& topic : topics) {
    for (const std::string& line : topic.lines) bytes += Padded(line, kRecordLength);
  }
  return bytes;
}

}  // namespace vevuz1
