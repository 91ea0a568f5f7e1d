#!/usr/bin/env bash
# Runs every benchmark script bench/*.sh in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in bench/*.sh; do
  echo "==== $script"
  "$script"
done
