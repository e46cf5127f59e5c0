#!/usr/bin/env bash
# vevuz1 in a real terminal, paused in the middle of a report for the screen and ended
# there by a signal from outside, for each signal that ends a program (SIGKILL, two
# terminations in a row as a logout sends them, the crashes, and those the program has no
# use for such as SIGUSR1 or SIGALRM): nothing of the report is left in the program folder,
# the program ends by that signal, and the terminal is back in line mode with the normal
# screen, no mouse reports and a visible cursor (SIGKILL aside, which nothing can catch).
# Usage: report_signals_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: report_signals_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: report_signals_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
bin="$work_dir/league/bin"
before=$(ls -A "$bin")

for sig in KILL QUIT SEGV TERM+HUP USR1 USR2 ALRM PIPE XCPU TRAP SYS VTALRM PROF PWR STKFLT IO RTMIN; do
  session="rep${sig/+/-}"
  start_session "$session"
  wait_for_text "$session" "File Contents"
  # The sponsor master report of every sponsor, to the screen; F2 pauses it at once.
  tm send-keys -t "$session" S M Enter M-F10 F9 Enter 2 F2
  wait_for_text "$session" "PRINTING SUSPENDED"
  pid=$(cat "$work_dir/$session.pid")
  first=${sig%%+*}
  if [ "$first" != "$sig" ]; then
    kill -s "$first" "$pid" || fail "could not signal $pid"
    # The program may have ended on the first already: the status says which it ended by.
    kill -s "${sig#*+}" "$pid" 2>/dev/null || true
  else
    kill -s "$sig" "$pid" || fail "could not send SIG$sig to $pid"
  fi
  status=$(wait_for_exit "$session")
  expected=" $((128 + $(kill -l "$first"))) "
  [ "$first" != "$sig" ] && expected+="$((128 + $(kill -l "${sig#*+}"))) "
  [[ "$expected" == *" $status "* ]] ||
    fail "after SIG$sig the program ended with status $status, not one of$expected"
  now=$(ls -A "$bin")
  [ "$now" = "$before" ] || fail "after SIG$sig the program folder holds: $now"
  [ "$sig" = KILL ] || check_terminal_restored "$session"
  # The session stays: killing the last one ends the server, and the next start could
  # meet it on its way out. The clean-up ends them all.
  current_session=
  echo "ok: SIG$sig"
done
echo "PASS: a screen report ended by any signal leaves no spool file and the terminal restored"
