#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The report's %W.2f and %d and the edit programs' decimal parser beside
# std::to_chars / std::from_chars and snprintf / strtod on the same values.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target conversionsBench -j "$(nproc)" > /dev/null
build/bench/common/conversionsBench --benchmark_min_time=1
