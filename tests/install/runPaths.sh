#!/bin/sh
# SPDX-License-Identifier: MIT
# Every program given finds its libraries only through run paths relative to
# its own location: each entry starts with $ORIGIN/, none is empty (the
# loader reads an empty entry as the working directory), and there is no
# old-style RPATH.
set -eu
status=0
for program in "$@"; do
  dynamic=$(readelf -d "$program")
  if echo "$dynamic" | grep -q '(RPATH)'; then
    echo "$program: has an RPATH entry"
    status=1
  fi
  runPath=$(echo "$dynamic" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
  [ -n "$runPath" ] || continue
  rest="$runPath:"
  while [ -n "$rest" ]; do
    entry=${rest%%:*}
    rest=${rest#*:}
    case "$entry" in
      '$ORIGIN/'*) ;;
      *) echo "$program: run path [$runPath] has the entry [$entry]"; status=1 ;;
    esac
  done
done
exit $status
