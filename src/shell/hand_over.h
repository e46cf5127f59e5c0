#pragma once
// The hand-over of the context to a sibling program: the file's path in VEVUZ1_CONTEXT, and
// beside it VEVUZ1_HANDOVER=1, which marks the file as a hand-over that the receiving
// program removes once it has read it. A context a user names (with --context, or with
// VEVUZ1_CONTEXT alone) is never removed.

#include <string>

namespace vevuz1 {

inline constexpr const char* kContextVariable = "VEVUZ1_CONTEXT";
inline constexpr const char* kHandOverVariable = "VEVUZ1_HANDOVER";

// Whether this program was handed its context (VEVUZ1_HANDOVER is 1). The mark is taken
// out of the environment, so that no program started from here inherits it.
bool TakeHandOverMark();

// Removes the hand-over file once read, when it is what a hand-over makes: a regular file
// of this user with mode 0600. Anything else is left alone.
void RemoveHandOverFile(const std::string& path);

}  // namespace vevuz1
