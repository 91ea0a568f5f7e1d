#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's picture of stockpad, docs/stockpad.png: a filled form and
# the message that the item was added, in an 80 x 30 xterm with 256 colours
# under Xvfb. Needs a build of stockpad (release or ci preset).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
stockpad=""
for build in build-release build; do
  if [[ -x $build/inventory/stockpad/stockpad ]]; then stockpad=$root/$build/inventory/stockpad/stockpad; break; fi
done
[[ -n $stockpad ]] || { echo "build stockpad first (cmake --preset release && cmake --build --preset release)"; exit 1; }

work=$(mktemp -d)
mkdir "$work/data"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
export DISPLAY

xterm -geometry 80x30+0+0 -tn xterm-256color -fa 'DejaVu Sans Mono' -fs 11 -b 0 -title stockpad \
  -e sh -c "cd '$work/data' && exec '$stockpad'" &
pids+=($!)
window=$(xdotool search --sync --name '^stockpad$' | head -n 1)
# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" 40 40
sleep 1  # the form is drawn

type() { xdotool type --delay 30 "$1"; }
type 4711;                   xdotool key Tab
type 'Fountain pen blue ink';  xdotool key Tab
type 25;                     xdotool key Tab
type 12.50;                  xdotool key Tab
type 3
xdotool key F2
sleep 1  # the message is drawn

import -window "$window" docs/stockpad.png
xdotool key Return F1
echo docs/stockpad.png
