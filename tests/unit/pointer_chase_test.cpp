// The steps a list takes toward a real terminal's pointer, on a list of rows whose
// highlight moves one row per Up or Down.

#include "platform/pointer_chase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/null_backend.h"

namespace vevuz1 {
namespace {

class HandBackend : public testing::NullBackend {
 public:
  HandBackend() { mouse = true; }
  bool PointerFollowsHand() override { return true; }
};

// Rows 5 to 9 are entries; the highlight starts on row 5 and moves with Up and Down.
struct List {
  int highlight = 5;
  PointerAim Aim(int row, int) const {
    PointerAim at;
    if (row < 5 || row > 9) return at;
    at.onEntry = true;
    if (row != highlight) at.scan = row > highlight ? scan::kDown : scan::kUp;
    return at;
  }
};

// What each Read gave, as text: "D" and "U" for Down and Up, "E" for Enter, "L" and "R"
// for the buttons; until the input runs out.
std::string Reads(const std::vector<InputEvent>& input) {
  HandBackend backend;
  backend.keys = input;
  Platform io(backend);
  io.MouseReset();
  PointerChase chase;
  List list;
  std::string out;
  try {
    for (;;) {
      const KeyInput k = chase.Read(io, [&list](int r, int c) { return list.Aim(r, c); });
      if (k.IsScan(scan::kDown)) ++list.highlight, out += 'D';
      if (k.IsScan(scan::kUp)) --list.highlight, out += 'U';
      if (k.ascii == 13) out += 'E';
      out += std::string(static_cast<std::size_t>(k.left), 'L');
      out += std::string(static_cast<std::size_t>(k.right), 'R');
    }
  } catch (const ScriptEnded&) {
  }
  return out;
}

TEST(PointerChaseTest, StepsToThePointerAndThenGivesTheClickThatWaited) {
  const auto move = [](int row) { return InputEvent::Move(row, 10); };
  const InputEvent left = InputEvent::Press(MouseButton::kLeft);
  const InputEvent right = InputEvent::Press(MouseButton::kRight);
  const InputEvent enter = InputEvent::Key(13, 0);
  struct Case {
    const char* what;
    std::vector<InputEvent> input;
    const char* reads;
  };
  const Case cases[] = {
      {"a click three rows down", {move(8), left}, "DDDL"},
      {"down and back up, then a click", {move(9), move(6), left}, "DDDDUUUL"},
      {"a press and its move together", {move(7), left, move(5)}, "DDLUU"},
      {"a left click beside the list does nothing", {move(20), left, enter}, "E"},
      {"the right button counts anywhere", {move(20), right}, "R"},
      {"a key ends the steps, and a resting pointer leaves the keys alone",
       {move(7), InputEvent::Key(0, scan::kUp), InputEvent::Key(0, scan::kUp), enter},
       "DDUUE"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.input), c.reads) << c.what;
}

TEST(PointerChaseTest, AnAimThatNeverArrivesStopsAndAnEdgeStepsOncePerMove) {
  HandBackend backend;
  backend.keys = {InputEvent::Move(3, 1), InputEvent::Key(13, 0)};
  Platform io(backend);
  io.MouseReset();
  PointerChase chase;
  int steps = 0;
  const auto always = [](int, int) { return PointerAim{scan::kDown}; };
  for (KeyInput k = chase.Read(io, always); k.ascii != 13; k = chase.Read(io, always)) {
    ++steps;
  }
  EXPECT_EQ(steps, 100);

  backend.keys = {InputEvent::Move(3, 1), InputEvent::Move(3, 2), InputEvent::Key(13, 0)};
  steps = 0;
  const auto edge = [](int, int) { return PointerAim{scan::kDown, true}; };
  for (KeyInput k = chase.Read(io, edge); k.ascii != 13; k = chase.Read(io, edge)) ++steps;
  EXPECT_EQ(steps, 2) << "one step for each of the two moves";
}

}  // namespace
}  // namespace vevuz1
