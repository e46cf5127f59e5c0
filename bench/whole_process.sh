#!/bin/bash
# Whole-process figures of the program beside its peers, in one run, on generated leagues:
#   start-up to the first complete screen in an 80 x 25 pseudo-terminal, against dialog --menu
#   a 2500-record compressed phonebook from the OUTPUT OPTIONS answer to the viewer's first
#     screen, against enscript turning the same text into PostScript
#   the 2500-record player master report to a file printer
#   the 32000-player league's sort order 3 (re-key and sort)
#   the maximum resident memory of every report on the 32000-player league
# A figure "from the answer" is the difference of two runs of the same key script, one that
# ends at the question and one that answers it: everything before the answer (start-up, menus,
# tagging) cancels out. Times are hyperfine's median, with its min and max: the machine may
# be shared, and the median is the figure least moved by other work.
#
#   bench/whole_process.sh BUILD_DIR [RUNS]     (a release build; RUNS per command, 100)
#
# SHARED_RUNTIME_BUILD names a second release build, configured with
# -DVEVUZ1_STATIC_CXX_RUNTIME=OFF (only its vevuz1 is needed): its start-up is timed in the
# same run, beside the first build's and dialog's.
set -euo pipefail

build=$(cd "${1:?usage: whole_process.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-100}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vevuz1-whole-XXXXXX)
trap 'rm -rf "$work"' EXIT
vevuz1="$build/vevuz1"

cc -O2 -o "$work/first_screen" "$here/first_screen.c" -lutil
cc -shared -fPIC -O2 -o "$work/spool_tap.so" "$here/spool_tap.c" -ldl

# A league and its context: the printer a file in the scratch folder, a fixed date.
league() {  # league NAME PLAYERS ADULTS SPONSORS
  "$build/vevuz1-mkleague" "$work/$1" --players "$2" --adults "$3" --sponsors "$4" >/dev/null
  sed -i "s|^device = .*|device = \"$work/$1.printer\"\nreport_date = \"05/01/26\"|" \
    "$work/$1/SUITE.TOML"
}
league small 2500 2500 2500
league large 32000 2500 2500

keys() {  # keys FILE TEXT
  printf '%s\n' "$2" >"$work/$1"
  echo "$work/$1"
}
headless() {  # headless LEAGUE KEYFILE: the command line of a run without a terminal
  echo "$vevuz1 --context $work/$1/SUITE.TOML --keys $2"
}

# median min max user system in ms of each command of a hyperfine JSON file, one line each
figures() {
  jq -r '.results[] | "\(.median * 1000) \(.min * 1000) \(.max * 1000) \(.user * 1000) \(.system * 1000)"' "$1"
}
ms() { printf '%.2f' "$1"; }
bench() {  # bench NAME COMMAND... : hyperfine in one run, JSON to $work/NAME.json
  local name=$1
  shift
  hyperfine -N -w 10 -r "$runs" --export-json "$work/$name.json" \
    --prepare "rm -f $work/small.printer $work/large.printer" "$@" >/dev/null
}

echo "# vevuz1 whole-process figures, $(date -u +%Y-%m-%d), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# build: $build ($(grep -m1 CMAKE_BUILD_TYPE: "$build/CMakeCache.txt" | cut -d= -f2)), $runs runs per command"
echo "# shared libraries of vevuz1: $(ldd "$vevuz1" | grep -c '=>')"
echo

# ---- Start-up ------------------------------------------------------------------------
# The first screen is complete when its last cell is out: the program's is the frame's
# bottom right corner (the second "═╛" on the screen, after the menu bar's), dialog's is
# its "<Cancel>" button. The timer itself is in every figure.
shared=()
if [ -n "${SHARED_RUNTIME_BUILD:-}" ]; then
  shared=("$work/first_screen 2 ═╛ $(cd "$SHARED_RUNTIME_BUILD" && pwd)/vevuz1 --context $work/small/SUITE.TOML")
fi
bench startup \
  "$work/first_screen 2 ═╛ $vevuz1 --context $work/small/SUITE.TOML" \
  "$work/first_screen 1 <Cancel> dialog --menu Reports 20 60 10 1 Player 2 Adult 3 Sponsors 4 Quit" \
  "${shared[@]}"
read -r s_med s_min s_max _ < <(figures "$work/startup.json" | sed -n 1p)
read -r d_med d_min d_max _ < <(figures "$work/startup.json" | sed -n 2p)
echo "start-up to the first screen, pty: vevuz1 $(ms "$s_med") ms ($(ms "$s_min")-$(ms "$s_max")), dialog --menu $(ms "$d_med") ms ($(ms "$d_min")-$(ms "$d_max"))"
if [ ${#shared[@]} -gt 0 ]; then
  read -r r_med r_min r_max _ < <(figures "$work/startup.json" | sed -n 3p)
  echo "start-up to the first screen, pty: vevuz1 with the shared C++ runtime $(ms "$r_med") ms ($(ms "$r_min")-$(ms "$r_max"))"
fi

# ---- The compressed phonebook to the screen, beside enscript -------------------------------
# Player menu, Phonebook,Compress,Money: first sort order, every record tagged, no zip order,
# no blank lines; then the OUTPUT OPTIONS answer "2".
menu='"P" Down Down Down Enter Enter Alt-F10 F9 Enter Enter'
asked=$(keys phonebook-asked "$menu")
shown=$(keys phonebook-shown "$menu \"2\"")
mkdir -p "$work/tap"
LD_PRELOAD="$work/spool_tap.so" VEVUZ1_SPOOL_TAP="$work/tap" $(headless small "$shown")
text="$work/phonebook.txt"
mv "$work/tap/spool-1" "$text"
bytes=$(stat -c %s "$text")
: >"$work/empty.txt"
bench phonebook "$(headless small "$asked")" "$(headless small "$shown")" \
  "enscript -q -p /dev/null $work/empty.txt" "enscript -q -p /dev/null $text"
mapfile -t f < <(figures "$work/phonebook.json")
read -r a_med a_min a_max _ <<<"${f[0]}"
read -r b_med b_min b_max _ <<<"${f[1]}"
read -r e0_med _ <<<"${f[2]}"
read -r e_med e_min e_max _ <<<"${f[3]}"
view=$(echo "$b_med - $a_med" | bc -l)
echo "compressed phonebook, $bytes bytes, answer to the viewer: $(ms "$view") ms (whole runs $(ms "$a_med") and $(ms "$b_med") ms)," \
  "$(printf '%.1f' "$(echo "$view * 1000000 / $bytes" | bc -l)") ns/byte"
echo "enscript, same text: $(ms "$e_med") ms ($(ms "$e_min")-$(ms "$e_max")), empty file $(ms "$e0_med") ms;" \
  "$(printf '%.1f' "$(echo "$e_med * 1000000 / $bytes" | bc -l)") ns/byte whole," \
  "$(printf '%.1f' "$(echo "($e_med - $e0_med) * 1000000 / $bytes" | bc -l)") ns/byte without its start-up"

# ---- The player master report to a file printer ---------------------------------------
menu='"P" Enter Enter Alt-F10 F9 Enter Enter'
asked=$(keys master-asked "$menu")
printed=$(keys master-printed "$menu \"1\"")
bench master "$(headless small "$asked")" "$(headless small "$printed")"
mapfile -t f < <(figures "$work/master.json")
read -r a_med a_min a_max _ <<<"${f[0]}"
read -r b_med b_min b_max b_user b_sys <<<"${f[1]}"
echo "player master, 2500 records, to a file printer: whole process $(ms "$b_med") ms ($(ms "$b_min")-$(ms "$b_max"), user $(ms "$b_user"), system $(ms "$b_sys")), from the answer $(ms "$(echo "$b_med - $a_med" | bc -l)") ms"

# ---- Sort order 3 of 32000 players -------------------------------------------------------
asked=$(keys sort-asked '"P" Enter')
sorted=$(keys sort-done '"P" Enter Down Down Enter')
bench sort "$(headless large "$asked")" "$(headless large "$sorted")"
mapfile -t f < <(figures "$work/sort.json")
read -r a_med a_min a_max _ <<<"${f[0]}"
read -r b_med b_min b_max _ <<<"${f[1]}"
echo "sort order 3, 32000 players, answer to the tagging list: $(ms "$(echo "$b_med - $a_med" | bc -l)") ms (whole runs $(ms "$a_med") and $(ms "$b_med") ms)"

# ---- 2500 of the 32000 players, in sort order 3 --------------------------------------
# A selection holds 2500 records at most, so the first 2500 in the order are tagged (Enter
# on each); the file is too large to be read whole, so they are read a record at a time.
down() { for ((i = 0; i < $1; ++i)); do printf ' Down'; done; }
tag2500=$(for ((i = 0; i < 2500; ++i)); do printf ' Enter'; done)
order3="Down Down Enter$tag2500 F9"
asked=$(keys large-asked "\"P\" Enter $order3 Enter Enter")
shown=$(keys large-shown "\"P\" Enter $order3 Enter Enter \"2\"")
bench large "$(headless large "$asked")" "$(headless large "$shown")"
mapfile -t f < <(figures "$work/large.json")
read -r a_med _ <<<"${f[0]}"
read -r b_med _ <<<"${f[1]}"
echo "player master, 2500 of 32000 players, answer to the viewer: $(ms "$(echo "$b_med - $a_med" | bc -l)") ms (whole runs $(ms "$a_med") and $(ms "$b_med") ms)"

# ---- Memory: every report of the 32000-player league, to the printer and to the screen:
# the player reports over those 2500 players, the sort order re-keying and sorting the
# whole index first; the adult and sponsor reports over all 2500 of theirs.
# name | keys up to the output question | keys after the answer (the labels' line-up question)
reports=(
  "player master|\"P\" Enter $order3 Enter Enter|"
  "player master compressed|\"P\"$(down 1) Enter $order3 Enter Enter|"
  "player phonebook big|\"P\"$(down 2) Enter $order3 Enter Enter|"
  "player phonebook money|\"P\"$(down 3) Enter $order3 Enter Enter|"
  "player phonebook note|\"P\"$(down 4) Enter $order3 Enter Enter|"
  "player phonebook clothes|\"P\"$(down 5) Enter $order3 Enter Enter|"
  "player ballot|\"P\"$(down 6) Enter $order3 Enter \"M\" Enter \"V\" Enter|"
  "player labels|\"P\"$(down 7) Enter $order3 Enter Enter Enter|Enter"
  "player forms|\"P\"$(down 8) Enter $order3 Enter Enter Enter|"
  "player blank forms|\"P\"$(down 9) Enter \"05\" Enter Enter|"
  "player top batting|\"P\"$(down 10) Enter $order3 Enter Enter \"A\" Enter|"
  "player top era|\"P\"$(down 10) Enter $order3 Enter Enter \"I\" Enter|"
  "adult master|\"A\" Enter Enter Alt-F10 F9 Enter Enter|"
  "adult master compressed|\"A\"$(down 1) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult phonebook big|\"A\"$(down 2) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult phonebook compressed|\"A\"$(down 3) Enter Enter Alt-F10 F9 Enter Enter|"
  "adult labels|\"A\"$(down 4) Enter Enter Alt-F10 F9 Enter Enter Enter|Enter"
  "adult forms|\"A\"$(down 5) Enter Enter Alt-F10 F9 Enter Enter Enter|"
  "adult blank forms|\"A\"$(down 6) Enter \"05\" Enter Enter|"
  "sponsor master|\"S\" Enter Alt-F10 F9 Enter|"
  "sponsor phonebook|\"S\"$(down 1) Enter Alt-F10 F9 Enter|"
  "sponsor labels|\"S\"$(down 2) Enter Alt-F10 F9|Enter"
  "sponsor forms|\"S\"$(down 3) Enter Alt-F10 F9 Enter|"
  "sponsor blank forms|\"S\"$(down 4) Enter \"05\" Enter Enter|"
)
worst=0
worst_name=""
memory_lines=()
for entry in "${reports[@]}"; do
  IFS='|' read -r name menu after <<<"$entry"
  line="  $name:"
  for answer in 1 2; do
    file=$(keys memory "$menu \"$answer\" $after Snap shown")
    rm -rf "$work/large.printer" "$work/snaps"
    kb=$(/usr/bin/time -f %M $(headless large "$file") --snapshots "$work/snaps" 2>&1 >/dev/null |
      tail -1)
    if [ "$answer" = 1 ] && [ ! -s "$work/large.printer" ]; then
      echo "warning: $name printed nothing" >&2
    elif [ "$answer" = 2 ] && ! grep -q "Screen Report" "$work/snaps/shown.txt" 2>/dev/null; then
      echo "warning: $name did not reach the viewer" >&2
    fi
    where=$([ "$answer" = 1 ] && echo printer || echo screen)
    line+=" $where $(printf '%.1f' "$(echo "$kb / 1024" | bc -l)") MiB"
    if ((kb > worst)); then
      worst=$kb
      worst_name="$name to the $where"
    fi
  done
  memory_lines+=("$line")
done
echo "maximum resident memory, 32000 players: $(printf '%.1f' "$(echo "$worst / 1024" | bc -l)") MiB ($worst_name)"
printf '%s\n' "${memory_lines[@]}"
