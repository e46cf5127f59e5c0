#!/usr/bin/env bash
# The bash completions of the three programs, run as bash runs them on a Tab: each line of
# the table is cut into words the way bash cuts it, the program's completion function is
# called, and the words it offers are compared. The lists the completions hold (options,
# report names, sort orders, categories, selectable fields) are compared with what the
# programs themselves print in --help and `vevuz1 print --list`, so neither drifts.
# Usage: completion_test.sh COMPLETIONS_DIR VEVUZ1 MKLEAGUE [LEAGUE]
# Exit status 77 (skipped) without bash-completion.
set -euo pipefail
completions=${1:?usage: completion_test.sh COMPLETIONS_DIR VEVUZ1 MKLEAGUE LEAGUE}
vevuz1=${2:?usage: completion_test.sh COMPLETIONS_DIR VEVUZ1 MKLEAGUE LEAGUE}
mkleague=${3:?usage: completion_test.sh COMPLETIONS_DIR VEVUZ1 MKLEAGUE LEAGUE}
league=${4:?usage: completion_test.sh COMPLETIONS_DIR VEVUZ1 MKLEAGUE LEAGUE}

framework=/usr/share/bash-completion/bash_completion
if [ ! -r "$framework" ]; then
  echo "SKIP: bash-completion is not installed ($framework; it is a test dependency)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vevuz1-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The framework and the completions, as an interactive shell would have them. compopt
# only works inside a real completion; here the options it sets do not matter.
set +eu
# shellcheck disable=SC1090
source "$framework"
for file in "$completions"/vevuz1 "$completions"/vevuz1-mkleague "$completions"/vevuz1-league; do
  # shellcheck disable=SC1090
  source "$file"
done
set -eu
compopt() { :; }
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'

# The words a Tab at the end of $1 offers, sorted, one per line, each as the whole word
# the command line would then hold. Bash cuts the line at blanks and makes every run of
# the word-break characters used here (= and :) a word of its own; readline then puts a
# reply in place of the text after the last of them.
offered() {
  local line=$1 part
  local -a parts words=()
  read -ra parts <<<"$line"
  [[ $line == *' ' ]] && parts+=("")
  for part in "${parts[@]}"; do
    local broken=""
    while [[ $part =~ ^([^:=]*)([:=]+)(.*)$ ]]; do
      [ -n "${BASH_REMATCH[1]}" ] && words+=("${BASH_REMATCH[1]}")
      words+=("${BASH_REMATCH[2]}")
      part=${BASH_REMATCH[3]}
      broken=yes
    done
    # No empty word follows a word-break character at the end.
    [ -z "$part" ] && [ -n "$broken" ] && continue
    words+=("$part")
  done
  local last=${parts[-1]} kept=""
  [[ $last =~ ^(.*[:=]) ]] && kept=${BASH_REMATCH[1]}
  local function
  function=$(complete -p "${words[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  set +eu
  "$function" "${words[0]}" "${words[-1]}" "${words[-2]-}"
  set -eu
  local reply
  for reply in "${COMPREPLY[@]}"; do printf '%s%s\n' "$kept" "$reply"; done | sort -u
}

# expect LINE WORD...: the Tab offers exactly these words (in any order).
expect() {
  local line=$1
  shift
  local want got
  want=$(printf '%s\n' "$@" | sed '/^$/d' | sort -u)
  got=$(cd "$work/files" && offered "$line")
  [ "$got" = "$want" ] || fail "'$line<Tab>' offers [${got//$'\n'/ }], not [${want//$'\n'/ }]"
}

# Options a program's help names: every --word, and -o.
help_options() {
  grep -oE -- '(^|[^a-z-])(--[a-z][a-z-]*|-o)\b' | sed 's/^[^-]*//' | sort -u
}
# The names the help gives a value on its "  LABEL   a, b, c" lines (wrapped to the next
# line that starts with "  --").
help_names() {
  awk -v label="$1" '
    /^The names/ { names = 1 }
    names && index($0, "  " label " ") == 1 { on = 1; sub("^  " label " +", ""); print; next }
    on && /^  --/ { on = 0 }
    on { print }' | tr ',' '\n' | sed 's/^ *//; s/ *$//; /^$/d' | sort -u
}
words_of() { printf '%s\n' "$@" | sort -u; }
same_set() {
  local what=$1 a=$2 b=$3
  [ "$a" = "$b" ] || fail "$what: the completion has [${a//$'\n'/ }], the program [${b//$'\n'/ }]"
}

mkdir -p "$work/files/sub" "$work/files/prints"
touch "$work/files/SUITE.TOML" "$work/files/other.toml" "$work/files/notes.txt" \
  "$work/files/roster.csv"
# lpstat -e lists the CUPS queues; this one knows two.
mkdir -p "$work/bin"
# shellcheck disable=SC2016
printf '#!/bin/sh\n[ "$1" = -e ] && printf "office\\nlibrary\\n"\n' >"$work/bin/lpstat"
chmod +x "$work/bin/lpstat"
PATH="$work/bin:$PATH"

reports=(player-master player-master-compressed player-phonebook player-phonebook-money
  player-phonebook-note player-phonebook-uniforms ballot player-labels player-forms
  player-blank-forms top-players adult-master adult-master-compressed adult-phonebook
  adult-phonebook-compressed adult-labels adult-forms adult-blank-forms sponsor-master
  sponsor-phonebook sponsor-labels sponsor-forms sponsor-blank-forms)
print_options=(--context --to --variant --order --select --zip --blank-lines --names --top-line
  --subtitle --instructions --category --count --template --copies --list --help)
vevuz1_options=(--context --demo --keys --snapshots --events --help --version)
categories=(bavg hr 1b 2b 3b rbi sb err era so bb wins inn)
player_orders=(name-team-age name-age-team team-name-age team-age-name age-name-team
  league-age-name)
adult_orders=(name-position-team team-name-position league-position-name position-name-team)

# vevuz1
expect "vevuz1 " print
expect "vevuz1 --" "${vevuz1_options[@]}"
expect "vevuz1 --demo --k" --keys
expect "vevuz1 --context " SUITE.TOML other.toml prints sub
expect "vevuz1 --context=S" --context=SUITE.TOML
expect "vevuz1 --demo " prints sub
expect "vevuz1 --context SUITE.TOML --keys n" notes.txt
expect "vevuz1 --version "
# vevuz1 print
expect "vevuz1 print " "${reports[@]}"
expect "vevuz1 print player-phone" player-phonebook player-phonebook-money \
  player-phonebook-note player-phonebook-uniforms
expect "vevuz1 print ballot --" "${print_options[@]}"
expect "vevuz1 print ballot " "${print_options[@]}"
expect "vevuz1 print top-players --category " "${categories[@]}"
expect "vevuz1 print player-master --order " "${player_orders[@]}"
expect "vevuz1 print --zip adult-labels --order " "${adult_orders[@]}"
expect "vevuz1 print player-master --order=team" --order=team-name-age --order=team-age-name
expect "vevuz1 print sponsor-master --select " all name= league= team= sign= category= zip=
expect "vevuz1 print player-labels --select te" team=
expect "vevuz1 print player-labels --select team=CU"
expect "vevuz1 print player-phonebook --variant " money note uniforms
expect "vevuz1 print adult-master --variant " compressed
expect "vevuz1 print adult-labels --variant "
expect "vevuz1 print adult-labels --names " last-first first-last
expect "vevuz1 print player-master --blank-lines " 0 1 2
expect "vevuz1 print player-master --to cups-text:" cups-text:office cups-text:library
expect "vevuz1 print player-master --to cups:off" cups:office
expect "vevuz1 print player-master --to pdf:pr" pdf:prints
expect "vevuz1 print player-master --to c" cups: cups-text:
expect "vevuz1 print player-master --to " cups: cups-text: pdf: - SUITE.TOML other.toml \
  notes.txt roster.csv prints sub
expect "vevuz1 print ballot --subtitle "
# vevuz1-mkleague
expect "vevuz1-mkleague " prints sub
expect "vevuz1-mkleague --" --players --adults --sponsors --seed --help --version
expect "vevuz1-mkleague --seed 3 sub "
expect "vevuz1-mkleague --players "
# vevuz1-league
expect "vevuz1-league " export import check
expect "vevuz1-league --" --help --version
expect "vevuz1-league import " players adults sponsors charter
expect "vevuz1-league import --context SUITE.TOML " players adults sponsors charter
expect "vevuz1-league import players " roster.csv prints sub
expect "vevuz1-league import players roster.csv --" --context --replace --append --dry-run \
  --truncate --ignore-unknown --no-backup
expect "vevuz1-league import players roster.csv "
expect "vevuz1-league export players -" --context -o --all-fields --bom
expect "vevuz1-league export players -o " roster.csv prints sub
expect "vevuz1-league check --" --context
expect "vevuz1-league check --context=o" --context=other.toml
expect "vevuz1-league check "

# The lists against the programs.
same_set "vevuz1 options" "$(words_of "${vevuz1_options[@]}")" \
  "$("$vevuz1" --help | sed '/vevuz1 print/d' | help_options)"
same_set "vevuz1-mkleague options" \
  "$(words_of --players --adults --sponsors --seed --help --version)" \
  "$("$mkleague" --help | sed "/vevuz1 --context/d" | help_options)"
same_set "vevuz1-league options" "$(words_of --context -o --all-fields --bom --replace \
  --append --dry-run --truncate --ignore-unknown --no-backup --help --version)" \
  "$("$league" --help | help_options)"
list=$("$vevuz1" print --list)
help=$("$vevuz1" print --help)
same_set "vevuz1 print reports" "$(words_of "${reports[@]}")" \
  "$(awk '{ print $1 }' <<<"$list" | sort -u)"
same_set "vevuz1 print options" "$(words_of "${print_options[@]}")" \
  "$(help_options <<<"$help")"
same_set "vevuz1 print --category" "$(words_of "${categories[@]}")" \
  "$(help_names --category <<<"$help")"
same_set "vevuz1 print --order, players" "$(words_of "${player_orders[@]}")" \
  "$(help_names '--order, players' <<<"$help")"
same_set "vevuz1 print --order, adults" "$(words_of "${adult_orders[@]}")" \
  "$(help_names '--order, adults' <<<"$help")"
for file in players adults sponsors; do
  offered=$(cd "$work/files" &&
    offered "vevuz1 print ${file%s}-master --select " | sed '/^all$/d; s/=$//' | sort -u)
  same_set "vevuz1 print --select, $file" "$offered" \
    "$(help_names "--select FIELD, $file" <<<"$help")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "PASS: the completions of vevuz1, vevuz1-mkleague and vevuz1-league"
