#include "data/suite_context.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/checked_toml.h"
#include "data/utf8_to_cp437.h"
#include "platform/printer_device.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace vevuz1 {

ContextError::ContextError(const std::string& message)
    : std::runtime_error([&message] {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string line;
        for (const char c : message) {
          const auto byte = static_cast<unsigned char>(c);
          if (byte >= 32 && byte != 127) {
            line.push_back(c);
          } else if (c == '\n') {
            line += "\\n";
          } else if (c == '\r') {
            line += "\\r";
          } else if (c == '\t') {
            line += "\\t";
          } else {
            line += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
          }
        }
        return line;
      }()) {}
namespace {

// How a text key is read and written.
enum class TextKind {
  kName,    // kept as written (the master file's name inside the data directory)
  kDir,     // a path from the context file's folder, ending in '/'
  kPath,    // a path from the context file's folder; "" stays ""
  kDevice,  // a path unless it names a CUPS queue or a command; a PDF printer's path
  kBytes,   // code page 437 bytes for the screen or the printer
  kChoice,  // one of the key's choices
};

// A number key; the attributes are held as the bytes they are.
struct IntKey {
  const char* name;
  std::variant<int SuiteContext::*, std::uint8_t SuiteContext::*> member;
  int lo;
  int hi;

  int Get(const SuiteContext& c) const {
    return std::visit([&c](auto m) { return static_cast<int>(c.*m); }, member);
  }
  void Set(SuiteContext& c, int value) const {
    std::visit([&](auto m) { c.*m = static_cast<std::remove_reference_t<decltype(c.*m)>>(value); },
               member);
  }
};

struct TextKey {
  const char* name;
  std::string SuiteContext::*member;
  TextKind kind;
  std::vector<std::string_view> choices = {};  // kChoice
};

// A length in inches; unset unless the file gives it.
struct InchKey {
  const char* name;
  std::optional<double> SuiteContext::*member;
  double lo;
  double hi;
};

struct Section {
  const char* table;
  std::vector<IntKey> ints;
  std::vector<TextKey> texts;
  std::vector<InchKey> inches = {};
};

constexpr int kInt16Min = -32768, kInt16Max = 32767;
constexpr const char* kMemoryBytes = "memory_bytes";
constexpr const char* kStateArrays[] = {"max_records", "record_count", "next_record"};

// The one description of the [suite], [screen], [printer] and [pdf] keys, in the order the
// writer puts them, so that reading and writing cannot drift apart.
const std::vector<Section>& Sections() {
  using S = SuiteContext;
  static const std::vector<Section> sections = {
      {"suite",
       {{"help_topic", &S::helpTopic, 0, kInt16Max},
        {"player_index_order", &S::playerIndexOrder, 0, 6},
        {"adult_index_order", &S::adultIndexOrder, 0, 4}},
       {{"data_dir", &S::dataDir, TextKind::kDir},
        {"program_dir", &S::programDir, TextKind::kDir},
        {"master_file", &S::masterFile, TextKind::kName},
        {"help_file", &S::helpFile, TextKind::kPath},
        {"dictionary", &S::dictionaryFile, TextKind::kPath}}},
      {"screen",
       {{"video_page", &S::videoPage, 0, 7},
        {"snow_free", &S::snowFree, 0, 1},
        {"monochrome", &S::monochrome, 0, 1},
        {"fg", &S::screenFg, 0, 31},
        {"bg", &S::screenBg, 0, 31},
        {"normal_attr", &S::normalAttr, 0, 255},
        {"prompt_attr", &S::promptAttr, 0, 255},
        {"highlight_attr", &S::highlightAttr, 0, 255},
        {"menu_attr", &S::menuAttr, 0, 255},
        {"menu_select_attr", &S::menuSelectAttr, 0, 255}},
       {}},
      {"printer",
       {{"report_channel", &S::reportChannel, 1, 255},
        {"page_length", &S::pageLength, 1, kInt16Max},
        {"timeout_seconds", &S::printerTimeoutSeconds, 1, kInt16Max}},
       {{"device", &S::printerDevice, TextKind::kDevice},
        {"label", &S::printerLabel, TextKind::kBytes},
        {"page_eject", &S::pageEject, TextKind::kBytes},
        {"report_date", &S::reportDate, TextKind::kBytes},
        {"init", &S::printerInit, TextKind::kBytes},
        {"normal", &S::printerNormal, TextKind::kBytes},
        {"condensed", &S::printerCondensed, TextKind::kBytes},
        {"bold_on", &S::printerBoldOn, TextKind::kBytes},
        {"bold_off", &S::printerBoldOff, TextKind::kBytes},
        {"p8", &S::printerP8, TextKind::kBytes},
        {"un", &S::printerUN, TextKind::kBytes},
        {"uf", &S::printerUF, TextKind::kBytes},
        {"dn", &S::printerDN, TextKind::kBytes},
        {"df", &S::printerDF, TextKind::kBytes}}},
      {"pdf",
       {},
       {{"paper", &S::pdfPaper, TextKind::kChoice, {"letter", "a4"}},
        {"labels", &S::pdfLabels, TextKind::kChoice, {"", "avery5160", "avery-l7160"}},
        {"font", &S::pdfFont, TextKind::kPath}},
       // A margin past 2 inches leaves an 80-column report no room on any sheet.
       {{"margin_left", &S::pdfMarginLeft, 0, 2}, {"margin_top", &S::pdfMarginTop, 0, 2}}},
  };
  return sections;
}

using StateMember = std::array<std::int16_t, kFileCount> SuiteContext::*;

// The member of kStateArrays[i].
StateMember StateArray(std::size_t i) {
  constexpr std::array<StateMember, 3> members = {
      &SuiteContext::maxRecords, &SuiteContext::recordCount, &SuiteContext::nextRecord};
  return members[i];
}

// The home folder for a path that starts with "~/"; other paths stay as they are.
std::string FromHome(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (!path.starts_with("~/") || home == nullptr || *home == '\0') return path;
  return std::string(home) + path.substr(1);
}

// A device that names a file (a path, a PDF printer's file or folder) is taken from the
// context file's folder, a PDF printer's also from the home folder; "pdf:" alone is that
// folder. Queues and commands stay as they are. Standard output is the command line's: a
// context's "-" is a file beside it, as it always was, so that no report is ever written
// over the screen.
std::string ResolvedDevice(const std::string& folder, const std::string& text) {
  PrinterDevice device(text);
  if (device.kind == PrinterDevice::Kind::kStdout) return folder.empty() ? "./-" : folder + "-";
  if (device.kind == PrinterDevice::Kind::kPath) return Relative(folder, text);
  if (device.kind != PrinterDevice::Kind::kPdf) return text;
  device.target = device.target.empty() ? (folder.empty() ? "./" : folder)
                                        : Relative(folder, FromHome(device.target));
  return device.Text();
}

std::string Resolve(const std::string& folder, const std::string& text, TextKind kind) {
  switch (kind) {
    case TextKind::kDir: {
      std::string dir = text.empty() ? folder : Relative(folder, text);
      if (dir.empty()) dir = ".";
      if (dir.back() != '/') dir.push_back('/');
      return dir;
    }
    case TextKind::kPath:
      return Relative(folder, text);
    case TextKind::kDevice:
      return ResolvedDevice(folder, text);
    case TextKind::kName:
    case TextKind::kBytes:
    case TextKind::kChoice:
      break;
  }
  return text;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

// A TOML basic string. Control bytes become \u escapes, so printer texts survive the trip.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (code < 0x20 || code == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", code);
      out += escape;
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
  return out;
}

std::string Choice(const CheckedToml& toml, const toml::node& node, const std::string& name,
                   const std::vector<std::string_view>& choices) {
  std::string text = toml.String(node, name);
  if (std::find(choices.begin(), choices.end(), text) != choices.end()) return text;
  std::string listed;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + Quoted(choices[i]);
  }
  toml.Fail(node, "'" + name + "' must be " + listed + ", not " + Quoted(text));
}

void ReadSection(const CheckedToml& toml, const toml::table& table, const Section& section,
                 SuiteContext& c) {
  const std::string prefix = std::string(section.table) + ".";
  std::vector<std::string_view> known;
  for (const IntKey& key : section.ints) known.push_back(key.name);
  for (const TextKey& key : section.texts) known.push_back(key.name);
  for (const InchKey& key : section.inches) known.push_back(key.name);
  if (section.table == std::string_view("suite")) known.push_back(kMemoryBytes);
  toml.RejectUnknown(table, prefix, known);

  for (const IntKey& key : section.ints) {
    if (const toml::node* node = table.get(key.name)) {
      key.Set(c, static_cast<int>(toml.Integer(*node, prefix + key.name, key.lo, key.hi)));
    }
  }
  for (const TextKey& key : section.texts) {
    if (const toml::node* node = table.get(key.name)) {
      const std::string name = prefix + key.name;
      switch (key.kind) {
        case TextKind::kBytes:
          c.*key.member = toml.Bytes(*node, name);
          break;
        case TextKind::kDir:
        case TextKind::kPath:
        case TextKind::kDevice:
          c.*key.member = toml.Path(*node, name);
          break;
        case TextKind::kName:
          c.*key.member = toml.String(*node, name);
          break;
        case TextKind::kChoice:
          c.*key.member = Choice(toml, *node, name, key.choices);
          break;
      }
    }
  }
  for (const InchKey& key : section.inches) {
    if (const toml::node* node = table.get(key.name)) {
      c.*key.member = toml.Number(*node, prefix + key.name, key.lo, key.hi);
    }
  }
  if (const toml::node* node = table.get(kMemoryBytes); node && prefix == "suite.") {
    c.memoryBytes = toml.Integer(*node, prefix + kMemoryBytes, 0, INT64_MAX);
  }
}

void ReadState(const CheckedToml& toml, const toml::table& table, SuiteContext& c) {
  toml.RejectUnknown(table, "state.",
                     {kStateArrays[0], kStateArrays[1], kStateArrays[2], "current_file",
                      "current_record", "current_path"});
  for (std::size_t a = 0; a < std::size(kStateArrays); ++a) {
    const toml::node* node = table.get(kStateArrays[a]);
    if (!node) continue;
    const std::string name = std::string("state.") + kStateArrays[a];
    const toml::array* values = node->as_array();
    if (!values || values->size() != kFileCount) {
      toml.Fail(*node, "'" + name + "' must be an array of " + std::to_string(kFileCount) +
                           " integers, one per data file");
    }
    auto& out = c.*StateArray(a);
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<std::int16_t>(toml.Integer(
          *values->get(i), name + "[" + std::to_string(i) + "]", kInt16Min, kInt16Max));
    }
  }
  if (const toml::node* node = table.get("current_file")) {
    c.currentFile = static_cast<int>(toml.Integer(*node, "state.current_file", 0, kFileCount - 1));
  }
  if (const toml::node* node = table.get("current_record")) {
    c.currentRecord =
        static_cast<int>(toml.Integer(*node, "state.current_record", kInt16Min, kInt16Max));
  }
  if (const toml::node* node = table.get("current_path")) {
    c.currentPath = toml.Path(*node, "state.current_path");
  }
}

// Whether text is UTF-8 as TOML takes it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// A path as the reader takes it back exactly: a TOML string when it is UTF-8, else the
// array of its byte values.
std::string WrittenPath(std::string_view path) {
  if (IsUtf8(path)) return Quoted(path);
  std::string out = "[";
  for (std::size_t i = 0; i < path.size(); ++i) {
    out += (i ? ", " : "") + std::to_string(static_cast<unsigned char>(path[i]));
  }
  return out + "]";
}

// A hand-over file may be read from anywhere, so paths must not depend on the folder.
std::string Absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// A device as the hand-over writes it: a file's path made absolute.
std::string AbsoluteDevice(const std::string& text) {
  PrinterDevice device(text);
  if (device.kind != PrinterDevice::Kind::kPath && device.kind != PrinterDevice::Kind::kPdf) {
    return text;
  }
  device.target = Absolute(device.target);
  return device.Text();
}

std::string WrittenText(const SuiteContext& c, const TextKey& key) {
  const std::string& value = c.*key.member;
  switch (key.kind) {
    case TextKind::kDir:
    case TextKind::kPath:
      return WrittenPath(Absolute(value));
    case TextKind::kDevice:
      return WrittenPath(AbsoluteDevice(value));
    case TextKind::kBytes:
      return Quoted(Cp437BytesToUtf8(value));
    case TextKind::kName:
    case TextKind::kChoice:
      break;
  }
  return Quoted(value);
}

// The shortest text that reads back as the same number.
std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string Format(const SuiteContext& c) {
  std::string out = "# Suite context handed over by vevuz1.\n";
  for (const Section& section : Sections()) {
    out += std::string("\n[") + section.table + "]\n";
    for (const TextKey& key : section.texts) {
      out += std::string(key.name) + " = " + WrittenText(c, key) + "\n";
    }
    for (const IntKey& key : section.ints) {
      out += std::string(key.name) + " = " + std::to_string(key.Get(c)) + "\n";
    }
    for (const InchKey& key : section.inches) {
      if (const std::optional<double>& inches = c.*key.member) {
        out += std::string(key.name) + " = " + Shortest(*inches) + "\n";
      }
    }
    if (section.table == std::string_view("suite")) {
      out += std::string(kMemoryBytes) + " = " + std::to_string(c.memoryBytes) + "\n";
    }
  }
  out += "\n[state]\n";
  for (std::size_t a = 0; a < std::size(kStateArrays); ++a) {
    out += std::string(kStateArrays[a]) + " = [";
    const auto& values = c.*StateArray(a);
    for (std::size_t i = 0; i < values.size(); ++i) {
      out += (i ? ", " : "") + std::to_string(values[i]);
    }
    out += "]\n";
  }
  out += "current_file = " + std::to_string(c.currentFile) + "\n";
  out += "current_record = " + std::to_string(c.currentRecord) + "\n";
  out += "current_path = " + WrittenPath(c.currentPath) + "\n";
  return out;
}

}  // namespace

SuiteContext LoadSuiteContext(const std::string& path) {
  const CheckedToml toml(path, "context file");
  SuiteContext c;
  c.contextFile = path;
  c.dataDir = "league/";
  // Empty is the context file's own folder: it is there whenever the context is, so the
  // spool file of a report shown on the screen can always be made.
  c.programDir = "";
  c.helpFile = "league/VEVHELP";

  std::vector<std::string_view> tables;
  for (const Section& section : Sections()) tables.push_back(section.table);
  tables.push_back("state");
  toml.RejectUnknown(toml.root(), "", tables);

  for (const Section& section : Sections()) {
    if (const toml::node* node = toml.root().get(section.table)) {
      ReadSection(toml, toml.Table(*node, section.table), section, c);
    }
  }
  if (const toml::node* node = toml.root().get("state")) {
    ReadState(toml, toml.Table(*node, "state"), c);
  }

  const std::string folder = FolderOf(path);
  for (const Section& section : Sections()) {
    for (const TextKey& key : section.texts) {
      c.*key.member = Resolve(folder, c.*key.member, key.kind);
    }
  }
  if (c.reportDate.empty()) c.reportDate = Today();

  c.dictionary =
      c.dictionaryFile.empty() ? BuiltInDictionary() : LoadDictionaryFile(c.dictionaryFile);
  return c;
}

void WriteSuiteContext(const SuiteContext& context, const std::string& path) {
  const auto fail = [&](int error) {
    return ContextError("vevuz1: cannot write context file '" + path +
                        "': " + std::strerror(error));
  };
  const std::string text = Format(context);
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd) throw fail(errno);
  // An existing file keeps its old mode through O_CREAT; the hand-over is the owner's only.
  if (::fchmod(fd.get(), 0600) != 0) throw fail(errno);
  if (const int error = WriteAll(fd.get(), text); error != 0) throw fail(error);
  if (::close(fd.Release()) != 0) throw fail(errno);
}

std::string DeviceFromCommandLine(const std::string& text) {
  PrinterDevice device(text);
  if (device.kind != PrinterDevice::Kind::kPdf) return text;
  device.target = FromHome(device.target);
  return device.Text();
}

}  // namespace vevuz1
