#!/usr/bin/env bash
# Alt-F10 (tag every entry) on terminal types whose descriptions have no modified function
# keys, while the emulator sends xterm's forms of them, as tmux does whatever TERM says:
# the tagging list must tag every entry and untag them again.
# Usage: modified_keys_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: modified_keys_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: modified_keys_test.sh VEVUZ1 MKLEAGUE}
here=$(dirname "$0")
source "$here/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"

for term in screen vt100; do
  session=$term
  start_session "$session" "env TERM=$term $work_dir/pane.sh $work_dir/$session"
  wait_for_text "$session" "File Contents"
  # Player, Master, the first sort order: the tagging list of every player.
  tm send-keys -t "$session" P M Enter
  wait_for_text "$session" "Marked=    0"
  total=$(screen_of "$session" | sed -n 's/.*Last= *[0-9]* of *\([0-9]*\).*/\1/p' | head -n 1)
  [ -n "$total" ] || fail "TERM=$term: no count of entries on the tagging list"
  tm send-keys -t "$session" M-F10
  wait_for_text "$session" "Marked=$(printf '%5d' "$total")"
  tm send-keys -t "$session" M-F10
  wait_for_text "$session" "Marked=    0"
  echo "ok: TERM=$term Alt-F10 tags all $total entries and none again"

  tm send-keys -t "$session" Escape
  wait_for_gone "$session" "Marked="
  quit_program "$session" "TERM=$term: "
  tm kill-session -t "$session"
  current_session=
done
echo "PASS: on screen and vt100 Alt-F10 tags every entry and none"
