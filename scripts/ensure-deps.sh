#!/usr/bin/env bash
# Makes sure the Debian packages the build (and, with "test", the tests; with "package", the
# Debian package) need are installed.
# As root the missing ones are installed; otherwise the one command to run is printed.
set -euo pipefail
need=(cmake g++ make pkg-config libncurses-dev libtomlplusplus-dev libcups2-dev libcsv-dev
      libgtest-dev libbenchmark-dev libhpdf-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core)
if [ "${1:-}" = "test" ] || [ "${1:-}" = "package" ]; then
  # dpkg-shlibdeps (dpkg-dev) gives the package the dependencies of its libraries.
  need+=(dpkg-dev)
fi
if [ "${1:-}" = "test" ]; then
  # tmux drives the real-terminal tests; a private CUPS scheduler takes the printing test's jobs;
  # poppler-utils reads the PDF printer's files back; the package test checks the package
  # (lintian), the manual pages (mandoc, groff-base) and the completions (bash-completion).
  need+=(tmux cups-daemon cups-client poppler-utils lintian mandoc groff-base bash-completion)
fi
missing=()
for pkg in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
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
