#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crewmerge applying 10^6 mixed transactions (adds, changes, deletes; most
# adds and many deletes draw warnings) to a master file of 901 employees,
# beside the sqlite3 shell applying the same transactions in one transaction
# to a table keyed by employee number, and beside the I/O floor. Then 10^5
# against 10^6 for linearity, and the peak memory of a run at 10^6 (and at
# 10^7 with MERGE_1E7=1: ten copies of the 10^6 edited file, 1.6 GB).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset dev > /dev/null
cmake --build build --target crewedit crewkeys crewmerge -j "$(nproc)" > /dev/null
programs="$PWD/build/personnel"

source bench/compare.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes $2 transactions as text (personnelTransactions.txt in $1) and as SQL
# in the order crewmerge applies them: adds, then changes, then deletes.
generate() {
  awk -v n="$2" -v dir="$1" 'BEGIN {
    srand(42)
    text = dir "/personnelTransactions.txt"
    print "BEGIN;" > (dir "/a.sql")
    for (i = 0; i < n; i++) {
      e = 100 + int(rand() * 901); r = rand()
      if (r < 0.3) {
        print "a," e ",Last" e ",A,First,1 Street,Town,ON,M5V2T6,4165550000,19800101,m,s,20100101,1,20.00,1,1" > text
        printf "INSERT OR IGNORE INTO master VALUES(%d,'\''a'\'','\''Last%d'\'','\''A'\'','\''First'\'','\''1 Street'\'','\''Town'\'','\''ON'\'','\''M5V2T6'\'','\''4165550000'\'','\''19800101'\'','\''m'\'','\''s'\'','\''20100101'\'','\''1'\'',20.0,1,1,0,0,0,0,0,0,'\'''\'',unixepoch());\n", e, e > (dir "/a.sql")
      } else if (r < 0.85) {
        print "c," e ",,,," i " Main Street,,,,,,,,,,,," > text
        printf "UPDATE master SET streetAddress='\''%d Main Street'\'', lastUpdated=unixepoch() WHERE empNo=%d AND status='\''a'\'';\n", i, e > (dir "/c.sql")
      } else {
        print "d," e > text
        printf "UPDATE master SET status='\''i'\'', lastUpdated=unixepoch() WHERE empNo=%d AND status='\''a'\'';\n", e > (dir "/d.sql")
      }
    }
    print "COMMIT;" > (dir "/d.sql")
  }'
  cat "$1/a.sql" "$1/c.sql" "$1/d.sql" > "$1/transactions.sql"
  rm "$1/a.sql" "$1/c.sql" "$1/d.sql"
}

# The master file of employees 100 to 1000, made by the batch itself, and the
# same employees as an SQL table.
mkdir "$work/master"
awk 'BEGIN { for (e = 100; e <= 1000; e++)
  print "a," e ",Last" e ",A,First,1 Street,Town,ON,M5V2T6,4165550000,19800101,m,s,20100101,1,20.00,1,1" }' \
  > "$work/master/personnelTransactions.txt"
(cd "$work/master" && "$programs/crewedit/crewedit" > /dev/null && "$programs/crewkeys/crewkeys" > /dev/null &&
  "$programs/crewmerge/crewmerge" > /dev/null)
{
  echo "CREATE TABLE master(empNo INTEGER PRIMARY KEY, status TEXT, lastName TEXT, initial TEXT, firstName TEXT,"
  echo "  streetAddress TEXT, townName TEXT, province TEXT, postalCode TEXT, telephone TEXT, birthDate TEXT, sex TEXT,"
  echo "  maritalStatus TEXT, employmentDate TEXT, wageCode TEXT, wage REAL, fedTaxCode INTEGER, provTaxCode INTEGER,"
  echo "  accVac INTEGER, ytdVac INTEGER, ytdGross REAL, ytdFedTax REAL, ytdProvTax REAL, ytdPension REAL,"
  echo "  terminationDate TEXT, lastUpdated INTEGER);"
  echo "BEGIN;"
  awk 'BEGIN { for (e = 100; e <= 1000; e++) printf "INSERT INTO master VALUES(%d,'\''a'\'','\''Last%d'\'','\''A'\'','\''First'\'','\''1 Street'\'','\''Town'\'','\''ON'\'','\''M5V2T6'\'','\''4165550000'\'','\''19800101'\'','\''m'\'','\''s'\'','\''20100101'\'','\''1'\'',20.0,1,1,0,0,0,0,0,0,'\'''\'',0);\n", e, e }'
  echo "COMMIT;"
} > "$work/master.sql"

# Prepares $1 with $2 transactions: edited file, key file, master file, and
# the table of the same master as an sqlite3 database.
prepare() {
  mkdir -p "$1"
  generate "$1" "$2"
  (cd "$1" && "$programs/crewedit/crewedit" > /dev/null && "$programs/crewkeys/crewkeys" > /dev/null)
  cp "$work/master/personnelMaster.dat" "$1/master.orig"
  sqlite3 "$1/master.db.orig" < "$work/master.sql"
}

# Times crewmerge on $1 beside sqlite3 on the same transactions, each from a
# fresh copy of its master; the floor reads the three input files and writes
# the master's bytes.
measure() {
  local label=$1 dir=$2
  cd "$dir"
  bench_compare "$label" \
    "cp master.orig personnelMaster.dat && '$programs/crewmerge/crewmerge' > /dev/null" \
    sqlite3 "cp master.db.orig master.db && sqlite3 master.db < transactions.sql" \
    "editedPersonnelTrans.dat transSK.dat master.orig" master.orig
  cd - > /dev/null
}

# The peak memory of one run in $2: its resident set, and of that the memory
# it allocates (the rest are the pages of the files it maps), sampled until
# it ends.
peak_memory() {
  local label=$1 dir=$2 pid key value rest anon=0 resident=0
  cd "$dir"
  cp master.orig personnelMaster.dat
  "$programs/crewmerge/crewmerge" > /dev/null &
  pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    while read -r key value rest; do
      case $key in
        RssAnon:) ((value > anon)) && anon=$value ;;
        VmHWM:) ((value > resident)) && resident=$value ;;
      esac
    done < "/proc/$pid/status" 2> /dev/null || true
    sleep 0.002
  done
  wait "$pid"
  cd - > /dev/null
  awk -v l="$label" -v r="$resident" -v a="$anon" \
    'BEGIN { printf "%-28s peak resident %7.1f MB, of it allocated %5.1f MB\n", l, r / 1024, a / 1024 }'
}

echo "== generating 10^6 and 10^5 transactions"
prepare "$work/big" 1000000
prepare "$work/small" 100000
echo "   10^6: $(grep -c '^a' "$work/big/personnelTransactions.txt") adds, $(grep -c '^c' "$work/big/personnelTransactions.txt") changes, $(grep -c '^d' "$work/big/personnelTransactions.txt") deletes"
(cd "$work/big" && cp master.orig personnelMaster.dat && "$programs/crewmerge/crewmerge" | tail -2 | head -1)

echo "== crewmerge on 901 employees, medians of ${ROUNDS:-5} paired runs"
measure "crewmerge 10^6 transactions" "$work/big"
big=$BENCH_MEDIAN
measure "crewmerge 10^5 transactions" "$work/small"
small=$BENCH_MEDIAN
bench_linear "crewmerge 10^5 -> 10^6" "$small" "$big"

echo "== crewmerge's peak memory: the master and one report block, whatever the number of transactions"
peak_memory "crewmerge 10^6 transactions" "$work/big"
if [[ ${MERGE_1E7:-0} == 1 ]]; then
  rm -rf "$work/small"
  mkdir "$work/huge"
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$work/big/editedPersonnelTrans.dat"; done > "$work/huge/editedPersonnelTrans.dat"
  cp "$work/big/master.orig" "$work/huge/master.orig"
  (cd "$work/huge" && "$programs/crewkeys/crewkeys" > /dev/null)
  peak_memory "crewmerge 10^7 transactions" "$work/huge"
fi
