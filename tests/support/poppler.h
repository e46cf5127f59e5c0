#pragma once
// A PDF read back with poppler-utils: its page count, its fonts, the text of each page at
// the printer's pitch, and every word with its box.

#include <stdio.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vevuz1::testing {

inline std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// What the command writes on its standard output; its errors are dropped.
inline std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"),
                                             ::pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    out.append(buffer, n);
  return out;
}

inline bool HavePoppler() {
  return std::system(
             "command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && "
             "command -v pdffonts >/dev/null") == 0;
}

inline int PageCount(const std::string& pdf) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  std::smatch m;
  static const std::regex pages(R"(Pages:\s+(\d+))");
  return std::regex_search(info, m, pages) ? std::stoi(m[1]) : -1;
}

// pdffonts' table of the fonts the document uses.
inline std::string Fonts(const std::string& pdf) {
  return CommandOutput("pdffonts " + Quoted(pdf));
}

// pdftotext's physical layout at the printer's pitch, a text per page.
inline std::vector<std::string> PdfPages(const std::string& pdf, double pitch) {
  std::string text =
      CommandOutput("pdftotext -layout -fixed " + std::to_string(pitch) + " " + Quoted(pdf) + " -");
  std::vector<std::string> pages;
  for (std::size_t end; (end = text.find('\f')) != std::string::npos;) {
    pages.push_back(text.substr(0, end));
    text.erase(0, end + 1);
  }
  return pages;
}

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct BoxedPage {
  double width = 0, height = 0;
  std::vector<Word> words;
};

inline std::string Unescaped(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string_view(entity).size(), plain);
  }
  return text;
}

// pdftotext -bbox: every word with its box, page by page, in points from the top left.
inline std::vector<BoxedPage> BoxedWords(const std::string& pdf) {
  const std::string html = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " -");
  static const std::regex item(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<BoxedPage> pages;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back(
          {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), Unescaped(m[7])});
    }
  }
  return pages;
}

}  // namespace vevuz1::testing
