#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark script bench/*.sh in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
# A script that fails is named, and the others still run.
failed=()
for script in bench/*.sh; do
  [[ $script == bench/compare.sh ]] && continue  # sourced by the others
  echo "==== $script"
  "$script" || failed+=("$script")
done
if ((${#failed[@]} > 0)); then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
