#pragma once
// Input for a list whose highlight follows a real terminal's pointer.
//
// A mouse driver's pointer is put back on the highlight after every step, so the lists
// read any distance from it as one step up or down. A terminal's pointer stays where the
// hand put it: there, after the pointer has moved, each poll gives the list one step of
// those same keys toward the pointer, until the highlight is under it. Button presses
// wait until then, so that a click chooses what was clicked.

#include <functional>

#include "platform/keys.h"
#include "platform/platform.h"

namespace vevuz1 {

// Where the pointer is, as a list sees it.
struct PointerAim {
  int scan = 0;          // the key of one step toward the pointer; 0: none is needed
  bool once = false;     // one step for each move only (a pointer past the list's edge)
  bool onEntry = false;  // a left click here chooses: the pointer is on an entry
};

class PointerChase {
 public:
  using AimAt = std::function<PointerAim(int row, int col)>;

  // The next input: a key, a step toward the pointer, or the presses that waited for the
  // last step (a left click only where aim says onEntry). Blocks until there is one.
  KeyInput Read(Platform& io, const AimAt& aim);

 private:
  bool chasing_ = false;
  bool stepped_ = false;  // a step of this move already taken, for a `once` aim
  int steps_ = 0;
  KeyInput held_;  // presses only
};

}  // namespace vevuz1
