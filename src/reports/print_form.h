#pragma once
// One form from a template file, written to the report output the forms run opened.

#include <string>

namespace vevuz1 {

struct Program;

void PrintForm(Program& p, const std::string& templatePath, int file, int nameOrder,
               int formsWithData, int& formState);

}  // namespace vevuz1
