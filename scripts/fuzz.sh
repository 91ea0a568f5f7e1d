#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzz target (or the named ones) for a given time, in parallel.
#   scripts/fuzz.sh [seconds] [target ...]      (default 60 seconds, all targets)
# New inputs go to build-fuzz/corpus/<target>; crashes to build-fuzz/findings/<target>.
# The seed corpora in fuzz/corpus/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/install-deps.sh
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)" > /dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# Absolute paths: some targets run the programs in a directory of their own.
root=$PWD
pids=()
for t in "${targets[@]}"; do
  binary=$(find build-fuzz/fuzz -type f -name "${t}Fuzz" -perm -u+x | head -n 1)
  [[ -n "$binary" ]] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  "$binary" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/findings/$t/" \
    "$root/build-fuzz/corpus/$t" "$root/fuzz/corpus/$t" > "build-fuzz/findings/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "build-fuzz/findings/$t.log" | grep -oE '[0-9]+$' || echo "?")
  printf '%-20s %-7s %12s executions in %ss\n' "$t" "$result" "$runs" "$seconds"
done
exit $status
