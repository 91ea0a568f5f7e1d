#!/bin/sh
# SPDX-License-Identifier: MIT
# productsOnly.sh <build tree of the release preset>
# The tree holds the products only: no test, no benchmark, nothing of the
# plug-in (whose Windows build needs the cross compilers and Wine).
set -eu
build=$1
status=0
tests=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || { echo "$build has $tests tests"; status=1; }
for folder in tests bench plugin fuzz; do
  [ ! -e "$build/$folder" ] || { echo "$build has $folder/"; status=1; }
done
exit $status
