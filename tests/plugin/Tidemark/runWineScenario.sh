#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one scenario of the Tidemark test host under Wine, in a folder of its
# own that holds a fresh copy of the host and, where the editor looks for it,
# the DLL (app/plugins/Tidemark/Tidemark.dll). The work root lies on the
# prefix's drive D: (wineSession.sh).
#   runWineScenario.sh <wine prefix> <session folder> <build bin folder> <work root> <scenario>
# With "--list <names...>" in place of the scenario it checks instead that the
# host registers exactly those scenarios.
set -euo pipefail
prefix=$1 session=$2 bin=$3 root=$4 scenario=$5
shift 5
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY=":$(tr -d '[:space:]' < "$session/display")"
export DISPLAY
work=$root/${scenario#--}
rm -rf "$work"
mkdir -p "$work/app/plugins/Tidemark"
cp "$bin/tidemarkHost.exe" "$work/app/"
cp "$bin/Tidemark.dll" "$work/app/plugins/Tidemark/"
cd "$work"
if [[ "$scenario" != "--list" ]]; then
  exec wine app/tidemarkHost.exe "$scenario"
fi
listed=$(wine app/tidemarkHost.exe --list | tr -d '\r')
expected=$(printf '%s\n' "$@")
if [[ "$listed" != "$expected" ]]; then
  printf 'the host lists:\n%s\nthe sources register:\n%s\n' "$listed" "$expected"
  exit 1
fi
