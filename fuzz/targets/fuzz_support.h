#pragma once
// What the fuzz targets share: a scratch folder that lives as long as the fuzzing process,
// the outcome rules every reader is held to, a generated league to run the program's
// steps on, and key scripts made from fuzzed bytes.
//
// A reader of outside input may fail only in the program's own ways: a RunTimeError with
// a number of the error table, a ContextError of one line without control bytes, a
// KeyScriptError naming its line, or the end of a step (Abandon, the key script used up).
// Anything else escaping is a finding, and so is every broken invariant: the target prints
// why and aborts, which libFuzzer records with the input.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "league/league_generator.h"
#include "platform/backend.h"
#include "platform/error_text.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/run_time_error.h"
#include "platform/unique_fd.h"
#include "shell/program.h"
#include "ui/abandon.h"

namespace vevuz1::fuzz {

[[noreturn]] inline void Finding(std::string_view what) {
  std::fprintf(stderr, "\n*** vevuz1 fuzz finding: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::abort();
}

// With VEVUZ1_FUZZ_TRACE set, a target tells how far each input got: for checking that
// a seed reaches the step it was made for.
inline void Trace(const std::string& what) {
  static const bool on = std::getenv("VEVUZ1_FUZZ_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "  trace: %s\n", what.c_str());
}

inline void Require(bool holds, std::string_view what) {
  if (!holds) Finding(what);
}

// A folder of its own for the whole fuzzing process, removed at its end. Each input
// rewrites the files it needs, so nothing of one input is left for the next.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vevuz1-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) Finding("cannot make a scratch folder");
    path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Replaces the file's contents with bytes; a failure here is the harness's, not the program's.
inline void WriteFile(const std::string& path, std::string_view bytes) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd) Finding("cannot write scratch file " + path);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n <= 0) Finding("cannot write scratch file " + path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A number the error trap has a text for: anything else would show the operator a bare
// "Error:" and a number nobody can look up.
inline void CheckErrorNumber(const RunTimeError& e) {
  Require(e.number() >= 1 && ErrorMessageText(e.number()) != " ",
          "RunTimeError " + std::to_string(e.number()) + " is not in the error table (" + e.what() +
              ")");
}

// A message meant to be one line.
inline void CheckOneLine(std::string_view message, std::string_view prefix) {
  Require(message.starts_with(prefix),
          "message does not start with '" + std::string(prefix) + "': " + std::string(message));
  Require(message.find('\n') == std::string_view::npos,
          "message runs over more than one line: " + std::string(message));
}

// The start-up shows a context error as the one line of its message, on a terminal the
// program has not taken over yet: besides a line end, any control byte quoted from a file
// would reach the terminal as it stands.
inline void CheckContextMessage(std::string_view message) {
  CheckOneLine(message, "vevuz1: ");
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    Require(byte >= 0x20 && byte != 0x7F,
            "message holds control byte " + std::to_string(byte) + ": " + std::string(message));
  }
}

// A dictionary every other part of the program may trust: per file the fields 0 to
// lastField, each at the offset its predecessors' stored widths give, a record of at most
// 32767 bytes, and an index entry that fits the tagging window.
inline void CheckDictionary(const Dictionary& d) {
  for (int f = 0; f < kFileCount; ++f) {
    const FileDictionary& file = d.files[static_cast<std::size_t>(f)];
    const std::string name = DataFileName(f);
    Require(file.lastField >= 0 && file.lastField <= 999, name + ": last field out of range");
    Require(file.fields.size() == static_cast<std::size_t>(file.lastField) + 1,
            name + ": the field list is not 0 to lastField");
    Require(file.offsets.size() == file.fields.size(), name + ": not laid out");
    Require(file.entryLength >= 3 && file.entryLength <= 76, name + ": entry length out of range");
    int at = 0;
    for (std::size_t i = 0; i < file.fields.size(); ++i) {
      const FieldDef& field = file.fields[i];
      Require(file.offsets[i] == at, name + ": a field's offset does not follow the one before");
      Require(field.width >= 1 && field.width <= 255, name + ": a width out of 1 to 255");
      Require(field.formWidth >= 0 && field.formWidth <= 255, name + ": a form width out of range");
      at += StoredWidth(field);
    }
    Require(file.recordLength == at, name + ": the record length is not the fields' sum");
    Require(file.recordLength >= 1 && file.recordLength <= 32767,
            name + ": a record length out of 1 to 32767");
  }
}

// Runs one step of the program and holds it to the ways a step may end. Returns true when
// the step ran to its end, false when it ended in one of the program's own failures.
template <typename Step>
bool RunStep(Step&& step) {
  try {
    step();
    return true;
  } catch (const ScriptEnded&) {
    // The fuzzed keys ran out while the program waited for more: a normal end of a run.
    Trace("the keys ran out");
  } catch (const Abandon&) {
    Trace("abandoned");
  } catch (const RunTimeError& e) {
    Trace("run-time error " + std::to_string(e.number()));
    CheckErrorNumber(e);
  } catch (const ContextError& e) {
    Trace(e.what());
    CheckContextMessage(e.what());
  } catch (const std::exception& e) {
    Finding(std::string("an exception outside the program's own failures escaped: ") + e.what());
  } catch (...) {
    Finding("an exception of an unknown type escaped");
  }
  return false;
}

// The suite's TOML readers refuse a file in one way only: a ContextError line.
template <typename Read>
bool ReadOrRefuse(Read&& read) {
  try {
    read();
    return true;
  } catch (const ContextError& e) {
    CheckContextMessage(e.what());
  } catch (const std::exception& e) {
    Finding(std::string("a TOML reader failed with something other than a ContextError: ") +
            e.what());
  } catch (...) {
    Finding("a TOML reader threw an exception of an unknown type");
  }
  return false;
}

// Hands out fuzzed bytes front to back; once they are used up every value is 0, so any
// input, however short, is a complete set of choices.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t left() const { return size_ - at_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Little-endian; the operands of | are not sequenced, so the halves are read in turn.
  std::uint16_t Word() {
    const unsigned low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::uint32_t Long() {
    const std::uint32_t low = Word();
    return low | (static_cast<std::uint32_t>(Word()) << 16);
  }
  // A value from lo to hi, both included.
  int Range(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(hi - lo) + 1;
    return lo + static_cast<int>((span > 65536 ? Long() : Word()) % span);
  }
  std::string Take(std::size_t n) {
    n = std::min(n, left());
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }
  std::string Rest() { return Take(left()); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The keys an operator can press in the program's lists, windows and viewers.
inline const std::vector<ScriptToken>& OperatorKeys() {
  static const std::vector<ScriptToken> keys = [] {
    const auto key = [](int ascii, int scan) {
      ScriptToken t;
      t.kind = ScriptToken::Kind::kKey;
      t.ascii = ascii;
      t.scan = scan;
      return t;
    };
    std::vector<ScriptToken> k;
    for (int code :
         {scan::kUp, scan::kDown, scan::kPgUp, scan::kPgDn, scan::kHome, scan::kEnd, scan::kLeft,
          scan::kRight, scan::kF1, scan::kF2, scan::kF9, scan::kF10, scan::kAltF10, scan::kCtrlHome,
          scan::kCtrlEnd, scan::kShiftTab, scan::kIns, scan::kDel, scan::kCenter})
      k.push_back(key(0, code));
    for (int code : {ch::kEnter, ch::kEsc, ch::kTab, ch::kBackspace, ch::kSpace, 5, 24, 3, 18})
      k.push_back(key(code, 0));
    for (int letter : {'A', 'B', 'J', 'M', 'S', 'W', 'Y', 'N', 'a', 'z', '1', '2'})
      k.push_back(key(letter, 0));
    return k;
  }();
  return keys;
}

// A key script from fuzzed bytes: each byte one key, click, pointer move or idle wait.
// With `mouse` false no pointer tokens are made, so the run has no mouse.
inline std::vector<ScriptToken> KeysFrom(Bytes& in, std::size_t count, bool mouse) {
  const std::vector<ScriptToken>& keys = OperatorKeys();
  std::vector<ScriptToken> tokens;
  for (std::size_t i = 0; i < count && in.left() > 0; ++i) {
    const std::uint8_t b = in.Byte();
    ScriptToken t;
    if (b < 200 || !mouse) {
      t = keys[b % keys.size()];
    } else if (b < 215) {
      t.kind = ScriptToken::Kind::kClick;
      t.button = static_cast<MouseButton>(b % 3);
    } else if (b < 245) {
      t.kind = ScriptToken::Kind::kMouse;
      t.row = 1 + in.Byte() % Screen::kRows;
      t.col = 1 + in.Byte() % Screen::kCols;
    } else {
      t.kind = ScriptToken::Kind::kIdle;
      t.count = 1 + b % 3;
    }
    t.line = static_cast<int>(i) + 1;
    tokens.push_back(t);
  }
  return tokens;
}

// A small generated league, made once per process: the context, its data files open, and
// the folder it lives in.
struct League {
  ScratchDir dir;
  SuiteContext context;
  DataFiles files;

  League() {
    LeagueOptions options;
    options.players = 60;
    options.adults = 30;
    options.sponsors = 20;
    GenerateLeague(dir.path(), options);
    context = LoadSuiteContext(dir / "SUITE.TOML");
    files = DataFiles::Open(context);
  }
};

inline League& TheLeague() {
  static League league;
  return league;
}

// A program over the league on a headless backend of the given script. The context is a
// copy, so one input's changes never reach the next.
struct Run {
  explicit Run(std::vector<ScriptToken> tokens, const SuiteContext& context = TheLeague().context)
      : backend(std::move(tokens)),
        platform(backend),
        ctx(context),
        program(platform, ctx, TheLeague().files) {
    platform.MouseReset();
  }

  HeadlessBackend backend;
  Platform platform;
  SuiteContext ctx;
  Program program;
};

}  // namespace vevuz1::fuzz
