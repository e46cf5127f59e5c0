#!/usr/bin/env bash
# vevuz1 in a real terminal with a printer command that never reads: once the pipe is full
# the program waits for the command without blocking, so Esc stops the report and the main
# menu comes back, SIGTERM ends the program with the terminal put back, and with
# `timeout_seconds' the wait ends as a device fault. Each time nothing of the command's
# process group is left.
# Usage: printer_stall_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: printer_stall_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: printer_stall_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
# The command tells its process group and never reads; a child of its own shares the group.
command="$work_dir/stall.sh"
printf '#!/bin/sh\necho $$ > "%s/group"\nsleep 1000 &\nexec sleep 1000\n' "$work_dir" >"$command"
chmod +x "$command"
set_printer "|$command"

# Whether a process of the command's group is left, given a few seconds for the system to
# reap what the program killed.
group_left() {
  local group i
  group=$(cat "$work_dir/group")
  for ((i = 0; i < 50; i++)); do
    kill -0 -- "-$group" 2>/dev/null || return 1
    sleep 0.1
  done
  return 0
}

# Starts the Player master report of every player on the printer, and waits until the
# command has started and the report stands still with the pipe full.
start_stalled_report() {
  local session=$1
  rm -f "$work_dir/group"
  start_session "$session"
  wait_for_text "$session" "File Contents"
  tm send-keys -t "$session" P M Enter M-F10 F9 Enter Enter 1
  wait_for_text "$session" "Press F2 to pause, ESC to stop printing"
  for ((i = 0; i < 100; i++)); do
    [ -s "$work_dir/group" ] && break
    sleep 0.1
  done
  [ -s "$work_dir/group" ] || fail "the printer command did not start"
}

start_stalled_report esc
tm send-keys -t esc Escape
wait_for_gone esc "ESC to stop printing"
wait_for_text esc "File Contents"
group_left && fail "after Esc the printer command's group is still there"
echo "ok: Esc stops the report and ends the command"

start_stalled_report term
pid=$(cat "$work_dir/term.pid")
kill -s TERM "$pid"
status=$(wait_for_exit term)
[ "$status" = 143 ] || fail "after SIGTERM the program ended with status $status, not 143"
check_terminal_restored term
group_left && fail "after SIGTERM the printer command's group is still there"
echo "ok: SIGTERM ends the program and the command"

sed -i '/^device = /a timeout_seconds = 1' "$work_dir/league/SUITE.TOML"
start_stalled_report limit
wait_for_text limit "Error: 25 Device fault"
tm send-keys -t limit Enter
wait_for_text limit "File Contents"
group_left && fail "after the time limit the printer command's group is still there"
echo "ok: a command that takes nothing for timeout_seconds is a device fault"
echo "PASS: a printer command that never reads cannot hang the program"
