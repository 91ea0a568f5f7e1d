#!/usr/bin/env bash
# quilldump on an edited file of 10^6 records (made by crewedit): as CSV, as
# JSON Lines and checked, beside od writing the same bytes as hexadecimal
# text; 10^5 against 10^6 for linearity; the peak memory of each run.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target crewedit quilldump -j "$(nproc)" > /dev/null
crewedit="$PWD/build/personnel/crewedit/crewedit"
quilldump="$PWD/build/tools/quilldump/quilldump"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

# $2 transactions in $1, edited into editedPersonnelTrans.dat.
prepare() {
  mkdir -p "$1"
  awk -v n="$2" 'BEGIN {
    srand(7)
    for (i = 0; i < n; i++) {
      e = 100 + int(rand() * 901); r = rand()
      if (r < 0.3) print "a," e ",Last,A,First,1 Street,Town,ON,M5V2T6,4165550000,19800101,m,s,20100101,1,20.00,1,1"
      else if (r < 0.85) print "c," e ",,,,2 Street,,,,,,,,,,,,"
      else print "d," e
    }
  }' > "$1/personnelTransactions.txt"
  (cd "$1" && "$crewedit" > /dev/null)
}

median() {
  awk -v RS=',' '/"median"/ { sub(/.*: */, ""); printf "%.3f", $0; exit }' "$1"
}

# Median seconds of a command over $runs runs.
timed() {
  hyperfine --runs $runs --style none --export-json "$work/run.json" "$1" > /dev/null
  median "$work/run.json"
}

peakKiB() {
  /usr/bin/time -f %M bash -c "$1" 2>&1 > /dev/null | tail -1
}

echo "== generating 10^6 and 10^5 edited records"
prepare "$work/big" 1000000
prepare "$work/small" 100000
big="$work/big/editedPersonnelTrans.dat"

echo "== 10^6 records ($(stat -c %s "$big") bytes), median of $runs runs"
csv=$(timed "'$quilldump' '$big' > /dev/null")
json=$(timed "'$quilldump' --json '$big' > /dev/null")
check=$(timed "'$quilldump' --check '$big' > /dev/null")
od=$(timed "od -v -An -tx1 -w158 '$big' > /dev/null")
echo "quilldump --csv:   $csv s, peak $(peakKiB "'$quilldump' '$big'") KiB"
echo "quilldump --json:  $json s"
echo "quilldump --check: $check s, peak $(peakKiB "'$quilldump' --check '$big'") KiB"
echo "od -tx1:           $od s"
awk -v q="$csv" -v o="$od" 'BEGIN { printf "quilldump --csv / od = %.2f\n", q / o }'

echo "== linearity"
small=$(timed "'$quilldump' '$work/small/editedPersonnelTrans.dat' > /dev/null")
echo "10^5 quilldump --csv: $small s"
awk -v b="$csv" -v s="$small" 'BEGIN { printf "10^6 / 10^5 = %.1f (linear: 10)\n", b / s }'
