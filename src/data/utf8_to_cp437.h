#pragma once
// Text typed in a UTF-8 settings file, turned into the code page 437 bytes that the screen
// and the printer take.

#include <optional>
#include <string>
#include <string_view>

namespace vevuz1 {

// Characters below U+0080 stay the bytes they are, so control characters written as TOML
// escapes reach the printer unchanged; every other character becomes its code page 437
// byte. Nullopt when a character has none (or the text is not UTF-8); *missing then holds
// that character (U+FFFD for bad UTF-8).
std::optional<std::string> Utf8ToCp437(std::string_view utf8, char32_t* missing = nullptr);

// The reverse, for writing such a text back: bytes below 0x80 kept, the others as the
// UTF-8 of their code page 437 glyph.
std::string Cp437BytesToUtf8(std::string_view bytes);

}  // namespace vevuz1
