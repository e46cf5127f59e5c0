#pragma once

#include <string>

namespace vevuz1 {

struct Program;

// Words a DOS error code of a file operation on `path` for the operator (FileErrorText)
// and waits in the message box; 0 shows nothing.
void ReportFileError(Program& p, int code, const std::string& path);

}  // namespace vevuz1
