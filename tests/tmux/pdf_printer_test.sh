#!/usr/bin/env bash
# A report printed to a PDF folder in the home folder ("pdf:~/league-prints/") from the real
# terminal: the screen shows the file when the report closes, the file is a whole PDF of
# the report's pages, nothing else is left in the folder, and after a key the main menu is
# back.
# Usage: pdf_printer_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: pdf_printer_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: pdf_printer_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"

need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"
set_printer "pdf:~/league-prints/"
# The program's home (and so the tmux server's, which passes it on) is the work folder's.
export HOME="$work_dir/home"
mkdir "$HOME"
prints="$HOME/league-prints"

start_session main
wait_for_text main "File Contents"
# The players' phonebook.
print_every_player main P
wait_for_text main " Printed to " 30
wait_for_text main "[ Press any KEY to continue ]"

files=$(cd "$prints" && ls -A)
[[ "$files" =~ ^player-phonebook-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}\.pdf$ ]] ||
  fail "the prints folder holds '$files', not the one phonebook PDF"
screen_of main | grep -qF "/$files" || fail "the screen does not name $files"
if command -v pdfinfo >/dev/null 2>&1; then
  pages=$(pdfinfo "$prints/$files" | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -gt 1 ] || fail "the PDF has ${pages:-no} pages"
  text=$(pdftotext -layout "$prints/$files" -)
  grep -qF "P L A Y E R   P H O N E B O O K" <<<"$text" ||
    fail "the PDF does not read back as the phonebook"
  echo "ok: $files, $pages pages, reads back as the phonebook"
else
  head -c 8 "$prints/$files" | grep -q '^%PDF-1\.' || fail "$files is no PDF"
  echo "ok: $files (poppler-utils missing: the pages are not read back)"
fi

tm send-keys -t main Space
wait_for_gone main " Printed to "
wait_for_text main "File Contents"
quit_program main
echo "PASS: a report printed to a PDF folder in the home folder from the real terminal"
