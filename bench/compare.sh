# SPDX-License-Identifier: MIT
# Sourced by the bench scripts: times a program beside its peer and beside
# the I/O floor, in paired runs (ours, the peer, the floor, one after another
# in each round), and prints the medians and the ratios in one line.
#
#   bench_compare LABEL OURS PEER_NAME PEER FLOOR_INPUT FLOOR_OUTPUT
#
# OURS and PEER are shell commands run in the current folder. The floor is
# `cat FLOOR_INPUT > /dev/null` plus `cat FLOOR_OUTPUT > a file`: reading the
# bytes the program reads and writing the bytes it writes (FLOOR_OUTPUT may
# be /dev/null when it writes no file). ROUNDS (default 5) sets the rounds.
# The median of OURS is left in BENCH_MEDIAN (seconds) for a linearity check.

bench_seconds() {
  local start end
  start=$(date +%s%N)
  bash -c "$1" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

bench_median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1e6 }'
}

bench_compare() {
  local label=$1 ours=$2 peerName=$3 peer=$4 floorInput=$5 floorOutput=$6
  local rounds=${ROUNDS:-5} oursTimes=() peerTimes=() floorTimes=() i
  local floor="cat $floorInput > /dev/null; cat $floorOutput > bench.floor; rm -f bench.floor"
  bash -c "$ours" > /dev/null || true  # warm the caches
  for ((i = 0; i < rounds; i++)); do
    oursTimes+=("$(bench_seconds "$ours")")
    peerTimes+=("$(bench_seconds "$peer")")
    floorTimes+=("$(bench_seconds "$floor")")
  done
  local o p f
  o=$(bench_median "${oursTimes[@]}")
  p=$(bench_median "${peerTimes[@]}")
  f=$(bench_median "${floorTimes[@]}")
  BENCH_MEDIAN=$o
  awk -v l="$label" -v o="$o" -v n="$peerName" -v p="$p" -v f="$f" 'BEGIN {
    printf "%-28s ours %7.3f s   %s %7.3f s   ratio %5.2f   I/O floor %6.3f s   ratio to floor %5.1f\n",
      l, o, n, p, (p > 0 ? o / p : 0), f, (f > 0 ? o / f : 0) }'
}

# bench_linear LABEL SMALL_MEDIAN LARGE_MEDIAN: the cost of 10x the records.
bench_linear() {
  awk -v l="$1" -v s="$2" -v b="$3" 'BEGIN { printf "%-28s 10x the records costs %.1fx\n", l, (s > 0 ? b / s : 0) }'
}

# bench_edit_sizes LABEL OURS PEER_NAME PEER INPUT OUTPUT: for an edit program,
# at 10^6 and 10^5 lines in folders below $work made by the caller's
# `generate FOLDER LINES`, the comparison and then the linearity line.
bench_edit_sizes() {
  local label=$1 ours=$2 peerName=$3 peer=$4 input=$5 output=$6 size big=0 small=0
  for size in 1000000 100000; do
    generate "$work/$size" "$size"
    cd "$work/$size"
    echo "input: $(wc -c < "$input") bytes, $output $(wc -c < "$output") bytes"
    bench_compare "$label $size lines" "$ours" "$peerName" "$peer" "$input" "$output"
    if [[ $size == 1000000 ]]; then big=$BENCH_MEDIAN; else small=$BENCH_MEDIAN; fi
    cd - > /dev/null
  done
  bench_linear "$label" "$small" "$big"
}
