#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize and runs every test there (unit, headless end-to-end and tmux). Any
# sanitizer report stops the process that made it, so the test it ran in fails.
#
#   scripts/sanitize.sh
#
# SANITIZE_BUILD names another build folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD:-$root/build-sanitize}

"$root/scripts/ensure-deps.sh" test

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" >/dev/null
cmake --build "$build" -j "$(nproc)"

# halt_on_error: undefined behaviour is not reported and passed over; abort_on_error: the
# process dies by a signal, which no test can mistake for an ordinary exit status.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
cd "$build"
ctest --output-on-failure -j "$(nproc)"
