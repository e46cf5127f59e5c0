#!/usr/bin/env bash
# The tagging list on terminals short of colours: with 8 colours (screen, linux) and with
# none (vt100) a tagged line, an untagged line, the bar on an untagged entry and the bar
# on a tagged one must each look different, since no background can be bright there.
# The look of a cell is read from tmux's own record of the attributes the program sent.
# Usage: tagging_colours_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: tagging_colours_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: tagging_colours_test.sh VEVUZ1 MKLEAGUE}
here=$(dirname "$0")
source "$here/tmux_lib.sh"

# The attributes of the cell at row $2, column $3 of session $1.
cell() {
  tm capture-pane -e -p -t "$1" | LC_ALL=C awk -v R="$2" -v C="$3" -f "$here/cell_attributes.awk"
}

# The attributes of the cells at rows $2... (column $col) of session $1, once the screen has
# settled: the counter on the screen can come out before the rows it goes with, so a
# capture is taken again until two in a row agree.
settled_cells() {
  local session=$1 before="" now i row
  shift
  for ((i = 0; i < 50; i++)); do
    now=""
    for row in "$@"; do now+="$(cell "$session" "$row" "$col");"; done
    [ "$now" = "$before" ] && break
    before=$now
    sleep 0.2
  done
  echo "$now"
}

# The row (from 1) of the first entry: the one below the list's heading.
first_entry_row() {
  local n
  n=$(screen_of "$1" | grep -n -F '[S:' | head -n 1 | cut -d: -f1)
  [ -n "$n" ] || fail "no tagging list heading on the screen"
  echo $((n + 1))
}

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"

for term in screen linux vt100; do
  session=${term//[^a-z0-9]/}
  start_session "$session" "env TERM=$term $work_dir/pane.sh $work_dir/$session"
  wait_for_text "$session" "File Contents"
  # Player, Master, the first sort order: the tagging list. Enter tags the first entry
  # and moves the bar to the second.
  tm send-keys -t "$session" P M Enter
  wait_for_text "$session" "Marked="
  tm send-keys -t "$session" Enter
  wait_for_text "$session" "Marked=    1"
  top=$(first_entry_row "$session")
  col=20
  IFS=';' read -r tagged bar untagged <<<"$(settled_cells "$session" "$top" $((top + 1)) $((top + 2)))"
  # Up puts the bar on the tagged entry.
  tm send-keys -t "$session" Up
  barTagged=$tagged
  for ((i = 0; i < 100; i++)); do
    barTagged=$(cell "$session" "$top" "$col")
    [ "$barTagged" != "$tagged" ] && break
    sleep 0.1
  done
  barTagged=$(settled_cells "$session" "$top")
  barTagged=${barTagged%;}

  looks=("tagged line:$tagged" "untagged line:$untagged" "bar:$bar" "bar on a tagged entry:$barTagged")
  for ((a = 0; a < ${#looks[@]}; a++)); do
    for ((b = a + 1; b < ${#looks[@]}; b++)); do
      [ "${looks[a]#*:}" != "${looks[b]#*:}" ] ||
        fail "TERM=$term: the ${looks[a]%%:*} and the ${looks[b]%%:*} both show as ${looks[a]#*:}"
    done
  done
  echo "ok: TERM=$term tagged ($tagged), untagged ($untagged), bar ($bar), bar on tagged ($barTagged)"

  tm send-keys -t "$session" Escape
  wait_for_gone "$session" "Marked="
  quit_program "$session" "TERM=$term: "
  tm kill-session -t "$session"
  current_session=
done
echo "PASS: on screen, linux and vt100 the tagging list's four looks are all different"
