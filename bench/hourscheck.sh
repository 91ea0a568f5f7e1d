#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# hourscheck on 10^6 and 10^5 generated time sheets (mostly valid, some
# invalid), its report to /dev/null, beside mawk splitting the same file at
# commas and printing every field; then the cost of 10x the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare.sh

cmake --preset ci > /dev/null
cmake --build --preset ci --target hourscheck -j 4 > /dev/null
hourscheck=$PWD/build/payroll/hourscheck/hourscheck

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pay period that passes today: one less than the current period.
year=$(date +%Y)
period=$((10#$(date +%j) - 1))
period=$((period / 7 - 1))
# In the first two weeks of January none does: the sheets carry period 1
# and every one of them is invalid, its report the longer.
if ((period < 1)); then
  echo "no pay period passes in the first two weeks of January: every time sheet is invalid"
  period=1
fi

# $2 time sheets in the folder $1.
generate() {
  mkdir -p "$1"
  mawk -v lines="$2" -v year="$year" -v period="$period" 'BEGIN {
    split("7.5 8 0.5 12.5 60 4", hours, " ")
    for (n = 0; n < lines; n++) {
      kind = n % 10
      if (kind < 8) printf "%d,%d%04d,%d,%s\n", 100 + n % 901, year - n % 11, 1 + n % 9999, period, hours[1 + n % 6]
      else if (kind == 8) printf "%d,%d0001,%d,7.25\n", 1001 + n % 50, year, period
      else printf "%d,%d0001,,7.5\n", 100 + n % 901, year - 12
    }
  }' > "$1/timeSheets.txt"
  (cd "$1" && "$hourscheck" > /dev/null)
}

peer="mawk -F, -v OFS=', ' '{ print NR, \$1, \$2, \$3, \$4 }' timeSheets.txt"

bench_edit_sizes "hourscheck" "'$hourscheck'" "mawk" "$peer" timeSheets.txt validTimeSheets.dat
