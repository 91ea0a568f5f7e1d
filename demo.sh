#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what is missing and runs the personnel batch on the bundled sample:
# crewedit, crewkeys, crewmerge and crewroll one after another in a scratch
# working directory, then a second run over the same master file; then the
# master file as CSV through quilldump; at the end hourscheck on time sheets
# made for the day of the run. Needs only a compiler, CMake and ncurses: the
# release preset builds no tests and no Windows plug-in.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --light
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target crewedit crewkeys crewmerge crewroll quilldump hourscheck > /dev/null

programs="$PWD/build-release/personnel"
samples="$PWD/personnel/sample"
quilldump="$PWD/build-release/tools/quilldump/quilldump"
hourscheck="$PWD/build-release/payroll/hourscheck/hourscheck"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

step() {
  echo
  echo "== $1: $2"
  local status=0
  "$programs/$1/$1" || status=$?
  echo
  [[ $status -eq 0 ]] || echo "(exit status $status)"
}

batch() {
  cp "$1" personnelTransactions.txt
  step crewedit "edit the transactions into editedPersonnelTrans.dat"
  step crewkeys "sort their keys into transSK.dat"
  step crewmerge "apply them to personnelMaster.dat"
  step crewroll "list the master file"
}

echo "#### First run: adds, changes, deletes and invalid lines on a new master file"
batch "$samples/personnelTransactions.txt"
echo
echo "#### Second run over the same master file: warnings 500 to 503"
batch "$samples/personnelTransactionsRerun.txt"
echo
echo "#### The master file as CSV (quilldump personnelMaster.dat)"
"$quilldump" personnelMaster.dat
echo
echo "#### Time sheets made for today (hourscheck)"
# A time sheet passes only for the pay period before the current one (the
# day of the year, counted from 0, divided by 7), 1 to 52, and a work order
# of this year or one of the ten before it.
year=$(date +%Y)
period=$(( (10#$(date +%j) - 1) / 7 - 1 ))
if [[ $period -lt 1 ]]; then
  echo "Today no time sheet can pass: from 1 to 14 January the current pay period is 0 or 1,"
  echo "and the period before it would be -1 or 0, outside 1 to 52. Every sheet below is invalid."
  period=1
fi
cat > timeSheets.txt <<SHEETS
101,${year}0001,$period,7.5
102,$((year - 1))0123,$period,40
103,$((year - 10))9999,$period,0.5
1001,${year}0002,$period,8
104,$((year - 11))0001,$period,8
105,${year}0003,$period,7.25
SHEETS
status=0
"$hourscheck" || status=$?
echo
[[ $status -eq 0 ]] || echo "(exit status $status)"
