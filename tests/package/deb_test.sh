#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from this build, its control fields
# and its files checked, unpacked into a folder of its own (dpkg-deb -x) and the unpacked
# programs run from another folder with an environment of their own, far from the build:
# the version, a league made by the unpacked generator, a report printed from it through a
# key script, the demo league made under XDG_DATA_HOME, the manual pages rendered, the
# completions loaded. lintian, where it is installed, must find no error.
# Usage: deb_test.sh BUILD_DIR "PROGRAM..." [CPACK]
# Exit status 77 (skipped) without dpkg-deb or dpkg-shlibdeps (Debian's dpkg and dpkg-dev).
set -euo pipefail
build=$(cd "${1:?usage: deb_test.sh BUILD_DIR \"PROGRAM...\" [CPACK]}" && pwd)
read -ra programs <<<"${2:?usage: deb_test.sh BUILD_DIR \"PROGRAM...\" [CPACK]}"
cpack=${3:-cpack}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is not installed (it comes with dpkg, or with dpkg-dev, a test dependency)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vevuz1-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package, made in a folder of the test's own so that it meets no `make package`.
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
}
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || {
  echo "FAIL: cpack made ${#debs[@]} packages: ${debs[*]}" >&2
  exit 1
}
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "vevuz1_1.90_${arch}.deb" ] || fail "the package is $(basename "$deb")"

# The control fields; Depends comes from the libraries the programs link.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vevuz1 ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.90 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
for library in libc6 libncursesw6 libcsv3 libstdc++6; do
  [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
# Loaded only when a printer needs them, so no linked library names them.
for package in libcups2 libhpdf-2.3.0 libfontconfig1 zlib1g fonts-dejavu-core; do
  [[ ", $(field Recommends)," == *", $package,"* ]] ||
    fail "Recommends lacks $package: $(field Recommends)"
done

# Every file under /usr, owned by root, and each of these there.
listing=$(dpkg-deb -c "$deb")
awk '$2 != "root/root" { print }' <<<"$listing" | grep . && fail "files not owned by root"
awk '{ print $6 }' <<<"$listing" | grep -vE '^\./(usr/.*)?$' && fail "files outside /usr"
expected=(usr/share/doc/vevuz1/copyright usr/share/doc/vevuz1/changelog.gz
  usr/share/doc/vevuz1/README.md usr/share/doc/vevuz1/docs/suite-files.md)
for program in "${programs[@]}"; do
  expected+=("usr/bin/$program" "usr/share/man/man1/$program.1.gz"
    "usr/share/bash-completion/completions/$program")
done
for path in "${expected[@]}"; do
  grep -qE " \./$path\$" <<<"$listing" || fail "the package lacks /$path"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
[ "$(gzip -dc "$root/usr/share/doc/vevuz1/changelog.gz" | sed -n '1s/^vevuz1 (\([^)]*\)).*/\1/p')" = 1.90 ] ||
  fail "the changelog's first entry is not version 1.90"

# Nothing of the build in the programs: no folder of it, no run path. (The pipes end in a
# grep that reads to the end: grep -q would stop early and fail the pipe.)
for program in "${programs[@]}"; do
  binary=$root/usr/bin/$program
  for dir in "$build" "$source_dir"; do
    held=$(strings -a "$binary" | grep -cF "$dir" || true)
    [ "$held" -eq 0 ] || fail "$program holds the path $dir ($held times)"
  done
  paths=$(readelf -d "$binary" | grep -cE 'RPATH|RUNPATH' || true)
  [ "$paths" -eq 0 ] || fail "$program has a run path"
done

# The unpacked programs, from a folder of their own, with only the system's PATH.
home=$work/home
mkdir -p "$home" "$work/elsewhere"
run() {
  (cd "$work/elsewhere" &&
    env -i HOME="$home" XDG_DATA_HOME="$home/data" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}
bin=$root/usr/bin
for program in "${programs[@]}"; do
  version=$(run "$bin/$program" --version) || fail "$program --version failed"
  [ "$version" = "$program 1.90" ] || fail "$program --version says '$version'"
done
run "$bin/vevuz1-mkleague" "$work/league" --players 40 >/dev/null || fail "vevuz1-mkleague failed"
[ -f "$work/league/SUITE.TOML" ] || fail "vevuz1-mkleague made no SUITE.TOML"

# The sponsor master report of every sponsor, to the league's printer file.
printf '"S" "M" Enter Alt-F10 F9 Enter "1"\n' >"$work/keys"
heading="M A S T E R   S P O N S O R S   R E P O R T"
run "$bin/vevuz1" --context "$work/league/SUITE.TOML" --keys "$work/keys" ||
  fail "the key script run on the generated league failed"
grep -qF "$heading" "$work/league/printer.out" 2>/dev/null ||
  fail "the key script printed no sponsor master report into the league's printer.out"
run "$bin/vevuz1" --demo --keys "$work/keys" || fail "vevuz1 --demo with the key script failed"
grep -qF "$heading" "$home/data/vevuz1-demo/printer.out" 2>/dev/null ||
  fail "vevuz1 --demo made no demo league under XDG_DATA_HOME, or printed nothing there"

# The players out and back in: the league's files stay byte for byte.
context=$work/league/SUITE.TOML
before=$(cd "$work/league/league" && sha256sum PLAYER.DAT PLAYER.DBI MASTER.DAT)
run "$bin/vevuz1-league" export players --context "$context" -o "$work/players.csv" ||
  fail "vevuz1-league export failed"
[ "$(head -c 5 "$work/players.csv")" = "NAME," ] || fail "the export's header does not start with NAME"
run "$bin/vevuz1-league" import players "$work/players.csv" --context "$context" --no-backup \
  >/dev/null || fail "vevuz1-league import failed"
after=$(cd "$work/league/league" && sha256sum PLAYER.DAT PLAYER.DBI MASTER.DAT)
[ "$before" = "$after" ] || fail "export then import changed the league's player files"
run "$bin/vevuz1-league" check --context "$context" >/dev/null || fail "vevuz1-league check failed"
run "$bin/vevuz1" print sponsor-master --context "$work/league/SUITE.TOML" --to - \
  >"$work/printed" || fail "vevuz1 print sponsor-master --to - failed"
grep -qF "$heading" "$work/printed" ||
  fail "vevuz1 print sponsor-master --to - printed no sponsor master report"

# The pages as man shows them, each naming its program's options, and each completion file
# registering its program.
installed=()
for program in "${programs[@]}"; do installed+=("$bin/$program"); done
bash "$here/man_test.sh" "$root/usr/share/man/man1" -- "${installed[@]}" >"$work/man.log" 2>&1 || {
  status=$?
  cat "$work/man.log" >&2
  [ $status -eq 77 ] || fail "the installed manual pages do not render cleanly"
}
for program in "${programs[@]}"; do
  bash -c 'source "$1" && complete -p "$2"' sh \
    "$root/usr/share/bash-completion/completions/$program" "$program" >/dev/null 2>&1 ||
    fail "the completion file of $program does not register a completion for it"
done

if command -v lintian >/dev/null; then
  # Errors fail the test; the warnings are shown for whoever reads the log.
  if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian found errors"
  fi
  sed '/running with root privileges/d; s/^/lintian: /' "$work/lintian.log"
else
  echo "skipped: lintian (not installed)"
fi

[ $failures -eq 0 ] || exit 1
echo "PASS: the package $(basename "$deb") (${programs[*]}) unpacked and run on its own"
