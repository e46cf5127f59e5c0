#!/usr/bin/env bash
# The PDF printer beside the tools a league could otherwise turn the same reports into a
# printable file with, in one run on one machine:
#   - build/vevuz1_bench's PDF benchmarks (bench/pdf_printer_bench.cpp): a 2500-player
#     compressed phonebook and 2500 mailing labels, from the printed bytes to the closed PDF;
#   - the same two reports by the whole program (vevuz1 print), start to the closed PDF;
#   - enscript (text to PostScript) on the phonebook's text, without its control texts;
#   - glabels-3-batch on the same 2500 labels, merged from a CSV file onto Avery 5160;
#   - LibreOffice converting the phonebook's players, as a CSV table, to PDF.
# Each tool runs as a command from start to its closed output file; the figure is the mean
# wall time of its runs. enscript, glabels and LibreOffice are skipped, with a note, when
# not installed (Debian enscript, glabels, libreoffice-calc: tools to compare with, not
# dependencies of the program).
#
#   bench/pdf_tools.sh            # BUILD=build RUNS=20 GLABELS_RUNS=3 OFFICE_RUNS=3
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
runs=${RUNS:-20}
glabels_runs=${GLABELS_RUNS:-3}
office_runs=${OFFICE_RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmarks leave the printed bytes of both reports in $work.
VEVUZ1_BENCH_TEXTS=$work "$build/vevuz1_bench" --benchmark_filter='BM_Pdf|BM_Interpret'

# Mean wall milliseconds of a command over n runs, its output thrown away.
mean_ms() {
  local n=$1
  shift
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v t=$((end - start)) -v n="$n" 'BEGIN { printf "%.1f", t / n / 1e6 }'
}

# Peak resident memory of one run, in MiB ("?" without GNU time, Debian time).
peak_mib() {
  if [ ! -x /usr/bin/time ]; then
    echo "?"
    return
  fi
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'
}

# The text a text tool is given: the printer's control texts taken out, LF line ends; the
# form feeds stay, so that pages break where the report breaks them.
plain() {
  LC_ALL=C sed -e 's/\x1b[@EF02]//g' -e 's/\x1b[-W][01]//g' -e 's/[\x0f\x12\r]//g' "$1"
}
plain "$work/phonebook.prn" >"$work/phonebook.txt"

# The whole program, start to the closed file: vevuz1 print on a league of the same 2500
# players, the phonebook in team order with a blank line after each player (100 pages, as
# long as the benchmark's text) and the labels onto Avery 5160 sheets (a context beside the
# league's with the [pdf] table).
"$build/vevuz1-mkleague" "$work/league" --players 2500 --adults 10 --sponsors 10 >/dev/null
cp "$work/league/SUITE.TOML" "$work/league/SHEETS.TOML"
printf '\n[pdf]\nlabels = "avery5160"\n' >>"$work/league/SHEETS.TOML"
phonebook=(player-phonebook-money --order team-name-age --blank-lines 1
  --context "$work/league/SUITE.TOML")
labels=(player-labels --context "$work/league/SHEETS.TOML")
whole_run() { "$build/vevuz1" print "$@" --to "pdf:$work/whole.pdf"; }
echo
for report in phonebook labels; do
  declare -n args=$report
  ms=$(mean_ms "$runs" whole_run "${args[@]}")
  peak=$(peak_mib "$build/vevuz1" print "${args[@]}" --to "pdf:$work/whole.pdf")
  pages=$(pdfinfo "$work/whole.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  printf 'vevuz1 print %s to a PDF, whole process: %s ms (mean of %d), peak %s MiB, %s pages, %s KiB\n' \
    "${args[0]}" "$ms" "$runs" "$peak" "${pages:-?}" $(($(stat -c %s "$work/whole.pdf") / 1024))
  unset -n args
done

if command -v enscript >/dev/null; then
  enscript_run() { enscript -q -B --margins=14:14:0:0 -f Courier7 -p "$work/phonebook.ps" "$work/phonebook.txt"; }
  ms=$(mean_ms "$runs" enscript_run)
  peak=$(peak_mib enscript -q -B --margins=14:14:0:0 -f Courier7 -p "$work/phonebook.ps" "$work/phonebook.txt")
  printf 'enscript, 2500-player compressed phonebook to PostScript: %s ms (mean of %d), peak %s MiB, %s KiB\n' \
    "$ms" "$runs" "$peak" $(($(stat -c %s "$work/phonebook.ps") / 1024))
else
  echo "enscript is not installed (Debian enscript): skipped"
fi

if command -v glabels-3-batch >/dev/null; then
  # The labels as a CSV file: each label of the roll is six lines, its four middle lines
  # the fields.
  plain "$work/labels.prn" | awk '
    function field(s) { gsub(/"/, "\"\"", s); sub(/ +$/, "", s); return "\"" s "\"" }
    BEGIN { print "TOP,NAME,STREET,CITY" }
    { line[(NR - 1) % 6] = $0 }
    NR % 6 == 0 { print field(line[1]) "," field(line[2]) "," field(line[3]) "," field(line[4]) }
  ' >"$work/labels.csv"
  cat >"$work/labels.glabels" <<EOF
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="5160" size="US-Letter" description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="9pt" y="9pt" w="171pt" h="54pt"
                 justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="Courier" font_size="10" font_weight="Regular" font_italic="False"
            color="0x000000ff" line_spacing="1"><Field name="TOP"/><NL/><Field name="NAME"/><NL/><Field name="STREET"/><NL/><Field name="CITY"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="$work/labels.csv"/>
</Glabels-document>
EOF
  glabels_run() { glabels-3-batch -o "$work/labels.pdf" "$work/labels.glabels"; }
  ms=$(mean_ms "$glabels_runs" glabels_run)
  peak=$(peak_mib glabels-3-batch -o "$work/labels.pdf" "$work/labels.glabels")
  pages=$(pdfinfo "$work/labels.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  printf 'glabels-3-batch, %d labels on Avery 5160: %s ms (mean of %d), peak %s MiB, %s pages\n' \
    $(($(wc -l <"$work/labels.csv") - 1)) "$ms" "$glabels_runs" "$peak" "${pages:-?}"
else
  echo "glabels-3-batch is not installed (Debian glabels): skipped"
fi

if command -v soffice >/dev/null; then
  # The phonebook's players as a CSV table: a column for each heading of the report, a
  # row for each player (a line with dues on it), the dot leaders left out.
  plain "$work/phonebook.prn" | awk '
    function field(s) { sub(/\.\.+ *$/, "", s); gsub(/^ +| +$/, "", s); gsub(/"/, "\"\"", s); return "\"" s "\"" }
    !n && /^ *NAME +ADDRESS +PHONE/ {
      for (i = 1; i <= length($0); i++) {
        if (substr($0, i, 1) == " " || (i > 1 && substr($0, i - 1, 1) != " ")) continue
        # Two headings are two words each.
        if (substr($0, i - 5, 9) == "TEAM NAME" || substr($0, i - 5, 7) == "DUES PD") continue
        start[++n] = i
      }
      start[n + 1] = 1000
      row = ""
      for (c = 1; c <= n; c++) row = row (c > 1 ? "," : "") field(substr($0, start[c], start[c + 1] - start[c]))
      print row
      next
    }
    n && /\$/ && !/TOTAL/ {
      row = ""
      for (c = 1; c <= n; c++) row = row (c > 1 ? "," : "") field(substr($0, start[c], start[c + 1] - start[c]))
      print row
    }
  ' >"$work/phonebook.csv"
  mkdir -p "$work/office"
  # A profile of its own, made by a first run that is not timed.
  office_run() {
    soffice -env:UserInstallation="file://$work/office-profile" --headless \
      --infilter=CSV:44,34,76,1 --convert-to pdf --outdir "$work/office" "$work/phonebook.csv"
  }
  office_run >/dev/null 2>&1 || true
  ms=$(mean_ms "$office_runs" office_run)
  peak=$(peak_mib soffice -env:UserInstallation="file://$work/office-profile" --headless \
    --infilter=CSV:44,34,76,1 --convert-to pdf --outdir "$work/office" "$work/phonebook.csv")
  pages=$(pdfinfo "$work/office/phonebook.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  printf 'LibreOffice, %d players from CSV to PDF: %s ms (mean of %d), peak %s MiB, %s pages, %s KiB\n' \
    $(($(wc -l <"$work/phonebook.csv") - 1)) "$ms" "$office_runs" "$peak" "${pages:-?}" \
    $(($(stat -c %s "$work/office/phonebook.pdf" 2>/dev/null || echo 0) / 1024))
else
  echo "soffice is not installed (Debian libreoffice-calc): skipped"
fi
