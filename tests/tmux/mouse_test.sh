#!/usr/bin/env bash
# The mouse in a real terminal, as xterm reports it (SGR reports of any-motion tracking):
# the highlight follows the pointer, a click chooses what is under it, a sideways move
# inside a list keeps that list, and a click on another bar item opens that one.
# Usage: mouse_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: mouse_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: mouse_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

# The pointer through the cells given as ROW,COL (from 1), one motion report each.
move() {
  local cell reports=
  for cell in "$@"; do
    reports+=$'\e[<35;'"${cell#*,};${cell%,*}M"
  done
  tm send-keys -t main -l "$reports"
}

# A press and release of the left button at ROW,COL.
click() {
  tm send-keys -t main -l $'\e[<0;'"${1#*,};${1%,*}M"$'\e[<0;'"${1#*,};${1%,*}m"
}

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
start_session main
wait_for_text main "File Contents"

# From the middle of the screen up to the bar's first item, and a click: its list.
move 13,41 10,30 6,12 3,6 2,6
click 2,6
wait_for_text main "Master,Compressed"
echo "ok: a click on the bar opens the item under the pointer"

# Down the Player list and sideways inside it: still the Player list.
move 5,10 6,10 6,20 6,34 7,34 9,30 11,12 13,20 14,30 14,12
wait_for_text main "Top Players Statistics"
screen_of main | grep -qF "Phonebook,Compressed" && fail "a sideways move opened the Adult list"
# The click on Labels (row 14) starts the labels: after the order, the tagging and the zip
# question, only the labels ask how names are printed.
click 14,12
wait_for_text main "SELECT RECORD SORT"
tm send-keys -t main Enter
wait_for_text main "Marked="
tm send-keys -t main Enter F9
wait_for_text main "Sort by Zip Code?"
tm send-keys -t main Enter
wait_for_text main "SELECT NAME OPTION"
echo "ok: moving down the list to Labels and clicking starts the labels"
tm send-keys -t main Escape
wait_for_text main "File Contents"
wait_for_gone main "SELECT NAME OPTION"

# With the Player list open, a click on "Sponsors" opens the Sponsors list.
tm send-keys -t main Enter
wait_for_text main "Master,Compressed"
move 4,12 3,14 2,20
click 2,20
wait_for_text main "Forms - Blank Data"
screen_of main | grep -qF "Master,Compressed" && fail "the Player list is still open"
echo "ok: with a list open, a click on another bar item opens that item's list"

tm send-keys -t main Escape
wait_for_gone main "Forms - Blank Data"
tm send-keys -t main Q
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
check_terminal_restored main
echo "PASS: in a real terminal the highlight follows the pointer and a click chooses what was clicked"
