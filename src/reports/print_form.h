#pragma once
// One form from a template file, written to the report output the forms run opened.

#include <string>

namespace vevuz1 {

struct ReportState;

void PrintForm(ReportState& p, const std::string& templatePath, int file, int nameOrder,
               int formsWithData, int& formState);

}  // namespace vevuz1
