#!/usr/bin/env bash
# The manual pages render without a warning: mandoc's lint at every level, groff with
# every warning on, and man itself as `man -l` shows a page, each where it is installed.
# Each PROGRAM given after -- has its page among them, and the page names every option
# the program's --help names (and `vevuz1 print --help`, where vevuz1 has it).
# Usage: man_test.sh DIR_OR_PAGE... [-- PROGRAM...]
#        (a folder stands for its *.1 and *.1.gz pages)
# Exit status 77 (skipped) when none of mandoc, groff and man is installed.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: man_test.sh DIR_OR_PAGE... [-- PROGRAM...]" >&2
  exit 2
}
shopt -s nullglob
pages=()
programs=()
while [ $# -gt 0 ]; do
  arg=$1
  shift
  if [ "$arg" = -- ]; then
    programs=("$@")
    break
  fi
  if [ -d "$arg" ]; then pages+=("$arg"/*.1 "$arg"/*.1.gz); else pages+=("$arg"); fi
done
[ ${#pages[@]} -gt 0 ] || {
  echo "FAIL: no manual page in $*" >&2
  exit 1
}

tools=()
for tool in mandoc groff man; do command -v $tool >/dev/null && tools+=("$tool"); done
if [ ${#tools[@]} -eq 0 ]; then
  echo "SKIP: none of mandoc, groff and man is installed (mandoc and groff-base are test dependencies)"
  exit 77
fi

# What a tool says about a page; nothing when the page is clean.
findings() {
  local tool=$1 page=$2
  # shellcheck disable=SC2069 # man: its warnings kept, the page itself dropped
  case $tool in
    mandoc) mandoc -Tlint -W all "$page" 2>&1 || true ;;
    groff) { if [[ $page == *.gz ]]; then gzip -dc "$page"; else cat "$page"; fi; } |
      groff -ww -z -man 2>&1 || true ;;
    man) MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true ;;
  esac
}

failures=0
for page in "${pages[@]}"; do
  [ -f "$page" ] || {
    echo "FAIL: no page $page" >&2
    failures=$((failures + 1))
    continue
  }
  for tool in "${tools[@]}"; do
    said=$(findings "$tool" "$page")
    if [ -n "$said" ]; then
      printf 'FAIL: %s on %s:\n%s\n' "$tool" "$page" "$said" >&2
      failures=$((failures + 1))
    fi
  done
done
# The options a help text names, and those a page's source names (\- is a hyphen there).
options_of() { grep -oE -- '(^|[^a-z-])(--[a-z][a-z-]*|-o)\b' | sed 's/^[^-]*//' | sort -u; }
page_text() { if [[ $1 == *.gz ]]; then gzip -dc "$1"; else cat "$1"; fi | sed 's/\\-/-/g'; }
for program in "${programs[@]}"; do
  name=$(basename "$program")
  page=""
  for candidate in "${pages[@]}"; do
    case $(basename "$candidate") in "$name.1" | "$name.1.gz") page=$candidate ;; esac
  done
  if [ -z "$page" ] || [ ! -f "$page" ]; then
    echo "FAIL: $name has no manual page" >&2
    failures=$((failures + 1))
    continue
  fi
  documented=$(page_text "$page" | options_of)
  helps=$("$program" --help)
  if [ "$name" = vevuz1 ] && print=$("$program" print --help 2>/dev/null); then
    helps+=$'\n'$print
  fi
  missing=$(comm -23 <(options_of <<<"$helps") <(echo "$documented"))
  if [ -n "$missing" ]; then
    echo "FAIL: the page of $name lacks options its help names: ${missing//$'\n'/ }" >&2
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "PASS: ${#pages[@]} manual pages render without warnings (${tools[*]})${programs:+, and name the options of ${#programs[@]} programs}"
