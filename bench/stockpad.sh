#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One stockpad save (lock, write, fdatasync, the sort with its trace to
# /dev/null) over an index of 10^6 and of 10^5 records, each in a process of
# its own, beside the same save with the index sorted whole, as saves were
# before the sort inserted the new key. Then the start-up load and sort.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target stockpadSave stockpadBench -j 4 > /dev/null
source bench/compare.sh
save="$PWD/build/bench/stockpad/stockpadSave"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ROUNDS=${ROUNDS:-11}

# bench_save LABEL COUNT: one save over COUNT records; the floor writes the
# trace of one save.
bench_save() {
  mkdir -p "$work/$2" && cd "$work/$2"
  "$save" make "$2"
  "$save" insert > trace.txt
  bench_compare "$1" "'$save' insert" "full sort" "'$save' fullsort" /dev/null trace.txt
  cd - > /dev/null
}

bench_save "stockpad save, 10^6 records" 1000000
large=$BENCH_MEDIAN
bench_save "stockpad save, 10^5 records" 100000
bench_linear "stockpad save" "$BENCH_MEDIAN" "$large"

echo "== start-up load and sort (trace to /dev/null)"
build/bench/stockpad/stockpadBench --benchmark_min_time=1 \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
