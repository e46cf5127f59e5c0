#!/usr/bin/env bash
# vevuz1 in a real terminal, out to the command shell and back: Quit > Shell to DOS shows
# the warning and then the shell's prompt on a terminal in line mode (echo, canonical
# input, normal screen, no mouse reports, cursor shown); `exit' brings the whole main
# menu back; Quit to DOS then leaves the terminal as it was found.
# Usage: shell_round_trip_test.sh VEVUZ1 MKLEAGUE
set -euo pipefail
program=${1:?usage: shell_round_trip_test.sh VEVUZ1 MKLEAGUE}
mkleague=${2:?usage: shell_round_trip_test.sh VEVUZ1 MKLEAGUE}
source "$(dirname "$0")/tmux_lib.sh"


need_tools "$program" "$mkleague"
prepare "$program" "$mkleague"

# The program runs $SHELL. A non-interactive bash drops PS1 from the environment, so the
# shell gets its prompt from the file named in ENV, which an interactive POSIX sh reads.
# The screen is read without trailing blanks, so the prompt is looked for without its own.
prompt='vevuz1-shell$'
printf "PS1='%s '\n" "$prompt" >"$work_dir/shrc"
export SHELL=/bin/sh ENV="$work_dir/shrc"
start_session main
wait_for_text main "File Contents"

tm send-keys -t main Q
wait_for_text main "Shell to DOS"
tm send-keys -t main S
wait_for_text main "$prompt"

screen=$(screen_of main)
warning=$(grep -nF "Type-in \`EXIT' to return to Kelvaro" <<<"$screen" | head -1 | cut -d: -f1)
first_prompt=$(grep -nF "$prompt" <<<"$screen" | head -1 | cut -d: -f1)
[ -n "$warning" ] || fail "the shell came up without the warning"
grep -qF "WARNING - IF YOU Change Directories" <<<"$screen" || fail "the warning lacks its first line"
[ "$warning" -lt "$first_prompt" ] ||
  fail "the warning (line $warning) is not above the shell's prompt (line $first_prompt)"
grep -qF "File Contents" <<<"$screen" && fail "the main menu is still on the shell's screen"
command=$(tm display -p -t main '#{pane_current_command}')
[ "$command" = sh ] || fail "the pane runs $command, not the shell"

# The shell's terminal, checked as the terminal after the program's end is.
tm send-keys -t main "stty -a > $(printf '%q' "$work_dir/main.stty")" Enter
# The command has run when the shell prompts again.
for ((i = 0; i < 100; i++)); do
  [ "$(screen_of main | grep -cF "$prompt")" -ge 2 ] && break
  sleep 0.1
done
[ -s "$work_dir/main.stty" ] || fail "stty did not run in the shell"
check_terminal_restored main
rm -f "$work_dir/main.stty"
echo "ok: the shell has a terminal in line mode, below the warning"

tm send-keys -t main exit Enter
wait_for_text main "File Contents"
wait_for_gone main "$prompt"
screen=$(screen_of main)
bar=$(sed -n 2p <<<"$screen")
for item in Player Adult Sponsors Quit; do
  grep -qF "$item" <<<"$bar" || fail "after the shell the menu bar lacks \"$item\": $bar"
done
[[ $(sed -n 1p <<<"$screen") == "╒"*"╕" ]] || fail "after the shell the bar's frame is not whole"
[[ $(sed -n 25p <<<"$screen") == "╘"*"╛" ]] || fail "after the shell the panel's frame is not whole"
grep -qF "Type-in" <<<"$screen" && fail "the shell's text is left on the main menu"
flag=$(tm display -p -t main '#{alternate_on}')
[ "$flag" = 1 ] || fail "the main menu is back, but not on the alternate screen"
echo "ok: exit brings the whole main menu back"

tm send-keys -t main Q
wait_for_text main "Quit to DOS"
tm send-keys -t main Q
status=$(wait_for_exit main)
[ "$status" = 0 ] || fail "the program ended with status $status, not 0"
wait_for_text main "REMEMBER TO BACKUP YOUR DATA FILES OFTEN!" 5
check_terminal_restored main
echo "PASS: Shell to DOS and back, then Quit to DOS, terminal restored each time"
