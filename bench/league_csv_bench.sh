#!/usr/bin/env bash
# Export and import of a 32000-player league by vevuz1-league, timed whole process with
# hyperfine, beside LibreOffice's headless conversion of the same roster when soffice is
# installed. Then whether every value came through: ours must give back the roster byte for
# byte; LibreOffice's conversion is compared cell by cell (zip codes with leading zeros are
# the usual loss).
#
#   bench/league_csv_bench.sh [BUILD]     (BUILD defaults to build/)
#
# Figures and how they were taken: docs/performance.md.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
league_tool="$build/vevuz1-league"
for tool in "$league_tool" "$build/vevuz1-mkleague"; do
  [ -x "$tool" ] || { echo "league_csv_bench: $tool is not built (make build)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "league_csv_bench: needs hyperfine" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vevuz1-mkleague" "$work/l" --players 32000 >/dev/null
context="$work/l/SUITE.TOML"

# The roster: the generated players, every tenth with a zip code that starts with zeros.
"$league_tool" export players --context "$context" -o "$work/generated.csv"
sed -E '0~10 s/(, IL",)62([0-9]{3}),/\100\2,/' "$work/generated.csv" >"$work/roster.csv"
"$league_tool" import players "$work/roster.csv" --context "$context" --no-backup >/dev/null
echo "roster: $(($(wc -l <"$work/roster.csv") - 1)) players, $(wc -c <"$work/roster.csv") bytes," \
  "$(grep -cE ',00[0-9]{3},' "$work/roster.csv") zip codes with leading zeros"

runs=(--warmup 2 --runs "${RUNS:-15}" -N)
commands=(
  -n "export" "$league_tool export players --context $context -o $work/out.csv"
  -n "import --dry-run (read and check only)"
  "$league_tool import players $work/roster.csv --context $context --dry-run"
  -n "import" "$league_tool import players $work/roster.csv --context $context --no-backup"
  -n "import, with backup" --prepare "rm -rf $work/l/league/backup"
  "$league_tool import players $work/roster.csv --context $context"
)
soffice=$(command -v soffice || command -v libreoffice || true)
if [ -n "$soffice" ]; then
  mkdir -p "$work/lo"
  # Its own profile, made once by the first (warm-up) run; comma, quote, UTF-8 both ways.
  lo="$soffice -env:UserInstallation=file://$work/lo-profile --headless"
  lo+=" --infilter=CSV:44,34,76 --convert-to csv:Text\ -\ txt\ -\ csv\ (StarCalc):44,34,76"
  lo+=" --outdir $work/lo $work/roster.csv"
  commands+=(-n "LibreOffice CSV to CSV" "$lo")
fi
hyperfine "${runs[@]}" --export-markdown "$work/times.md" "${commands[@]}" >&2
cat "$work/times.md"

# Every value intact? Ours: import then export gives the roster back byte for byte.
"$league_tool" export players --context "$context" -o "$work/back.csv"
if cmp -s "$work/roster.csv" "$work/back.csv"; then
  echo "vevuz1-league: export of the imported roster is the roster, byte for byte"
else
  echo "vevuz1-league: the export differs from the roster"
  exit 1
fi
if [ -n "$soffice" ]; then
  # LibreOffice writes LF and quotes only where it must; compare cells, not bytes.
  changed=$(diff <(tr -d '\r' <"$work/roster.csv") "$work/lo/roster.csv" | grep -c '^>' || true)
  zeros=$(grep -cE ',00[0-9]{3},' "$work/lo/roster.csv" || true)
  echo "LibreOffice: $changed of the roster's lines differ after the conversion;" \
    "$zeros zip codes still start with zeros"
  diff <(tr -d '\r' <"$work/roster.csv") "$work/lo/roster.csv" | grep -m 4 '^[<>]' || true
else
  echo "LibreOffice: not installed (apt-get install --no-install-recommends libreoffice-calc-nogui)"
fi
