#include "ui/windows.h"

namespace vevuz1 {

// Two tones, 540 Hz then 380 Hz, half a timer tick each; the backend renders them
// (a terminal has only its bell).
void ErrorBeep(Platform& io) {
  io.ErrorBeep();
}

}  // namespace vevuz1
