#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quilldump on an edited file of 10^6 records (crewedit's records of the
# sample, repeated): as CSV, as JSON Lines, as SQL and checked, beside od writing the
# same bytes as hexadecimal text; as CSV and JSON beside the sqlite3 shell
# writing the same rows from a table that quilldump --sql loaded; 10^5
# against 10^6 for linearity; the peak memory of each run.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target crewedit quilldump -j "$(nproc)" > /dev/null
crewedit="$PWD/build/personnel/crewedit/crewedit"
quilldump="$PWD/build/tools/quilldump/quilldump"
sample="$PWD/personnel/sample/personnelTransactions.txt"
source bench/compare.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

# $1/editedPersonnelTrans.dat of $2 records: the sample's edited records,
# repeated.
prepare() {
  mkdir -p "$1"
  (cd "$1" && cp "$sample" personnelTransactions.txt && "$crewedit" > /dev/null)
  local records=$(($2 * 158))
  while (($(stat -c %s "$1/editedPersonnelTrans.dat") < records)); do
    cat "$1/editedPersonnelTrans.dat" "$1/editedPersonnelTrans.dat" > "$1/twice"
    mv "$1/twice" "$1/editedPersonnelTrans.dat"
  done
  truncate -s "$records" "$1/editedPersonnelTrans.dat"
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
sql=$(timed "'$quilldump' --sql '$big' > /dev/null")
check=$(timed "'$quilldump' --check '$big' > /dev/null")
od=$(timed "od -v -An -tx1 -w158 '$big' > /dev/null")
echo "quilldump --csv:   $csv s, peak $(peakKiB "'$quilldump' '$big'") KiB"
echo "quilldump --json:  $json s"
echo "quilldump --sql:   $sql s"
echo "quilldump --check: $check s, peak $(peakKiB "'$quilldump' --check '$big'") KiB"
echo "od -tx1:           $od s"
awk -v q="$csv" -v o="$od" 'BEGIN { printf "quilldump --csv / od = %.2f\n", q / o }'

echo "== beside sqlite3, the same rows loaded by quilldump --sql, median of $runs runs"
"$quilldump" --sql "$big" | sqlite3 "$work/big.db"
cd "$work/big"
"$quilldump" --csv editedPersonnelTrans.dat > rows.csv
"$quilldump" --json editedPersonnelTrans.dat > rows.json
bench_compare "quilldump --csv" "'$quilldump' --csv editedPersonnelTrans.dat" "sqlite3 -csv" \
  "sqlite3 -csv -header '$work/big.db' 'SELECT * FROM editedPersonnelTrans'" editedPersonnelTrans.dat rows.csv
bench_compare "quilldump --json" "'$quilldump' --json editedPersonnelTrans.dat" "sqlite3 -json" \
  "sqlite3 -json '$work/big.db' 'SELECT * FROM editedPersonnelTrans'" editedPersonnelTrans.dat rows.json
rm -f rows.csv rows.json
cd - > /dev/null

echo "== linearity"
small=$(timed "'$quilldump' '$work/small/editedPersonnelTrans.dat' > /dev/null")
echo "10^5 quilldump --csv: $small s"
awk -v b="$csv" -v s="$small" 'BEGIN { printf "10^6 / 10^5 = %.1f (linear: 10)\n", b / s }'
