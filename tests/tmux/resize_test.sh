#!/usr/bin/env bash
# vevuz1 in a real terminal that changes size under it: a larger window shows the whole
# 80 x 25 screen centred in it, back at 80 x 25 it fills the window again, a window too
# small shows the notice instead of a garbled screen, and once the window is big enough
# again the main menu is whole and the keys still work.
# Usage: resize_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: resize_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: resize_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"


# Why the last look at the screen was not what was wanted.
why=

blank() { [ -z "${1// /}" ]; }

# The rows of the screen, every one of them, into the array `rows`.
read_rows() { mapfile -t rows < <(screen_of main); }

# The main menu drawn whole on a window of $1 columns by $2 rows: the 80 x 25 screen in
# the middle, and nothing around it.
menu_is_whole() {
  local width=$1 height=$2 r
  local top=$(((height - 25) / 2)) left=$(((width - 80) / 2))
  local pad
  pad=$(printf '%*s' "$left" '')
  read_rows
  if [ "${#rows[@]}" -ne "$height" ]; then
    why="the window shows ${#rows[@]} rows, not $height"
    return 1
  fi
  for ((r = 0; r < top; r++)); do
    blank "${rows[r]}" || { why="row $((r + 1)), above the screen, is not blank"; return 1; }
  done
  [[ ${rows[top]} == "$pad╒"*"╕" ]] ||
    { why="the bar's frame is not at row $((top + 1)), column $((left + 1))"; return 1; }
  [[ ${rows[top + 1]} == "$pad│  Player  Adult  Sponsors  Quit"*"│" ]] ||
    { why="the menu bar is not whole at row $((top + 2))"; return 1; }
  [[ ${rows[top + 21]} == "$pad╒[File Contents]"*"╕" ]] ||
    { why="the panel is not at row $((top + 22))"; return 1; }
  [[ ${rows[top + 24]} == "$pad╘"*"╛" ]] ||
    { why="the panel's frame is not whole at row $((top + 25))"; return 1; }
  for ((r = top + 25; r < height; r++)); do
    blank "${rows[r]}" || { why="row $((r + 1)), below the screen, is not blank"; return 1; }
  done
  return 0
}

# The notice on a window of $1 columns by $2 rows, and nothing else.
notice_alone() {
  local width=$1 height=$2 r shown=0
  read_rows
  for ((r = 0; r < ${#rows[@]}; r++)); do
    blank "${rows[r]}" && continue
    case ${rows[r]} in
      *"vevuz1 needs a terminal of at least 80 x 25"* | *"(this one is $width x $height)"*)
        shown=$((shown + 1)) ;;
      *)
        why="row $((r + 1)) shows more than the notice: ${rows[r]}"
        return 1 ;;
    esac
  done
  [ "$shown" = 2 ] || { why="the notice is not shown (its lines found: $shown)"; return 1; }
}

# Resizes the window to $1 x $2 and waits until check $3 holds for that size.
resize_and_wait() {
  local width=$1 height=$2 check=$3 i
  tm resize-window -t main -x "$width" -y "$height"
  for ((i = 0; i < 100; i++)); do
    "$check" "$width" "$height" && return 0
    sleep 0.1
  done
  fail "at $width x $height: $why"
}

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
start_session main
wait_for_text main "File Contents"
# A detached session takes the size it is told, and keeps it.
tm set -g window-size manual

resize_and_wait 80 25 menu_is_whole
resize_and_wait 100 40 menu_is_whole
echo "ok: 100 x 40 shows the screen whole and centred"
resize_and_wait 80 25 menu_is_whole
echo "ok: back at 80 x 25 the screen fills the window"
resize_and_wait 60 20 notice_alone
echo "ok: 60 x 20 shows the notice alone"
resize_and_wait 80 25 menu_is_whole
echo "ok: back at 80 x 25 the main menu is whole again"

tm send-keys -t main Enter
wait_for_text main "Master,Compressed"
tm send-keys -t main Escape
wait_for_gone main "Master,Compressed"
menu_is_whole 80 25 || fail "after the list: $why"
echo "ok: the keys still work"

tm send-keys -t main Q
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
check_terminal_restored main
echo "PASS: resized larger, back, too small and back; the screen whole each time"
