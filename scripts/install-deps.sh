#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that the build and the tests need.
#   scripts/install-deps.sh           everything ./test.sh needs, and DuckDB
#                                     (the npm package @duckdb/node-api, not
#                                     in Debian) for the tests that load
#                                     quilldump's output into it
#   scripts/install-deps.sh --light   only what building and running the
#                                     Linux programs needs (./demo.sh)
# Idempotent and quiet: packages that are present are not touched.
# Run as root, or as a user with sudo; for any other user it names the
# missing packages and the command that installs them as root, and ends
# with status 1. Without the npm registry DuckDB is left out with a note,
# and its tests say they were skipped.
set -euo pipefail

light=(build-essential cmake libncurses-dev)
packages=(
  "${light[@]}" git pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  tmux libvterm-dev
  clang-14 libclang-rt-14-dev valgrind faketime hyperfine sqlite3
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 wine32:i386 xvfb xauth imagemagick x11-apps xterm xdotool fonts-dejavu-core zip unzip
  dpkg-dev file man-db groff-base lintian hello
  fiu-utils libfiu-dev debhelper autopkgtest
  crossbuild-essential-i386 pkgconf:i386 libncurses-dev:i386 libgtest-dev:i386 libgmock-dev:i386
)
duckdb=yes
case "${1:-}" in
  "") command -v npm > /dev/null || packages+=(npm) ;;
  --light) packages=("${light[@]}"); duckdb=no ;;
  *) echo "usage: $0 [--light]" >&2; exit 2 ;;
esac

# A name without an architecture means the machine's own (or an
# architecture-independent package): its i386 twin does not count.
native=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  wanted="$native|all"
  [[ $p == *:* ]] && wanted=${p#*:}
  dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null | grep -Eqx "install ok installed ($wanted)" ||
    missing+=("$p")
done

SUDO=""
if [[ $(id -u) -ne 0 ]] && command -v sudo > /dev/null; then
  SUDO="sudo"
elif [[ $(id -u) -ne 0 && ${#missing[@]} -ne 0 ]]; then
  # No root and no sudo: say what is missing and how to get it, then stop.
  foreign=""
  printf '%s\n' "${missing[@]}" | grep -q ':i386$' && foreign="dpkg --add-architecture i386 && "
  echo "$0: these Debian packages are missing: ${missing[*]}" >&2
  echo "$0: install them as root, then run this again:" >&2
  echo "  su -c '${foreign}apt-get update && apt-get install ${missing[*]}'" >&2
  exit 1
fi

# DuckDB for node, installed globally where the tests look (npm root -g).
install_duckdb() {
  [[ $duckdb == yes ]] && command -v npm > /dev/null || return 0
  npm ls -g --depth=0 @duckdb/node-api > /dev/null 2>&1 && return 0
  echo "installing: @duckdb/node-api (npm)"
  $SUDO npm install -g --no-audit --no-fund --silent @duckdb/node-api > /dev/null 2>&1 ||
    echo "note: @duckdb/node-api could not be installed (no npm registry?); the DuckDB tests will be skipped"
}

if [[ ${#missing[@]} -eq 0 ]]; then
  install_duckdb
  exit 0
fi

echo "installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}" > /dev/null
install_duckdb
