#pragma once
// Code page 437 as Unicode: the table every presentation of the screen uses.

#include <cstdint>
#include <string>
#include <string_view>

namespace vevuz1 {

char32_t Cp437ToUnicode(std::uint8_t code);
void AppendUtf8(std::string& out, char32_t cp);
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace vevuz1
