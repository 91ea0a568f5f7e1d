#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crewedit on 10^6 and 10^5 generated transaction lines (valid adds, changes
# and deletes, and invalid lines), its report to /dev/null, beside mawk
# splitting the same file at commas and printing every field; then the cost
# of 10x the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare.sh

cmake --preset ci > /dev/null
cmake --build --preset ci --target crewedit -j 4 > /dev/null
crewedit=$PWD/build/personnel/crewedit/crewedit

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $2 transaction lines in the folder $1.
generate() {
  mkdir -p "$1"
  mawk -v lines="$2" 'BEGIN {
    split("ON QC BC AB MB SK NS NB NL PE", provinces, " ")
    for (n = 0; n < lines; n++) {
      emp = 100 + n % 901
      kind = n % 20
      if (kind < 8) {
        printf "a,%d,Surname%d,K,Given%d,%d Long Street Name,Townsville,%s,K1A0B%d,61355%05d,19%02d0%d1%d,%s,%s,20%02d0%d0%d,1,%d.%02d,%d,%d\n",
          emp, n % 97, n % 89, n % 997, provinces[1 + n % 10], n % 10, n % 100000, 50 + n % 40, 1 + n % 9, n % 10,
          (n % 2 ? "m" : "F"), (n % 3 ? "s" : "m"), n % 20, 1 + n % 9, 1 + n % 9, 13 + n % 22, n % 100, 1 + n % 4, 1 + n % 4
      } else if (kind < 12) {
        printf "c,%d,,,,%d New Road,,,,,,,%s,,2,%d.00,,%d\n", emp, n % 500, (n % 2 ? "m" : "s"), 1000 + n % 9000, 1 + n % 4
      } else if (kind < 15) {
        printf "d,%d\n", emp
      } else if (kind == 15) {
        printf "a,%d,Surname,KK,Given,1 Street,Town,XX,K1A0B1,613555,19800101,x,m,20990101,3,9.99,5,12\n", emp
      } else if (kind == 16) {
        printf "d,%d\n", 1001 + n % 50
      } else if (kind == 17) {
        printf "x,%d,not a transaction\n", emp
      } else if (kind == 18) {
        printf "c,%d,Shortline\n", emp
      } else {
        printf "a,%d,Wage,W,Walter,5 Bay St,Toronto,ON,M5J2N8,4165550108,19700101,m,m,20000101,1,35.01,1,1\n", emp
      }
    }
  }' > "$1/personnelTransactions.txt"
  (cd "$1" && "$crewedit" > /dev/null)
}

peer="mawk -F, -v OFS=', ' '{ print NR, \$1, \$2, \$3, \$4, \$5, \$6, \$7, \$8, \$9, \$10, \$11, \$12, \$13, \$14, \$15, \$16, \$17, \$18 }' personnelTransactions.txt"

bench_edit_sizes "crewedit" "'$crewedit'" "mawk" "$peer" personnelTransactions.txt editedPersonnelTrans.dat
