#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's pictures of the options dialog and the about box as the
# real Tidemark.dll draws them in the test host, under Xvfb:
#   docs/tidemark-options.png, docs/tidemark-about.png
# Needs the ci build (cmake --preset ci && cmake --build --preset ci).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build
bin=$build/plugin/Tidemark/tidemark_win32/bin
session=$build/wine-session
prefix=$build/wine-prefix
tests=$root/tests/plugin/Tidemark
# The prefix's drive D: (wineSession.sh); the host and the pictures' notes live there.
work=$build/wine-work

[[ -f $bin/tidemarkHost.exe ]] || { echo "build the ci preset first"; exit 1; }
"$tests/wineSession.sh" start "$prefix" "$session" "$work"
trap '"$tests/wineSession.sh" stop "$prefix" "$session"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all
DISPLAY=":$(tr -d '[:space:]' < "$session/display")"
export DISPLAY

pictures=$work/shots-notes
rm -rf "$pictures"
mkdir -p "$pictures"
TIDEMARK_PICTURE_FOLDER=$(winepath -w "$pictures" 2> /dev/null)
export TIDEMARK_PICTURE_FOLDER

# picture <scenario> <window caption> <png>
picture() {
  local scenario=$1 caption=$2 png=$3
  "$tests/runWineScenario.sh" "$prefix" "$session" "$bin" "$work/shots" "$scenario" > /dev/null &
  local host=$!
  for _ in $(seq 300); do
    [[ -s "$pictures/$caption.ready" ]] && break
    sleep 0.1
  done
  [[ -s "$pictures/$caption.ready" ]] || { echo "no window \"$caption\""; kill "$host"; exit 1; }
  sleep 0.5  # let it finish drawing
  import -window root -crop "$(tr -d '[:space:]' < "$pictures/$caption.ready")" +repage "$png"
  touch "$pictures/$caption.done"
  wait "$host"
  echo "$png"
}

picture optionsDialogShowsTheDefaults "Tidemark options" \
  docs/tidemark-options.png
picture aboutBoxShowsNameMakerVersionAndBuildDate Tidemark docs/tidemark-about.png
rm -rf "$pictures" "$work/shots"
