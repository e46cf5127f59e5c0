// The tests never reach a real printer: unless a test starts its own scheduler and names
// it, libcups is pointed at a socket that nobody serves. A context left on its default
// "cups-text:" device then finds no printer instead of printing on the machine's.

#include <cstdlib>

namespace {

const bool kNoSystemPrinter = [] {
  ::setenv("CUPS_SERVER", "/nonexistent/vevuz1-tests-cups.sock", 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  return true;
}();

}  // namespace
