#pragma once
// The text the error trap shows for a run-time error number.

#include <string>
#include <string_view>

namespace vevuz1 {

// The BASIC run-time error text of a number, or a single blank for a number without one.
std::string_view ErrorMessageText(int number);

// "Error:" + the number right-aligned in 3 characters + " " + its text, e.g.
// "Error: 53 File not found". Above 89 only "Error:" and the number. Only the low 8 bits
// of the number count, as the number was held in a byte.
std::string ErrorText(int number);

// What the operator is told of a DOS error code of a file operation on `path`:
// " ERROR no" + the code + " on File: " + the path, and for the codes an operator can do
// something about, what they mean (" - NOT FOUND", " - DISK FULL", ...).
std::string FileErrorText(int code, std::string_view path);

}  // namespace vevuz1
