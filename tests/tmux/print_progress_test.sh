#!/usr/bin/env bash
# `vevuz1 print` with its standard error on a terminal: the progress is one line written
# over and over there, blanked at the end, and none of it goes into the report, not even
# a report sent to standard output. Usage: print_progress_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: print_progress_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: print_progress_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
"$mkleague" "$work_dir/league" >"$work_dir/mkleague.log" 2>&1 ||
  fail "the league generator failed: $(cat "$work_dir/mkleague.log")"

# The pane waits until the test watches what is written to it, then prints the same report
# twice: to a file named on the command line, and to standard output put in a file.
q() { printf '%q' "$1"; }
{
  echo '#!/usr/bin/env bash'
  echo "cd $(q "$work_dir")"
  echo 'while [ ! -e go ]; do sleep 0.05; done'
  echo "$(q "$program") print player-master --context league/SUITE.TOML --to named.prn"
  echo 'echo "$?" > named.status'
  echo "$(q "$program") print player-master --context league/SUITE.TOML --to - > stdout.prn"
  echo 'echo "$?" > stdout.status'
  echo 'echo "both printed"'
  echo 'exec sleep 600'
} >"$work_dir/pane.sh"
chmod +x "$work_dir/pane.sh"

current_session=main
tm start-server \; set -g status off \; \
  new-session -d -x 80 -y 25 -s main "$work_dir/pane.sh" || fail "tmux could not start a session"
tm pipe-pane -o -t main "cat >> $(q "$work_dir/pane.log")"
touch "$work_dir/go"
wait_for_text main "both printed" 30

for run in named stdout; do
  [ "$(cat "$work_dir/$run.status")" = 0 ] || fail "the $run run ended with status $(cat "$work_dir/$run.status")"
done
[ -s "$work_dir/named.prn" ] || fail "nothing was printed"
cmp -s "$work_dir/named.prn" "$work_dir/stdout.prn" ||
  fail "the report on standard output is not the report printed to a file"
if grep -aq "player-master:" "$work_dir/named.prn"; then fail "the progress went into the report"; fi

# The line starts at nothing and ends at every record, each time in place of the last.
grep -aqF $'\rplayer-master: 0 of 300' "$work_dir/pane.log" || fail "no progress line at the start"
grep -aqF $'\rplayer-master: 300 of 300' "$work_dir/pane.log" || fail "no progress line at the end"
# Blanked once the report is out: the screen shows no trace of it.
if screen_of main | grep -q "of 300"; then fail "the progress line was left on the terminal"; fi
echo "PASS: the progress is one line on the terminal, blanked at the end, never in the report"
