#!/usr/bin/env bash
# stockpad's start-up (load and sort of invData.dat, records in random order)
# and the re-sort after one save, at 10^5 and 10^6 records, trace to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target stockpadBench -j "$(nproc)" > /dev/null

build/bench/stockpad/stockpadBench --benchmark_min_time=1 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
