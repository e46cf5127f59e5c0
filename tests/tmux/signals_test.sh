#!/usr/bin/env bash
# vevuz1 in a real terminal, ended by signals sent to it from outside: whatever the
# signal, the terminal is back in line mode with the normal screen, no mouse reports and
# a visible cursor, and the program's status says which signal ended it.
# Usage: signals_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: signals_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: signals_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"

for sig in TERM HUP INT SEGV; do
  session="sig$sig"
  start_session "$session"
  wait_for_text "$session" "File Contents"
  # Open a list first, so the signal finds the program in the middle of a menu.
  tm send-keys -t "$session" Enter
  wait_for_text "$session" "Master,Compressed"
  pid=$(cat "$work_dir/$session.pid")
  kill -s "$sig" "$pid" || fail "could not send SIG$sig to $pid"
  status=$(wait_for_exit "$session")
  expected=$((128 + $(kill -l "$sig")))
  [ "$status" = "$expected" ] ||
    fail "after SIG$sig the program ended with status $status, not $expected"
  check_terminal_restored "$session"
  tm kill-session -t "$session"
  current_session=
  echo "ok: SIG$sig"
done
echo "PASS: SIGTERM, SIGHUP, SIGINT and SIGSEGV leave the terminal restored"
