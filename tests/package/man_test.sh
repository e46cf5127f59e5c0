#!/usr/bin/env bash
# The manual pages render without a warning: mandoc's lint at every level, groff with
# every warning on, and man itself as `man -l` shows a page, each where it is installed.
# Usage: man_test.sh DIR_OR_PAGE...   (a folder stands for its *.1 and *.1.gz pages)
# Exit status 77 (skipped) when none of the three is installed.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: man_test.sh DIR_OR_PAGE..." >&2
  exit 2
}
shopt -s nullglob
pages=()
for arg in "$@"; do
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
[ $failures -eq 0 ] || exit 1
echo "PASS: ${#pages[@]} manual pages render without warnings (${tools[*]})"
