#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what is missing and runs the personnel batch on the bundled sample:
# crewedit, crewkeys, crewmerge and crewroll one after another in a scratch
# working directory, then a second run over the same master file; at the end
# the master file as CSV through quilldump. Needs only a compiler, CMake and
# ncurses: the release preset builds no tests and no Windows plug-in.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --light
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target crewedit crewkeys crewmerge crewroll quilldump > /dev/null

programs="$PWD/build-release/personnel"
samples="$PWD/personnel/sample"
quilldump="$PWD/build-release/tools/quilldump/quilldump"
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
