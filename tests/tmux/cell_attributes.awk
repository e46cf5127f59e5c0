# The attributes of the cell at row R, column C (both from 1) of a "tmux capture-pane -e"
# dump: the SGR sequences tmux writes are followed from the first line on, since it only
# writes what changes. Run with LC_ALL=C, so that a UTF-8 character counts one column.
function reset() { fg = "d"; bg = "d"; bold = 0; dim = 0; ital = 0; ul = 0; blink = 0; rev = 0 }
function sgr(params,   n, p, i) {
  if (params == "") params = "0"
  n = split(params, p, ";")
  for (i = 1; i <= n; i++) {
    v = p[i] + 0
    if (v == 0) reset()
    else if (v == 1) bold = 1
    else if (v == 2) dim = 1
    else if (v == 3) ital = 1
    else if (v == 4) ul = 1
    else if (v == 5) blink = 1
    else if (v == 7) rev = 1
    else if (v == 22) { bold = 0; dim = 0 }
    else if (v == 23) ital = 0
    else if (v == 24) ul = 0
    else if (v == 25) blink = 0
    else if (v == 27) rev = 0
    else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
    else if (v == 39) fg = "d"
    else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
    else if (v == 49) bg = "d"
    else if ((v == 38 || v == 48) && p[i + 1] == 5) { if (v == 38) fg = "x" p[i + 2]; else bg = "x" p[i + 2]; i += 2 }
  }
}
BEGIN { reset() }
{
  line = $0; col = 0; i = 1; L = length(line)
  while (i <= L) {
    ch = substr(line, i, 1)
    if (ch == "\033") {
      j = i + 2; params = ""
      while (j <= L && substr(line, j, 1) ~ /[0-9;]/) { params = params substr(line, j, 1); j++ }
      if (substr(line, j, 1) == "m") sgr(params)
      i = j + 1; continue
    }
    if (ch !~ /[\200-\277]/) {
      col++
      if (NR == R && col == C) {
        printf "fg=%s bg=%s bold=%d dim=%d italic=%d underline=%d blink=%d reverse=%d\n", fg, bg, bold, dim, ital, ul, blink, rev
        exit
      }
    }
    i++
  }
}
