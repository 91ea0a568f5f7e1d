#!/bin/sh
# SPDX-License-Identifier: MIT
# The dynamic symbols that libQuill defines are exactly its seven functions,
# under their plain C names.
set -eu
expected="T check_date
T fgets_wrapper
T funcSortKeys
T funcTestPC
T funcToUpperCase
T isNumeric
T libTrimWhiteSpace"
actual=$(nm -D --defined-only "$1" | awk '{ print $2, $3 }' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "libQuill exports:"
  echo "$actual"
  echo "expected:"
  echo "$expected"
  exit 1
fi
