#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks manual pages: each formats without a single warning at 80 columns,
# its NAME line is one that whatis and apropos can index, and every page it
# refers to is one of the given pages or a page of the system it names.
set -u
systemPages=" cat(1) fgets(3) isspace(3) ld.so(8) pkg-config(1) strcmp(3) toupper(3) "
suitePages=" "
for page in "$@"; do
  name=$(basename "$page")
  suitePages+="${name%.*}(${name##*.}) "
done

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
  while read -r reference; do
    if [[ $suitePages != *" $reference "* && $systemPages != *" $reference "* ]]; then
      echo "$page: refers to $reference, which is no page of the suite"
      status=1
    fi
  done < <(sed -n 's/^\.BR \([^ ]*\) (\([1-9]\)).*/\1(\2)/p' "$page" | sed 's/\\-/-/g')
done
exit $status
