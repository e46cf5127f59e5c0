#!/usr/bin/env bash
# A report to a printer that takes its paper slowly (a command reading a little at a time):
# the screen keeps up with the work, so the progress count is seen rising, F2 shows the
# pause box, and once printing goes on again the box is gone while the count rises on.
# Usage: slow_printer_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: slow_printer_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: slow_printer_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

# The record number of "Printing Record N of M" on the screen of session $1, or nothing.
progress() {
  screen_of "$1" | sed -n 's/^Printing Record \([0-9][0-9]*\) .*/\1/p' | head -n 1
}

# Waits until the progress count is above $2; prints it.
wait_for_progress_above() {
  local session=$1 above=$2 i n
  for ((i = 0; i < 300; i++)); do
    n=$(progress "$session")
    if [ -n "$n" ] && [ "$n" -gt "$above" ]; then
      echo "$n"
      return 0
    fi
    sleep 0.1
  done
  fail "the progress count did not rise above $above"
}

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
# Half a kilobyte every 50 ms, until the test lets it take the rest at once.
cat >"$work_dir/slow-printer.sh" <<EOF
#!/bin/sh
while [ ! -e '$work_dir/fast' ]; do
  n=\$(head -c 512 | wc -c)
  [ "\$n" -gt 0 ] || exit 0
  sleep 0.05
done
exec cat >/dev/null
EOF
chmod +x "$work_dir/slow-printer.sh"
set_printer "|$work_dir/slow-printer.sh"

start_session main
wait_for_text main "File Contents"
# The players' master report.
print_every_player main M
wait_for_text main "Press F2 to pause, ESC to stop printing"
first=$(wait_for_progress_above main 0)
second=$(wait_for_progress_above main "$first")
echo "ok: the progress count rises while printing ($first, then $second)"

tm send-keys -t main F2
wait_for_text main " PRINTING SUSPENDED ...... "
paused=$(progress main)
tm send-keys -t main Space
wait_for_gone main " PRINTING SUSPENDED ...... "
resumed=$(wait_for_progress_above main "${paused:-0}")
echo "ok: F2 shows the pause box, and after a key it is gone while printing goes on ($resumed)"

touch "$work_dir/fast"
tm send-keys -t main Escape
wait_for_gone main "Printing Record" 30
wait_for_text main "File Contents"
# On a loaded machine the report can still be ending, and its last message taking a key,
# when the menu's status line is already there: Q is pressed again until the Quit menu is
# open, as an operator would.
for ((try = 0; try < 5; try++)); do
  tm send-keys -t main Q
  for ((i = 0; i < 20; i++)); do
    screen_of main | grep -qF "Quit to DOS" && break 2
    sleep 0.1
  done
done
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
check_terminal_restored main
echo "PASS: on a slow printer the screen shows the work as it goes"
