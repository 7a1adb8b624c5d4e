#!/bin/sh
# QDB Load of 50 parts against adding the same 50 NC files from disk, side by side through
# talmiro-cli on one demo installation: both convert each NC program into a part program; the
# load also lists the database, makes the local copies and writes a setup sheet per part.
# Medians of paired runs. Usage: bench/qdb_load.sh [BUILD_DIR] [RUNS]   (default build/bench, 7)
# With QDB_SERVER=postgresql://... (an empty database) the parts come from that server instead.
set -eu
build="$(cd "${1:-build/bench}" && pwd)"
runs="${2:-7}"
cli="$build/src/shell/cli/talmiro-cli"
admin="$build/engines/QDBADMIN"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/talmiro-qdb-bench-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT INT TERM

. "$(dirname "$0")/support/timing.sh"

home="$tmp/demo"
"$cli" --home "$home" init --demo >/dev/null
# 50 NC programs made of the demo's (those without the louver, whose outline the sheet asks for).
mkdir "$tmp/BENCH"
i=0
while [ "$i" -lt 50 ]; do
  for nc in "$home"/drive_c/zelta/inp/demo/nc/*.NC; do
    case "$nc" in *VENTPNL* | *BACKPLT*) continue ;; esac
    [ "$i" -lt 50 ] || break
    cp "$nc" "$tmp/BENCH/Q$i.NC"
    i=$((i + 1))
  done
done
database="${QDB_SERVER:-$tmp/BENCH.QDB}"
"$admin" "$database" create
"$admin" "$database" import "$tmp/BENCH" material=SPCC thickness=1.2 machine=QZ2510 >/dev/null
printf '%s\n\n0\nmm\n0\nRelocate_Yes\n' "$database" >"$home/drive_c/zelta/fms/data/qdbManager.ini"

disk="$tmp/disk.txt"
load="$tmp/load.txt"
files=""
chosen=""
i=0
while [ "$i" -lt 50 ]; do
  files="$files $tmp/BENCH/Q$i.NC"
  chosen="$chosen choose 1104 Q$i"
  i=$((i + 1))
done
printf 'answer yes\ncommand "&New"\nfiles%s\ncommand 32819\n' "$files" >"$disk"
printf 'answer yes\ncommand "&New"\ndialog "QDB Load"%s press "Load"\ncommand 32810\n' "$chosen" >"$load"

run() { "$cli" --home "$home" --profile "$home/profile.ini" run "$1" >"$tmp/out"; }
# Both must have put the 50 parts into the list.
for script in "$disk" "$load"; do
  printf 'dump\n' >>"$script"
  run "$script"
  rows=$(grep -c '^ROW ' "$tmp/out" || true)
  [ "$rows" -eq 50 ] || { echo "qdb_load.sh: $script gave $rows rows, not 50" >&2; cat "$tmp/out" >&2; exit 1; }
done
: >"$tmp/d"
: >"$tmp/l"
n=0
while [ "$n" -lt "$runs" ]; do
  t0=$(now); run "$disk"; t1=$(now); run "$load"; t2=$(now)
  ms "$t0" "$t1" >>"$tmp/d"
  ms "$t1" "$t2" >>"$tmp/l"
  n=$((n + 1))
done
d=$(median <"$tmp/d")
l=$(median <"$tmp/l")
echo "50 NC files added from disk: $d ms (median of $runs, whole talmiro-cli run)"
echo "50 parts loaded from QDB:    $l ms"
echo "$l $d" | awk '{ printf "ratio QDB / disk: %.2f (goal <= 2)\n", $1 / $2 }'
