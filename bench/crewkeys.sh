#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crewkeys on edited files of 10^6 and 10^5 records (report, sort trace
# included, to /dev/null) beside GNU sort on the same keys as text lines and
# beside the I/O floor (the edited file read, the key file written); then the
# cost of 10x the records.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target crewedit crewkeys -j 4 > /dev/null
programs="$PWD/build/personnel"
source bench/compare.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $2 transactions in $1: the edited file (made by crewedit) and its keys as
# text lines "code empNo recNo" for GNU sort.
prepare() {
  mkdir -p "$1"
  awk -v n="$2" -v dir="$1" 'BEGIN {
    srand(7)
    for (i = 0; i < n; i++) {
      e = 100 + int(rand() * 901); r = rand()
      if (r < 0.3) print "a," e ",Last,A,First,1 Street,Town,ON,M5V2T6,4165550000,19800101,m,s,20100101,1,20.00,1,1"
      else if (r < 0.85) print "c," e ",,,,2 Street,,,,,,,,,,,,"
      else print "d," e
      print substr("acd", r < 0.3 ? 1 : r < 0.85 ? 2 : 3, 1), e, i > (dir "/keys.txt")
    }
  }' > "$1/personnelTransactions.txt"
  (cd "$1" && "$programs/crewedit/crewedit" > /dev/null)
}

echo "== generating 10^6 and 10^5 edited records"
prepare "$work/big" 1000000
prepare "$work/small" 100000

# bench SIZE RECORDS: the paired runs in $work/SIZE.
bench() {
  cd "$work/$1"
  bench_compare "crewkeys, $2 keys" "'$programs/crewkeys/crewkeys'" \
    "GNU sort" "LC_ALL=C sort -s -k1,1 -k2,2n keys.txt" editedPersonnelTrans.dat transSK.dat
}
bench big 1000000
big=$BENCH_MEDIAN
bench small 100000
bench_linear "crewkeys" "$BENCH_MEDIAN" "$big"
