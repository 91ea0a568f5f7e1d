#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prepares (start) or ends (stop) the Wine session that the Tidemark host
# tests share: a Wine prefix inside the build tree, created once, and one
# virtual X display for all tests of a run.
#   wineSession.sh start|stop <wine prefix> <session folder> [<work root>]
# The prefix's drives are C: (its own) and D: (the work root, where every
# scenario runs with its copy of the host and the DLL); nothing else of the
# machine, so the folder browser's namespace stays small.
set -euo pipefail
action=$1 prefix=$2 session=$3 workRoot=${4:-}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$session"

case "$action" in
start)
  # A fresh prefix takes a while; the lock keeps concurrent runs from racing.
  exec 9> "$session/prefix.lock"
  flock 9
  if [[ ! -f "$prefix/system.reg" ]]; then
    wineboot -i > "$session/wineboot.log" 2>&1
    wineserver -w
  fi
  rm -f "$prefix/dosdevices/z:"
  if [[ -n "$workRoot" ]]; then
    mkdir -p "$workRoot"
    ln -sfn "$(realpath "$workRoot")" "$prefix/dosdevices/d:"
  fi
  # The user's shell folders stay inside the prefix, not in the machine's home.
  for link in "$prefix"/drive_c/users/*/*; do
    if [[ -L "$link" ]]; then
      rm "$link"
      mkdir "$link"
    fi
  done
  if [[ -f "$session/xvfb.pid" ]] && kill -0 "$(cat "$session/xvfb.pid")" 2> /dev/null; then
    exit 0
  fi
  rm -f "$session/display"
  # -displayfd picks a free display number without racing other servers.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$session/display" \
    > "$session/xvfb.log" 2>&1 < /dev/null 9>&- &
  echo $! > "$session/xvfb.pid"
  for _ in $(seq 100); do
    [[ -s "$session/display" ]] && exit 0
    sleep 0.1
  done
  echo "Xvfb did not start: $(cat "$session/xvfb.log")"
  exit 1
  ;;
stop)
  wineserver -k 2> /dev/null || true
  if [[ -f "$session/xvfb.pid" ]]; then
    kill "$(cat "$session/xvfb.pid")" 2> /dev/null || true
    rm -f "$session/xvfb.pid" "$session/display"
  fi
  ;;
esac
