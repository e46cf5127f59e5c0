// The dictionary file reader on any bytes.
//
// Invariants: a dictionary that cannot be used is one ContextError line starting
// "vevuz1: "; an accepted one is laid out so that every reader may trust it (fields 0 to
// lastField at their offsets, records of 1 to 32767 bytes, entries of 3 to 76), and the
// files the file does not name keep the built-in dictionary.

#include <string>

#include "data/dictionary.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  static ScratchDir scratch;
  static const Dictionary builtIn = BuiltInDictionary();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string path = scratch / "DICT.TOML";
  WriteFile(path, text);
  Dictionary d;
  if (!ReadOrRefuse([&] { d = LoadDictionaryFile(path); })) return 0;
  CheckDictionary(d);
  for (int f = 0; f < kFileCount; ++f) {
    // A table of the file's name needs the name in the text, or an escape in a quoted key.
    if (text.find(DataFileName(f)) != std::string_view::npos) continue;
    if (text.find('\\') != std::string_view::npos) continue;
    Require(d.files[static_cast<std::size_t>(f)] == builtIn.files[static_cast<std::size_t>(f)],
            std::string(DataFileName(f)) + " changed without being named");
  }
  return 0;
}
