/*
 * Runs the program as an endless series of passes, each of which resets the choices, shows the
 * main menu and dispatches what was picked. RunTrapped stands around each pass and turns the
 * exceptions it knows into a normal return. StartUp runs before the loop and outside that trap, so
 * an exception from it leaves RunProgram.
 */
#include "shell/main_loop.h"

#include <new>
#include <stdexcept>

#include "output/route_report.h"
#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "platform/screen_ops.h"
#include "shell/dispatch.h"
#include "shell/error_trap.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "ui/abandon.h"

namespace vevuz1 {

void MainLoopPass(Program& p) {
  p.files.ForgetImages();
  p.mainChoice = 0;
  p.subChoice = 0;
  p.blankLines = 0;
  // Colours 0 and 0 would write black on black, so this pair is replaced by 7 on 1.
  if (p.ctx.screenFg == 0 && p.ctx.screenBg == 0) {
    p.ctx.screenFg = 7;
    p.ctx.screenBg = 1;
  }
  p.menuText = MainMenuText();
  Screen& screen = p.screen();
  screen.textAttr = MakeAttr(p.ctx.screenFg, p.ctx.screenBg);
  FillScreen(screen, screen.textAttr);
  screen.cursor.row = 1;
  screen.cursor.col = 1;
  MainMenu(p);
  Dispatch(p);
}

// The handlers for bad_alloc, out_of_range, length_error and overflow_error must stay above the
// one for std::exception, their base class, or they would all be shown as kInternalError.
void RunTrapped(Program& p, const std::function<void(Program&)>& step) {
  try {
    step(p);
  } catch (const Abandon&) {
  } catch (const PrinterStopped&) {
    EndStoppedReport(p);
  } catch (const RunTimeError& e) {
    ErrorTrap(p, e);
  } catch (const std::bad_alloc&) {
    ErrorTrap(p, RunTimeError(kOutOfMemory));
  } catch (const std::out_of_range&) {
    ErrorTrap(p, RunTimeError(kSubscriptOutOfRange));
  } catch (const std::length_error&) {
    ErrorTrap(p, RunTimeError(kOutOfMemory));
  } catch (const std::overflow_error&) {
    ErrorTrap(p, RunTimeError(kOverflow));
  } catch (const std::exception&) {
    ErrorTrap(p, RunTimeError(kInternalError));
  }
}

int RunProgram(Program& p) {
  StartUp(p);
  // Every abandoned operation and every trapped failure lands here, however deep it
  // started; the next pass resets the per-pass values and redraws the screen.
  for (;;) RunTrapped(p, MainLoopPass);
}

}  // namespace vevuz1
