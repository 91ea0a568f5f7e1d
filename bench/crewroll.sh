#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crewroll listing a synthetic master file of 10^6 records (listing and sort
# trace to /dev/null), beside the sqlite3 shell selecting the same 26 columns
# of the same rows ordered by employee number; then 10^5 records, and the
# cost of 10x the records; then the record blocks alone, without file and
# output.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare.sh

cmake --preset ci > /dev/null
cmake --build --preset ci --target crewroll recordBlockBench -j 4 > /dev/null
crewroll=$PWD/build/personnel/crewroll/crewroll

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $2 records in folder $1: personnelMaster.dat in random employee-number
# order (active and inactive, every field filled, dates and times varied) and
# the same rows as an SQL table in master.db.
prepare() {
  mkdir -p "$1"
  perl -e '
    my ($count, $dir) = @ARGV;
    srand(5);
    open(my $master, ">:raw", "$dir/personnelMaster.dat") or die;
    open(my $csv, ">", "$dir/master.csv") or die;
    my @provinces = qw(NL PE NS NB QC ON MB SK AB BC YT NT NU);
    for my $n (0 .. $count - 1) {
      my @row = ($n % 10 ? "a" : "i", 100 + int(rand(10000000)), "Surname" . ($n % 9973), chr(65 + $n % 26),
                 "Given" . ($n % 997), ($n % 9999) . " Long Street Name", "Townsville", $provinces[$n % 13],
                 "K1A0B" . ($n % 10), sprintf("613555%04d", $n % 10000), sprintf("19%02d%02d%02d", 50 + $n % 40,
                 1 + $n % 12, 1 + $n % 28), $n % 2 ? "m" : "f", $n % 3 ? "s" : "m",
                 sprintf("20%02d%02d%02d", $n % 20, 1 + $n % 12, 1 + $n % 28), $n % 2 ? "1" : "2",
                 $n % 2 ? 12.5 + ($n % 2250) / 100 : 1000 + ($n % 900000) / 100, 1 + $n % 4, 1 + $n % 4, $n % 40,
                 $n % 15, ($n % 5000000) / 100, ($n % 1000000) / 100, ($n % 500000) / 100, ($n % 300000) / 100,
                 $n % 7 ? "" : sprintf("2024%02d%02d", 1 + $n % 12, 1 + $n % 28), 1500000000 + $n * 37);
      print $master pack("a1 l< a25 a1 a15 a25 a25 a3 a7 a11 a9 a1 a1 a9 a1 f< l< l< l< l< f< f< f< f< a9 q<", @row);
      print $csv join(",", @row), "\n";
    }' "$2" "$1"
  sqlite3 "$1/master.db" <<SQL
CREATE TABLE master(status TEXT, empNo INTEGER, lastName TEXT, initial TEXT, firstName TEXT, streetAddress TEXT,
  townName TEXT, province TEXT, postalCode TEXT, telephone TEXT, birthDate TEXT, sex TEXT, maritalStatus TEXT,
  employmentDate TEXT, wageCode TEXT, wage REAL, fedTaxCode INTEGER, provTaxCode INTEGER, accVac INTEGER,
  ytdVac INTEGER, ytdGross REAL, ytdFedTax REAL, ytdProvTax REAL, ytdPension REAL, terminationDate TEXT,
  lastUpdated INTEGER);
.mode csv
.import $1/master.csv master
SQL
  rm "$1/master.csv"
  (cd "$1" && "$crewroll" > listing.out)
}

# label, folder
measure() {
  bench_compare "$1" "cd '$2' && '$crewroll'" "sqlite3" \
    "sqlite3 '$2/master.db' 'SELECT * FROM master ORDER BY empNo'" "$2/personnelMaster.dat" "$2/listing.out"
}

echo "== generating master files of 10^6 and 10^5 records"
prepare "$work/big" 1000000
prepare "$work/small" 100000

measure "crewroll 10^6 records" "$work/big"
big=$BENCH_MEDIAN
measure "crewroll 10^5 records" "$work/small"
bench_linear "crewroll" "$BENCH_MEDIAN" "$big"

echo "== record blocks alone"
build/bench/crewroll/recordBlockBench --benchmark_min_time=1
