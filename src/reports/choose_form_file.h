#pragma once
// The choice of the form template for the current file, from the data directory.

#include <string>

namespace vevuz1 {

struct ReportState;

// chosen: the data directory followed by the chosen template's name, "ESC" when the
// operator left the list, or "" when there is no template to choose (the operator has
// been told so). From the command line the template p.answers names is chosen without the
// list, or the list's first; an AnswerError when there is no such template.
void ChooseFormFile(ReportState& p, std::string& chosen);

}  // namespace vevuz1
