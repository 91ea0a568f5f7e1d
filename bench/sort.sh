#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# funcSortKeys, trace included, against GNU sort on the same 10^6 keys
# shaped like the personnel keys (code, employee number, position).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target sortKeysBench sortKeysLines -j "$(nproc)" > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=1000000
runs=5

echo "== funcSortKeys, 10^3 to 10^6 elements, trace to /dev/null"
build/bench/sort/sortKeysBench --benchmark_min_time=1 --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.csv" --benchmark_out_format=csv
ours=$(awk -F, -v name="\"BM_SortPersonnelKeys/${count}_median\"" '$1 == name { print $3 }' "$work/bench.csv")

build/bench/sort/sortKeysLines $count > "$work/keys.txt"
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  LC_ALL=C sort -k1,1 -k2,2n "$work/keys.txt" > /dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
gnu=$(printf '%s\n' "${times[@]}" | sort -n | awk -v n=$runs 'NR == int((n + 1) / 2) { printf "%.3f", $1 / 1000 }')

echo
echo "== $count keys (median of $runs runs)"
printf 'funcSortKeys incl. trace:          %10.3f ms\n' "$ours"
printf 'GNU sort -k1,1 -k2,2n (LC_ALL=C):  %10.3f ms\n' "$gnu"
awk -v a="$ours" -v b="$gnu" 'BEGIN { printf "ratio funcSortKeys / GNU sort:     %10.2f\n", a / b }'
