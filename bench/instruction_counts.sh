#!/bin/bash
# The instructions the whole-process figures of bench/whole_process.sh cost, counted by
# valgrind's callgrind: the same on every run and every machine load, where times are not.
# A figure "from the answer" is the difference of the run that answers the question and
# the run that ends at it, as in whole_process.sh.
#
#   bench/instruction_counts.sh BUILD_DIR
#
# SHARED_RUNTIME_BUILD names a second build, with the shared C++ runtime, whose start-up is
# counted as well (as in whole_process.sh).
set -euo pipefail

build=$(cd "${1:?usage: instruction_counts.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vevuz1-counts-XXXXXX)
trap 'rm -rf "$work"' EXIT
vevuz1="$build/vevuz1"

cc -O2 -o "$work/first_screen" "$here/first_screen.c" -lutil
cc -shared -fPIC -O2 -o "$work/spool_tap.so" "$here/spool_tap.c" -ldl

league() {  # league NAME PLAYERS
  "$build/vevuz1-mkleague" "$work/$1" --players "$2" --adults 2500 --sponsors 2500 >/dev/null
  sed -i "s|^device = .*|device = \"$work/$1.printer\"\nreport_date = \"05/01/26\"|" \
    "$work/$1/SUITE.TOML"
}
league small 2500
league large 32000

# Instructions of one run without a terminal.
count() {  # count LEAGUE KEYS
  printf '%s\n' "$2" >"$work/keys"
  rm -f "$work/$1.printer"
  valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$vevuz1" --context "$work/$1/SUITE.TOML" --keys "$work/keys" >/dev/null 2>&1
  grep '^summary' "$work/out" | cut -d' ' -f2
}
# Instructions of a start-up to the first screen in a pseudo-terminal.
count_pty() {  # count_pty COUNT MARKER PROGRAM ARGS...
  local n=$1 marker=$2
  shift 2
  "$work/first_screen" -t "$n" "$marker" valgrind --tool=callgrind \
    --callgrind-out-file="$work/out" "$@" >/dev/null 2>&1
  grep '^summary' "$work/out" | cut -d' ' -f2
}
answer() {  # answer NAME LEAGUE KEYS ANSWER
  local asked answered
  asked=$(count "$2" "$3")
  answered=$(count "$2" "$3 $4")
  printf '%-58s %12s from the answer (%s whole)\n' "$1" "$((answered - asked))" "$answered"
}

echo "# instructions, $(date -u +%Y-%m-%d), build $build"
printf '%-58s %12s\n' "start-up to the first screen, pty: vevuz1" \
  "$(count_pty 2 ═╛ "$vevuz1" --context "$work/small/SUITE.TOML")"
if [ -n "${SHARED_RUNTIME_BUILD:-}" ]; then
  printf '%-58s %12s\n' "start-up to the first screen, pty: shared C++ runtime" \
    "$(count_pty 2 ═╛ "$(cd "$SHARED_RUNTIME_BUILD" && pwd)/vevuz1" --context "$work/small/SUITE.TOML")"
fi
printf '%-58s %12s\n' "start-up to the first screen, pty: dialog --menu" \
  "$(count_pty 1 '<Cancel>' dialog --menu Reports 20 60 10 1 Player 2 Adult 3 Sponsors 4 Quit)"
phonebook='"P" Down Down Down Enter Enter Alt-F10 F9 Enter Enter'
answer "compressed phonebook, 2500 records, to the viewer" small "$phonebook" '"2"'
# enscript on the same text (the spool file, as whole_process.sh takes it), less its own
# start-up on an empty file: the instructions a byte costs it.
printf '%s\n' "$phonebook \"2\"" >"$work/keys"
mkdir -p "$work/tap"
LD_PRELOAD="$work/spool_tap.so" VEVUZ1_SPOOL_TAP="$work/tap" \
  "$vevuz1" --context "$work/small/SUITE.TOML" --keys "$work/keys" >/dev/null
: >"$work/empty.txt"
enscript_count() {  # enscript_count FILE
  valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    enscript -q -p /dev/null "$1" >/dev/null 2>&1
  grep '^summary' "$work/out" | cut -d' ' -f2
}
text_count=$(enscript_count "$work/tap/spool-1")
empty_count=$(enscript_count "$work/empty.txt")
printf '%-58s %12s from an empty file (%s whole), %s bytes\n' "enscript, the phonebook's text" \
  "$((text_count - empty_count))" "$text_count" "$(stat -c %s "$work/tap/spool-1")"
answer "player master, 2500 records, to a file printer" small \
  '"P" Enter Enter Alt-F10 F9 Enter Enter' '"1"'
answer "player master, 2500 records, to the viewer" small \
  '"P" Enter Enter Alt-F10 F9 Enter Enter' '"2"'
answer "sort order 3, 32000 players, to the tagging list" large '"P" Enter' 'Down Down Enter'
