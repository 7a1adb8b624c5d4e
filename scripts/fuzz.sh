#!/bin/sh
# Builds the fuzz targets and runs every one of them for SECONDS (default 60), as many at once
# as the machine has cores, each from its seed corpus in fuzz/corpus/<target>/ (new inputs go to
# build/fuzz/corpus/<target>/, crash inputs to build/fuzz/findings/). Prints one line per
# target: executions, executions per second, coverage and findings.
# Usage: scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz > /dev/null
out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out" build/fuzz/findings
jobs=$(nproc)
run() {  # run TARGET: one fuzzing run, its log in $out/TARGET.log
  target=$1
  mkdir -p "build/fuzz/corpus/$target"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$target-" "build/fuzz/corpus/$target" "fuzz/corpus/$target" \
    > "$out/$target.log" 2>&1 || true
}
targets=$(cd build/fuzz/fuzz && ls -- *_fuzz)
running=0
for target in $targets; do
  run "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait
printf '%-28s %12s %10s %8s %s\n' target executions exec/s cov findings
status=0
for target in $targets; do
  log=$out/$target.log
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  findings=$(ls build/fuzz/findings/"$target"-* 2>/dev/null | wc -l | tr -d ' ')
  [ "$findings" -gt 0 ] && status=1
  printf '%-28s %12s %10s %8s %s\n' "$target" "${executions:-?}" "${rate:-?}" "${cov:-?}" "$findings"
done
exit $status
