#!/bin/bash
# Every report of a generated league of 2500 players, 2500 adults and 2500 sponsors, run as
# the operator runs it (the whole program, from a key script, all records tagged), once to a
# file printer and once to the screen. Prints one line per output: its SHA-256 and its name.
#   NAME.printer  the printer file, control texts included
#   NAME.spool    the bytes of the spool file the viewer loaded (through spool_tap.c)
#   NAME.viewer   the viewer's first screen, its last, and the last one scrolled right
# A change that keeps the reports' bytes keeps every line: compare two runs with diff.
#
#   bench/report_checksums.sh BUILD_DIR [KEEP_DIR]
# KEEP_DIR, when given, keeps every output file for a closer look at a difference.
set -euo pipefail

build=$(cd "${1:?usage: report_checksums.sh BUILD_DIR [KEEP_DIR]}" && pwd)
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vevuz1-sums-XXXXXX)
trap 'rm -rf "$work"' EXIT

cc -shared -fPIC -O2 -o "$work/spool_tap.so" "$here/spool_tap.c" -ldl
"$build/vevuz1-mkleague" "$work/league" --players 2500 --adults 2500 --sponsors 2500 >/dev/null

# The demo context with the printer in the scratch folder and a fixed date, so that the
# pages do not change with the day of the run.
context="$work/league/SUITE.TOML"
sed -i "s|^device = .*|device = \"$work/printer.out\"\nreport_date = \"05/01/26\"|" "$context"

down() { for ((i = 0; i < $1; ++i)); do printf ' Down'; done; }

# name | menu keys up to the output question | keys after the report printed
cases=(
  "player-master|\"P\" Enter Enter Alt-F10 F9 Enter Enter|"
  "player-master-team-2blank|\"P\" Enter Down Down Enter Alt-F10 F9 Enter \"2\" Enter|"
  "player-master-compressed|\"P\"$(down 1) Enter Enter Alt-F10 F9 Enter Enter|"
  "player-phonebook-big|\"P\"$(down 2) Enter Enter Alt-F10 F9 Enter Enter|"
  "player-phonebook-money|\"P\"$(down 3) Enter Enter Alt-F10 F9 Enter Enter|"
  "player-phonebook-money-age-1blank|\"P\"$(down 3) Enter Down Down Down Down Enter Alt-F10 F9 Enter \"1\" Enter|"
  "player-phonebook-note|\"P\"$(down 4) Enter Enter Alt-F10 F9 Enter Enter|"
  "player-phonebook-shirts|\"P\"$(down 5) Enter Enter Alt-F10 F9 Enter Enter|"
  "player-ballot|\"P\"$(down 6) Enter Enter Alt-F10 F9 Enter \"MAJOR BOYS\" Enter \"VOTE FOR ONE\" Enter|"
  "player-labels|\"P\"$(down 7) Enter Enter Alt-F10 F9 Enter Enter Enter|Enter"
  "player-labels-swapped|\"P\"$(down 7) Enter Enter Alt-F10 F9 Enter Down Enter Enter|Enter"
  "player-forms-data|\"P\"$(down 8) Enter Enter Alt-F10 F9 Enter Enter Enter|"
  "player-forms-blank|\"P\"$(down 9) Enter \"05\" Enter Enter|"
  "player-top-batting|\"P\"$(down 10) Enter Enter Alt-F10 F9 Enter Enter \"A\" Enter|"
  "player-top-era|\"P\"$(down 10) Enter Enter Alt-F10 F9 Enter Enter \"I\" Enter|"
  "adult-master|\"A\" Enter Enter Alt-F10 F9 Enter Enter|"
  "adult-master-compressed|\"A\"$(down 1) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult-phonebook-big|\"A\"$(down 2) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult-phonebook-compressed|\"A\"$(down 3) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult-phonebook-compressed-2|\"A\"$(down 3) Enter Down Enter Alt-F10 F9 Enter \"2\" Enter|"
  "adult-labels|\"A\"$(down 4) Enter Enter Alt-F10 F9 Enter Enter Enter|Enter"
  "adult-forms-data|\"A\"$(down 5) Enter Enter Alt-F10 F9 Enter Enter Enter|"
  "adult-forms-blank|\"A\"$(down 6) Enter \"05\" Enter Enter|"
  "sponsor-master|\"S\" Enter Alt-F10 F9 Enter|"
  "sponsor-master-1blank|\"S\" Enter Alt-F10 F9 \"1\" Enter|"
  "sponsor-phonebook|\"S\"$(down 1) Enter Alt-F10 F9 Enter|"
  "sponsor-labels|\"S\"$(down 2) Enter Alt-F10 F9|Enter"
  "sponsor-forms-data|\"S\"$(down 3) Enter Alt-F10 F9 Enter|"
  "sponsor-forms-blank|\"S\"$(down 4) Enter \"05\" Enter Enter|"
)

run() {  # run KEYS SNAPSHOT_DIR [preload]
  printf '%s\n' "$1" >"$work/keys"
  rm -rf "$2"
  if [ -n "${3:-}" ]; then
    LD_PRELOAD="$work/spool_tap.so" VEVUZ1_SPOOL_TAP="$work/tap" \
      "$build/vevuz1" --context "$context" --keys "$work/keys" --snapshots "$2" </dev/null
  else
    "$build/vevuz1" --context "$context" --keys "$work/keys" --snapshots "$2" </dev/null
  fi
}

out="$work/out"
mkdir -p "$out"
for entry in "${cases[@]}"; do
  IFS='|' read -r name keys after <<<"$entry"

  rm -f "$work/printer.out"
  run "$keys \"1\" $after" "$work/snaps"
  [ -s "$work/printer.out" ] || { echo "$name: nothing printed" >&2; exit 1; }
  cp "$work/printer.out" "$out/$name.printer"

  rm -rf "$work/tap" && mkdir -p "$work/tap"
  run "$keys \"2\" $after Snap first Ctrl-End Snap last End Snap right Esc" "$work/snaps" tap
  [ -f "$work/tap/spool-1" ] || { echo "$name: no spool file" >&2; exit 1; }
  grep -q "Screen Report" "$work/snaps/first.txt" || { echo "$name: no viewer" >&2; exit 1; }
  cp "$work/tap/spool-1" "$out/$name.spool"
  cat "$work/snaps"/{first,last,right}.{txt,attr} >"$out/$name.viewer"
done

(cd "$out" && sha256sum -- *)
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$out"/* "$keep"/
fi
