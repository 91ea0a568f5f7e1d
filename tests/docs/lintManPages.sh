#!/usr/bin/env bash
# Checks manual pages: each formats without a single warning at 80 columns,
# and its NAME line is one that whatis and apropos can index.
set -u
status=0
for page in "$@"; do
  warnings=$(MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 > /dev/null)
  if [[ -n $warnings ]]; then
    echo "$page: $warnings"
    status=1
  fi
  if ! lexgrog "$page" > /dev/null; then
    echo "$page: the NAME section cannot be indexed"
    status=1
  fi
done
exit $status
