#pragma once

namespace vevuz1 {

struct Program;

// Words a DOS error code of a file operation for the operator, with the path in the
// context's currentPath, and waits in the message box; 0 shows nothing.
void ReportFileError(Program& p, int code);

}  // namespace vevuz1
