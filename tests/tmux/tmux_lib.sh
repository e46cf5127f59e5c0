# Helpers shared by the tmux tests: a private tmux server with one 80 x 25 terminal per
# session, waiting for text on the screen, and the checks of a terminal put back.
# Sourced, not run.

# The server's socket lives in the work folder, so nothing is left behind.
work_dir=$(mktemp -d "${TMPDIR:-/tmp}/vevuz1-tmux.XXXXXX")
tmux_socket="$work_dir/tmux.sock"

tm() { tmux -S "$tmux_socket" -u -f /dev/null "$@"; }

cleanup() {
  # Each pane's whole process group first: a program still running when a test fails
  # would otherwise leave its pane script's sleep behind once the server hangs up.
  local pid
  for pid in $(tm list-panes -a -F '#{pane_pid}' 2>/dev/null); do
    kill -- "-$pid" 2>/dev/null || true
  done
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work_dir"
}
trap cleanup EXIT

# The screen of a session, as text.
screen_of() { tm capture-pane -p -t "$1" 2>/dev/null || true; }

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${current_session:-}" ]; then
    echo "--- screen of $current_session:" >&2
    screen_of "$current_session" >&2
    echo "---" >&2
  fi
  exit 1
}

need_tools() {
  command -v tmux >/dev/null 2>&1 || fail "tmux is not installed (it is a test dependency)"
  [ -x "$1" ] || fail "no program at $1"
  [ -x "$2" ] || fail "no league generator at $2"
}

# Makes a league and writes the pane's script: it starts the program on the league, and
# once the program has ended records its exit status and the terminal's modes.
prepare() {
  local program=$1 mkleague=$2
  "$mkleague" "$work_dir/league" >"$work_dir/mkleague.log" 2>&1 ||
    fail "the league generator failed: $(cat "$work_dir/mkleague.log")"
  [ -f "$work_dir/league/SUITE.TOML" ] || fail "the league generator made no SUITE.TOML"
  {
    echo '#!/usr/bin/env bash'
    echo 'ulimit -c 0'
    echo "cd $(printf '%q' "$work_dir")"
    echo 'rm -f "$1.status" "$1.stty" "$1.pid"'
    echo "sh -c 'echo \$\$ > \"\$0.pid\"; exec \"\$@\"' \"\$1\" $(printf '%q' "$program") --context $(printf '%q' "$work_dir/league/SUITE.TOML")"
    echo 'status=$?'
    echo 'stty -a > "$1.stty" 2>&1'
    echo 'echo "$status" > "$1.status"'
    echo 'exec sleep 600'
  } >"$work_dir/pane.sh"
  chmod +x "$work_dir/pane.sh"
}

# Starts session $1 running $2 (default: the program through pane.sh) on the private
# server. A server whose last session has just ended is on its way out for a moment, and a
# client that meets it is told "server exited unexpectedly": the start is tried again
# until that server has gone.
start_session() {
  current_session=$1
  local command=${2:-"$work_dir/pane.sh $work_dir/$1"} i
  for ((i = 0; i < 50; i++)); do
    tm start-server \; set -g default-terminal tmux-256color \; set -g status off \; \
      new-session -d -x 80 -y 25 -s "$1" "$command" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "tmux could not start a session"
}

# Sets the league's printer to device $1 (a printer.device text).
set_printer() {
  local context="$work_dir/league/SUITE.TOML"
  sed -i "s#^device = .*#device = \"$1\"#" "$context"
  grep -qF "device = \"$1\"" "$context" || fail "the context names no printer $1"
}

# Waits (up to $3 seconds, default 10) until the screen of session $1 shows text $2.
wait_for_text() {
  local session=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    screen_of "$session" | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "\"$text\" did not appear on the screen within $limit s"
}

wait_for_gone() {
  local session=$1 text=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    screen_of "$session" | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  fail "\"$text\" stayed on the screen for $limit s"
}

# Waits until the program of session $1 has ended; prints its exit status.
wait_for_exit() {
  local session=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if [ -s "$work_dir/$session.status" ]; then
      cat "$work_dir/$session.status"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end within $limit s"
}

# The terminal of session $1 after its program ended: line modes back, normal screen,
# no mouse reports, cursor shown.
check_terminal_restored() {
  local session=$1 modes flag
  modes=$(cat "$work_dir/$session.stty" 2>/dev/null) || fail "stty did not run after the program"
  local mode
  for mode in icanon echo isig; do
    grep -Eq "(^|[ ;])$mode([ ;]|\$)" <<<"$modes" ||
      fail "the terminal is left without $mode (stty -a shows -$mode)"
  done
  flag=$(tm display -p -t "$session" '#{alternate_on}')
  [ "$flag" = 0 ] || fail "the alternate screen is still on (alternate_on=$flag)"
  flag=$(tm display -p -t "$session" '#{mouse_any_flag}')
  [ "$flag" = 0 ] || fail "mouse reporting is still on (mouse_any_flag=$flag)"
  flag=$(tm display -p -t "$session" '#{cursor_flag}')
  [ -z "$flag" ] || [ "$flag" = 1 ] || fail "the cursor is still hidden (cursor_flag=$flag)"
  flag=$(tm display -p -t "$session" '#{keypad_cursor_flag}')
  [ -z "$flag" ] || [ "$flag" = 0 ] || fail "keypad transmit is still on (keypad_cursor_flag=$flag)"
}

# Quits from the main menu of session $1 (Q, then Q in the Quit menu): the program ends
# with status 0 and the terminal is put back. $2, when given, starts a failure's words.
quit_program() {
  local session=$1 status
  tm send-keys -t "$session" Q
  wait_for_text "$session" "Quit to DOS"
  tm send-keys -t "$session" Q
  status=$(wait_for_exit "$session")
  [ "$status" = 0 ] || fail "${2:-}the program ended with status $status, not 0"
  check_terminal_restored "$session"
}

# From the main menu of session $1: the Player list's entry of key $2 in the first order,
# every player tagged (F10 tags as it moves, End goes to the last), no zip order, no blank
# lines, to the printer.
print_every_player() {
  local session=$1 entry=$2
  tm send-keys -t "$session" P "$entry" Enter
  wait_for_text "$session" "Marked="
  tm send-keys -t "$session" F10 End F9
  wait_for_text "$session" "Sort by Zip Code?"
  tm send-keys -t "$session" Enter
  wait_for_text "$session" "Number BLANK Lines"
  tm send-keys -t "$session" Enter
  wait_for_text "$session" "OUTPUT OPTIONS"
  tm send-keys -t "$session" 1
}
