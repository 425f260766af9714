#!/usr/bin/env bash
# The smoke pass over the benchmarks: every case of every benchmark built in
# BUILD (default "build"), once, at its smoke size (TSA_BENCH_SMOKE: a case
# that runs at capacity runs on a few steps) and for the least time Google
# Benchmark allows.  It judges no time; it fails when a binary does not end
# well, when a case reports an error (a refusal inside a case is reported as
# the case's error, and the binary goes on), or when a listed case did not
# run.  Each binary's JSON and output stay in BUILD/bench-smoke.
#
# Usage: bench/smoke.sh [BUILD]
set -euo pipefail

build=${1:-build}
list="$build/bench-binaries.txt"
if [ ! -s "$list" ]; then
  echo "bench/smoke.sh: no benchmarks in $build ($list missing: Google Benchmark not found?)" >&2
  exit 1
fi
out="$build/bench-smoke"
rm -rf "$out"
mkdir -p "$out"

failed=0
while IFS= read -r binary; do
  [ -n "$binary" ] || continue
  name=$(basename "$binary")
  json="$out/$name.json"
  log="$out/$name.log"
  listed=$("$binary" --benchmark_list_tests 2>/dev/null | grep -c . || true)
  start=$SECONDS
  if ! TSA_BENCH_SMOKE=1 "$binary" --benchmark_min_time=0 --benchmark_out="$json" \
      --benchmark_out_format=json >"$log" 2>&1; then
    echo "FAILED $name: the binary did not end well"
    tail -n 30 "$log"
    failed=1
    continue
  fi
  ran=$(grep -c '"run_type": "iteration"' "$json" || true)
  errors=$(grep -c '"error_occurred": true' "$json" || true)
  echo "$name: $ran of $listed cases ran, $errors with an error, $((SECONDS - start)) s"
  if [ "$errors" -gt 0 ]; then
    # Each failed case's name and message.
    grep -E '"(name|error_occurred|error_message)":' "$json" |
      grep -B1 -A1 '"error_occurred": true' | grep -E '"(name|error_message)":' | sed 's/^ */  /'
    failed=1
  fi
  if [ "$ran" -ne "$listed" ]; then
    echo "FAILED $name: $listed cases listed, $ran ran"
    failed=1
  fi
done <"$list"

if [ "$failed" -ne 0 ]; then
  echo "benchmark smoke pass: FAILED"
  exit 1
fi
echo "benchmark smoke pass: every case ran"
