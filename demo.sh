#!/usr/bin/env bash
# Builds what is missing and shows the suite at work.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset dev > /dev/null
cmake --build --preset dev -j "$(nproc)" > /dev/null

echo "== rankdemo"
build/sortdemo/rankdemo/rankdemo
echo
echo "== ptrwalk"
build/exercises/ptrwalk/ptrwalk
echo "== passthru (echoing a line)"
echo "copied through unchanged" | build/exercises/passthru/passthru
echo "== hello"
build/exercises/hello/hello
