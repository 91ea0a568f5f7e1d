#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and
# runs each for FUZZ_SECONDS (default 60) on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQUILL_FUZZ=ON -DQUILL_SANITIZE=ON -DQUILL_TESTS=OFF \
  -DQUILL_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)" > /dev/null
for target in build-fuzz/fuzz/*/*Fuzz; do
  seeds=fuzz/$(basename "$(dirname "$target")")/corpus
  corpus=$(mktemp -d)
  cp "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "== $(basename "$target") for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=4096 "$corpus" 2>&1 | tail -3
  rm -rf "$corpus"
done
