#!/bin/sh
# The whole nesting run against its programs: `talmiro-cli nest` of the demo list against the
# same engine programs started one after another by this script on the same prepared
# installation; the difference is the front end's own time (start-up, reading the list,
# preparing the work copies, the dialogs' files, waiting for each program). Then a 200-row
# list: its wall time and the peak memory of talmiro-cli itself (bench/support/own_peak.c; the
# engine programs it starts are not counted).
# Medians of paired runs. Usage: bench/nest_run.sh [BUILD_DIR] [RUNS]   (default build/bench, 11)
set -eu
build="$(cd "${1:-build/bench}" && pwd)"
runs="${2:-11}"
cli="$build/src/shell/cli/talmiro-cli"
engines="$build/engines"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/talmiro-nest-bench-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT INT TERM

. "$(dirname "$0")/support/timing.sh"

home="$tmp/demo"
"$cli" --home "$home" init --demo >/dev/null
nest() { "$cli" --home "$1" --profile "$1/profile.ini" nest "$2" >/dev/null; }
demo='C:\ZELTA\INP\DEMO.MRP'
nest "$home" "$demo"  # leaves every file the programs read in place

# The same installation whose first program stops the run at once: its wall time is the front
# end's preparation (start-up, the list read, the work copies) and its close.
mkdir "$tmp/stop"
printf '#!/bin/sh\nexit 1\n' >"$tmp/stop/NSPREPRO"
chmod +x "$tmp/stop/NSPREPRO"
cp -a "$home" "$tmp/stopped"
BIN="Z:$(echo "$tmp/stop/" | tr / '\\\\')" awk '/^FMS_BIN = / { print "FMS_BIN = " ENVIRON["BIN"]; next } { print }' \
  "$home/suite.ini" >"$tmp/stopped/suite.ini"

programs() {
  (cd "$engines" && export TALMIRO_HOME="$home" &&
    ./NSPREPRO; ./NSTNEST; ./FNPOST; ./NSTSCHED EnableReverse) >/dev/null 2>&1 || true
}

: >"$tmp/nest"; : >"$tmp/programs"; : >"$tmp/prepare"
i=0
while [ "$i" -lt "$runs" ]; do
  t0=$(now); nest "$home" "$demo" || true; t1=$(now)
  programs; t2=$(now)
  nest "$tmp/stopped" "$demo" || true; t3=$(now)
  ms "$t0" "$t1" >>"$tmp/nest"; ms "$t1" "$t2" >>"$tmp/programs"; ms "$t2" "$t3" >>"$tmp/prepare"
  i=$((i + 1))
done
[ -n "${VERBOSE:-}" ] && paste "$tmp/nest" "$tmp/programs" "$tmp/prepare" >&2
nestMs=$(median <"$tmp/nest")
programsMs=$(median <"$tmp/programs")
prepareMs=$(median <"$tmp/prepare")
echo "demo nest                          ${nestMs} ms"
echo "the four programs by a shell       ${programsMs} ms   nest/programs ×$(ratio "$nestMs" "$programsMs")"
echo "front end's own time               $(echo "$nestMs $programsMs" | awk '{ printf "%.1f", $1 - $2 }') ms"
echo "nest stopped at its first program  ${prepareMs} ms   nest/(programs + that) ×$(ratio "$nestMs" "$(echo "$programsMs $prepareMs" | awk '{ print $1 + $2 }')")"

# 200 rows: the demo part programs under 200 names, one piece each.
parts="$home/drive_c/zelta/inp/many"
mkdir -p "$parts"
list="$home/drive_c/zelta/inp/MANY.MRP"
echo "5.10" >"$list"
set -- bracket cover baseplt flange rail strip gusset boxside clip hinge mount endcap spacer tab
n=1
while [ "$n" -le 200 ]; do
  for part in "$@"; do
    [ "$n" -le 200 ] || break
    name=$(printf 'P%03d' "$n")
    upper=$(echo "$part" | tr a-z A-Z)
    for ext in GCD GMT GSP; do
      [ -f "$home/drive_c/zelta/inp/demo/$upper.$ext" ] && cp "$home/drive_c/zelta/inp/demo/$upper.$ext" "$parts/$name.$ext"
    done
    printf 'c:\\zelta\\inp\\many\\%s,%s,1,0,YES,SPCC,1.200,QZ2510,5,0,N,\n' "$name" "$name" >>"$list"
    n=$((n + 1))
  done
done
: >"$tmp/many"; : >"$tmp/rss"
i=0
while [ "$i" -lt 3 ]; do
  t0=$(now)
  : >"$tmp/rss.one"
  TALMIRO_BENCH_OWN_RSS="$tmp/rss.one" LD_PRELOAD="$build/bench/own_peak.so" \
    "$cli" --home "$home" --profile "$home/profile.ini" nest 'C:\ZELTA\INP\MANY.MRP' >/dev/null || true
  t1=$(now)
  ms "$t0" "$t1" >>"$tmp/many"; cat "$tmp/rss.one" >>"$tmp/rss"
  i=$((i + 1))
done
echo "nest of 200 rows                   $(median <"$tmp/many") ms, peak memory $(median <"$tmp/rss" | awk '{ printf "%.1f", $1 / 1024 }') MB"
