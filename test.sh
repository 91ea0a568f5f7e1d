#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: the CI build (warnings are errors),
# then the same tests under AddressSanitizer + UndefinedBehaviorSanitizer,
# then the Linux suite's tests once more as an i386 build.
#   ./test.sh --deep   also runs the tests of the CI build once more with
#                      every program they start under valgrind's memcheck.
set -euo pipefail
cd "$(dirname "$0")"
deep=0
case "${1:-}" in
  "") ;;
  --deep) deep=1 ;;
  *) echo "usage: $0 [--deep]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test (ci preset)"
cmake --preset ci > /dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

echo "== build and test (asan preset)"
cmake --preset asan > /dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== build and test for i386 (i386 preset: 64-bit time and file offsets on a 32-bit C library)"
# Every test of the Linux suite, the packages built and checked for i386
# included, but those that preload libfiu: Debian ships its preloads for the
# machine's own architecture only.
cmake --preset i386 > /dev/null
cmake --build --preset i386 -j "$jobs"
ctest --preset i386 -j "$jobs" --exclude-regex '^(Faults/EndFaultRun\.|FaultCampaign\.|QuilldumpTrouble\.(ReadError|MissingMemory))'

echo "== fuzz targets over their seed corpora (fuzz preset)"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

if [[ $deep -eq 1 ]]; then
  echo "== tests with every program under valgrind (ci build)"
  # One log per process; programs that a test runs as another user write
  # theirs too. Any error fails the stage, whatever the test made of it.
  # No gdb server: its state file is the checker's own, and a test's file
  # size limit would stop the checker rather than the program.
  # The plug-in's tests under Wine start no program of the suite: left out.
  logs=$(mktemp -d)
  chmod 1777 "$logs"
  status=0
  QUILL_PROGRAM_WRAPPER="valgrind -q --vgdb=no --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite --log-file=$logs/%p.log" \
    ctest --preset ci -j "$jobs" --exclude-regex '^tidemark' || status=1
  for log in "$logs"/*.log; do
    [[ -s "$log" ]] || continue
    echo "valgrind: $log"; cat "$log"; status=1
  done
  rm -rf "$logs"
  exit $status
fi
