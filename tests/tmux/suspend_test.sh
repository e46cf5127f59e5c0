#!/usr/bin/env bash
# vevuz1 in a real terminal, stopped from outside (SIGTSTP) and brought back by a shell's
# `fg': while it is stopped the terminal is the shell's again (line modes, normal screen,
# no mouse reports, keypad transmit off, cursor shown); going on, the program takes the
# full screen back whole, with mouse reports, and goes on taking keys.
# Usage: suspend_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: suspend_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: suspend_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
# A stop needs job control: the kernel discards SIGTSTP for a process group without a
# parent shell in the session, as the pane's own script would leave it. So this pane's
# shell runs the program as a job, and brings it back with fg once the test says so.
{
  echo '#!/usr/bin/env bash'
  echo 'set -m'
  echo "cd $(printf '%q' "$work_dir")"
  echo 'rm -f "$1.status" "$1.stty" "$1.pid" "$1.go-on"'
  echo "sh -c 'echo \$\$ > \"\$0.pid\"; exec \"\$@\"' \"\$1\" $(printf '%q' "$program") --context $(printf '%q' "$work_dir/league/SUITE.TOML")"
  echo 'status=$?'
  echo 'while [ "$status" -ge 128 ] && jobs %1 >/dev/null 2>&1; do'
  echo '  until [ -e "$1.go-on" ]; do sleep 0.1; done'
  echo '  rm -f "$1.go-on"'
  echo '  fg %1 >/dev/null'
  echo '  status=$?'
  echo 'done'
  echo 'stty -a > "$1.stty" 2>&1'
  echo 'echo "$status" > "$1.status"'
  echo 'exec sleep 600'
} >"$work_dir/pane.sh"
start_session main
wait_for_text main "File Contents"
pid=$(cat "$work_dir/main.pid")
flag=$(tm display -p -t main '#{mouse_any_flag}')
[ "$flag" = 1 ] || fail "mouse reporting is not on to begin with (mouse_any_flag=$flag)"

# Waits (up to 10 s) until tmux reports format $1 as $2 for the pane.
wait_for_flag() {
  local format=$1 want=$2 i flag
  for ((i = 0; i < 100; i++)); do
    flag=$(tm display -p -t main "$format")
    [ "$flag" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$format is $flag, not $want"
}

kill -s TSTP "$pid" || fail "could not send SIGTSTP to $pid"
for ((i = 0; i < 100; i++)); do
  [[ $(ps -o stat= -p "$pid") == T* ]] && break
  sleep 0.1
done
[[ $(ps -o stat= -p "$pid") == T* ]] || fail "the program did not stop"
# The terminal while the program is stopped, checked as after its end.
stty -a -F "$(tm display -p -t main '#{pane_tty}')" >"$work_dir/main.stty" 2>&1
check_terminal_restored main
echo "ok: stopped, the terminal is the shell's"

rm -f "$work_dir/main.stty"
touch "$work_dir/main.go-on"
wait_for_flag '#{mouse_any_flag}' 1
wait_for_flag '#{alternate_on}' 1
wait_for_text main "File Contents"
screen=$(screen_of main)
bar=$(sed -n 2p <<<"$screen")
for item in Player Adult Sponsors Quit; do
  grep -qF "$item" <<<"$bar" || fail "after going on the menu bar lacks \"$item\": $bar"
done
[[ $(sed -n 25p <<<"$screen") == "╘"*"╛" ]] || fail "after going on the panel's frame is not whole"
echo "ok: going on, the full screen is back with mouse reports"

tm send-keys -t main Q
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
check_terminal_restored main
echo "PASS: SIGTSTP leaves the terminal to the shell and SIGCONT takes it back"
