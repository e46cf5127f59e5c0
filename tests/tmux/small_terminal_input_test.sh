#!/usr/bin/env bash
# What is typed or clicked while the terminal is too small, and the program shows only its
# notice, is dropped: back at 80 x 25 the main menu is drawn whole and the next key is the
# first to act. The keys that would have acted open the Player list; the key sent once the
# window is big again opens the Sponsors list, which it could not do from the Player list.
# Usage: small_terminal_input_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: small_terminal_input_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: small_terminal_input_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
start_session main
wait_for_text main "File Contents"
tm set -g window-size manual

tm resize-window -t main -x 60 -y 20
wait_for_text main "(this one is 60 x 20)"
# P opens the Player list, Enter and a left click (an SGR report on the bar) the current
# item's list, which is the Player list too.
tm send-keys -t main P Enter
tm send-keys -t main -l $'\e[<0;5;2M\e[<0;5;2m'
# Another small size, and its notice: by then the program has read what was sent before.
tm resize-window -t main -x 60 -y 21
wait_for_text main "(this one is 60 x 21)"

tm resize-window -t main -x 80 -y 25
# The main menu whole, as it was: the bar, the panel, and no list open.
for ((i = 0; ; i++)); do
  shown=$(screen_of main)
  grep -qF "Player  Adult  Sponsors  Quit" <<<"$shown" && grep -qF "╒[File Contents]" <<<"$shown" &&
    ! grep -qF "Master,Compressed" <<<"$shown" && break
  [ "$i" -lt 100 ] || fail "back at 80 x 25 the main menu is not shown as it was: keys typed behind the notice acted"
  sleep 0.1
done
tm send-keys -t main S
wait_for_text main "Forms - Blank Data"
screen_of main | grep -qF "Master,Compressed" &&
  fail "the Player list opened: keys typed behind the notice were kept"
echo "ok: keys and clicks behind the notice were dropped, the next key was the first to act"

tm send-keys -t main Escape
wait_for_gone main "Forms - Blank Data"
tm send-keys -t main Q
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
check_terminal_restored main
echo "PASS: nothing typed behind the small-terminal notice acts once the terminal is big again"
