#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz and runs every target for SECONDS, all at
# once, each on a fresh copy of its seed corpus: the corpus in the repository is only read.
# SECONDS 0 replays the corpus only, every input once: the regression check of make test,
# which must give the same answer on every run.
# Prints one line per target and exits 1 when any target found something; the input that
# shows it is kept in build-fuzz/findings/.
#
#   scripts/run-fuzz.sh SECONDS
#
# FUZZ_BUILD names another build folder; FUZZ_JOBS limits how many targets run at a time.
set -euo pipefail

usage() {
  echo "usage: scripts/run-fuzz.sh SECONDS" >&2
  exit 2
}
[ $# -eq 1 ] || usage
seconds=$1
[[ "$seconds" =~ ^(0|[1-9][0-9]*)$ ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}

# clang with its sanitizer and fuzzer runtimes, the libraries the program links and the
# headers of those it loads when first used.
need=(cmake make pkg-config clang libclang-rt-14-dev libncurses-dev libtomlplusplus-dev
      libcups2-dev libhpdf-dev libfontconfig-dev zlib1g-dev libcsv-dev)
missing=()
for pkg in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run: sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

# A fuzzer that links proves that the clang++ on PATH has the runtimes.
fuzzer_links() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe status=0
  probe=$(mktemp -d)
  printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >/dev/null 2>&1 || status=1
  rm -rf "$probe"
  return $status
}
if ! fuzzer_links; then
  echo "run-fuzz: clang++ cannot link a libFuzzer target with -fsanitize=fuzzer,address,undefined;" >&2
  echo "the clang on PATH needs the runtime of its own version (libclang-rt-14-dev for clang 14)." >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log" >&2
  echo "run-fuzz: the fuzz targets did not build (whole log: $build/build.log)" >&2
  exit 1
}

targets=()
for source in "$root"/fuzz/targets/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done

work="$build/work"
findings="$build/findings"
rm -rf "$work"
mkdir -p "$work" "$findings"

# Every report is a finding: undefined behaviour stops the target like a crash does.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}

run_target() {
  local name=$1
  local corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$findings/$name"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -R "$root/fuzz/corpus/$name/." "$corpus/"
  fi
  local options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings/$name/")
  if [ "$seconds" -eq 0 ]; then
    options+=(-runs=0)
  else
    options+=(-max_total_time="$seconds")
  fi
  [ -f "$root/fuzz/targets/$name.dict" ] && options+=(-dict="$root/fuzz/targets/$name.dict")
  # The master record is 64 bytes; two reads of up to 200 bytes are all its target takes.
  [ "$name" = load_master ] && options+=(-max_len=201)
  local start=$SECONDS status=0
  (cd "$work/$name" && "$build/${name}_fuzz" "${options[@]}" "$corpus" >"$work/$name/log" 2>&1) ||
    status=$?
  echo $((SECONDS - start)) >"$work/$name/seconds"
  return $status
}

pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_target "$name" &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  log="$work/$name/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || true)
  took=$(cat "$work/$name/seconds" 2>/dev/null || echo "?")
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    failed=1
    cp "$log" "$findings/$name/log"
    kept=$(sed -n "s/.*Test unit written to //p" "$log" | tail -n 1)
    reason=$(grep -m1 -Eo 'ERROR: [A-Za-z]+: [^ ]+( [^ ]+)?|vevuz1 fuzz finding: .*|runtime error: .*|ALARM: .*|out-of-memory.*' "$log" || true)
    result="FINDING (${reason:-exit status $status}); input ${kept:-not written}, log $findings/$name/log"
  fi
  printf '%-18s %10s runs %4ss  %-22s %s\n' "$name" "${runs:-?}" "$took" "${cov:-cov: ?}" "$result"
done
rm -rf "$work"
exit $failed
