#!/bin/sh
# A batch of 20 parts lists of the demo's size (ten for each of two machines) run by talmiro-cli
# in the Batch Nesting dialog, with every engine program behind a wrapper (bench/timed_program)
# that adds up the time it lived, its own start-up included. The front end's share is the wall
# time less the programs' time: its own work and one program start per program. Medians of RUNS
# runs.
# Usage: bench/batch_run.sh [BUILD_DIR] [RUNS]   (default build/bench, 5)
# PERF, when set, is put before each talmiro-cli call (a profiler or tracer and its options).
set -eu
build="$(cd "${1:-build/bench}" && pwd)"
runs="${2:-5}"
cli="$build/src/shell/cli/talmiro-cli"
engines="$build/engines"
wrapper="$build/bench/timed_program"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/talmiro-batch-bench-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT INT TERM

. "$(dirname "$0")/support/timing.sh"

# The wrappers: one for each program of the engines folder; the folder's data files as they are.
mkdir "$tmp/bin"
export TALMIRO_BENCH_ENGINES="$engines"
for program in "$engines"/*; do
  name=$(basename "$program")
  if [ -f "$program" ] && [ -x "$program" ]; then
    cp "$wrapper" "$tmp/bin/$name"
  elif [ -f "$program" ]; then
    cp "$program" "$tmp/bin/$name"
  fi
done

home="$tmp/demo"
"$cli" --home "$home" init --demo >/dev/null
BIN="Z:$(echo "$tmp/bin/" | tr / '\\\\')" awk '/^FMS_BIN = / { print "FMS_BIN = " ENVIRON["BIN"]; next } { print }' \
  "$home/suite.ini" >"$home/suite.ini.new"
mv "$home/suite.ini.new" "$home/suite.ini"
inp="$home/drive_c/zelta/inp"
files=""
i=1
while [ "$i" -le 20 ]; do
  name=$(printf 'JOB%02d' "$i")
  if [ $((i % 2)) -eq 0 ]; then sed 's/,QZ2510,/,QZ2510B,/' "$inp/DEMO.MRP" >"$inp/$name.MRP"; else cp "$inp/DEMO.MRP" "$inp/$name.MRP"; fi
  files="$files C:\\zelta\\inp\\$name.MRP"
  i=$((i + 1))
done
printf 'dialog "Machine Select" choose 1001 QZ2510B\ncommand "Machine &Select..."\n' >"$tmp/setup"
printf 'files%s\ndialog "Batch Nesting" press Files press Run wait 0\ncommand "&Batch..."\n' "$files" >"$tmp/batch"
run() { ${PERF:-} "$cli" --home "$home" --profile "$home/profile.ini" run "$1" >"$tmp/out" 2>&1; }
run "$tmp/setup"

: >"$tmp/wall"; : >"$tmp/programs"; : >"$tmp/share"
i=0
while [ "$i" -lt "$runs" ]; do
  export TALMIRO_BENCH_LOG="$tmp/log$i"
  : >"$TALMIRO_BENCH_LOG"
  t0=$(now); run "$tmp/batch"; t1=$(now)
  grep -q "RUN END reached mode 8" "$tmp/out" || { echo "the batch did not run to its end:" >&2; cat "$tmp/out" >&2; exit 1; }
  wall=$(( (t1 - t0) / 1000000 ))
  programs=$(awk '{ s += $1 } END { printf "%d", s / 1e6 }' "$TALMIRO_BENCH_LOG")
  echo "$wall" >>"$tmp/wall"; echo "$programs" >>"$tmp/programs"
  echo "$wall $programs" | awk '{ printf "%.2f\n", 100 * ($1 - $2) / $1 }' >>"$tmp/share"
  i=$((i + 1))
done
echo "batch of 20 lists, wall           $(median <"$tmp/wall") ms"
echo "engine programs (via wrappers)    $(median <"$tmp/programs") ms ($(wc -l <"$TALMIRO_BENCH_LOG") program runs)"
echo "outside the programs              $(median <"$tmp/share") %"
