#pragma once
// Control flow that ends an operation early, whatever the nesting.

namespace vevuz1 {

// Every abandoned step (Esc, an empty answer, a stopped report, an aborted tagging)
// continues at the top of the main loop. Not a std::exception: no error handler may
// mistake it for a failure.
struct Abandon {};

}  // namespace vevuz1
