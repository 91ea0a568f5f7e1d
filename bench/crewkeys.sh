#!/usr/bin/env bash
# crewkeys on an edited file of 10^6 records (report, sort trace included, to
# /dev/null) beside GNU sort on the same keys as text lines; then 10^5
# against 10^6 for linearity.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target crewedit crewkeys -j "$(nproc)" > /dev/null
programs="$PWD/build/personnel"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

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

median() {
  awk -v RS=',' '/"median"/ { sub(/.*: */, ""); printf "%.3f", $0; exit }' "$1"
}

echo "== generating 10^6 and 10^5 edited records"
prepare "$work/big" 1000000
prepare "$work/small" 100000

echo "== 10^6 keys, median of $runs runs"
hyperfine --runs $runs --style none --export-json "$work/keys.json" \
  "cd '$work/big' && '$programs/crewkeys/crewkeys' > /dev/null" > /dev/null
hyperfine --runs $runs --style none --export-json "$work/sort.json" \
  "LC_ALL=C sort -s -k1,1 -k2,2n '$work/big/keys.txt' > /dev/null" > /dev/null
ours=$(median "$work/keys.json")
gnu=$(median "$work/sort.json")
echo "crewkeys:  $ours s"
echo "GNU sort:  $gnu s"
awk -v o="$ours" -v g="$gnu" 'BEGIN { printf "crewkeys / GNU sort = %.2f (limit 2)\n", o / g }'

echo "== linearity"
hyperfine --runs $runs --style none --export-json "$work/small.json" \
  "cd '$work/small' && '$programs/crewkeys/crewkeys' > /dev/null" > /dev/null
small=$(median "$work/small.json")
echo "10^5 crewkeys: $small s"
awk -v b="$ours" -v s="$small" 'BEGIN { printf "10^6 / 10^5 = %.1f (linear: 10, limit 12)\n", b / s }'
