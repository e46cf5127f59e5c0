#!/usr/bin/env bash
# vevuz1 in a real terminal: the main screen comes up, the Player list opens and closes,
# Quit to DOS ends the program, and the terminal is left as it was found.
# Usage: main_screen_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: main_screen_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: main_screen_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
start_session main

wait_for_text main "File Contents"
bar=$(screen_of main | sed -n 2p)
for item in Player Adult Sponsors Quit; do
  grep -qF "$item" <<<"$bar" || fail "the menu bar lacks \"$item\": $bar"
done

tm send-keys -t main Enter
wait_for_text main "Master,Compressed"
tm send-keys -t main Escape
wait_for_gone main "Master,Compressed"

# Left from Player wraps round to Quit; Enter opens its list, Q picks Quit to DOS.
tm send-keys -t main Left
tm send-keys -t main Enter
wait_for_text main "Quit to DOS"
tm send-keys -t main Q

status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
wait_for_text main "REMEMBER TO BACKUP YOUR DATA FILES OFTEN!" 5
check_terminal_restored main
echo "PASS: main screen, Player list, Quit to DOS, terminal restored"
