#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark script bench/*.sh in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in bench/*.sh; do
  [[ $script == bench/compare.sh ]] && continue  # sourced by the others
  echo "==== $script"
  "$script"
done
