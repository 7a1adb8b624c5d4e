#!/bin/sh
# Makes the fuzz targets' seed corpora anew (fuzz/corpus/<target>/) from a demo installation
# after one nesting run and from the test fixtures. Each seed is small; inputs a fuzzing run
# found to crash are added to the corpus by hand and kept (this script leaves such files alone).
# Usage: scripts/fuzz-seeds.sh [TALMIRO-CLI]   (default: the test build's talmiro-cli)
set -eu
cd "$(dirname "$0")/.."
cli=${1:-build/debug-asan/src/shell/cli/talmiro-cli}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
"$cli" --home "$home" init --demo > /dev/null
"$cli" --home "$home" --profile "$home/profile.ini" nest 'C:\ZELTA\INP\DEMO.MRP' > /dev/null
data=$home/drive_c/zelta/fms/data
temp=$home/drive_c/zelta/fms/temp
inp=$home/drive_c/zelta/inp
demo=$inp/demo
fixtures=tests/fixtures
corpus=fuzz/corpus

seed() {  # seed TARGET NAME FILE...: the files' bytes, one after the other, as one seed
  target=$1 name=$2
  shift 2
  mkdir -p "$corpus/$target"
  cat "$@" > "$corpus/$target/$name"
}
u16() {  # the two little-endian bytes of a length
  printf "$(printf '\\%03o\\%03o' $(($1 % 256)) $(($1 / 256)))"
}
size() { wc -c < "$1" | tr -d ' '; }
parts() {  # parts TARGET NAME FILE...: a several-file input (the length of each but the last first)
  target=$1 name=$2
  shift 2
  mkdir -p "$corpus/$target"
  out="$corpus/$target/$name"
  : > "$out"
  n=$#
  i=0
  for f in "$@"; do
    i=$((i + 1))
    [ "$i" -lt "$n" ] && u16 "$(size "$f")" >> "$out"
  done
  cat "$@" >> "$out"
}

# The first records of the placements file, as a small NSTLOC.DAT.
locations=$home/NSTLOC.SMALL
{ u16 10; printf '\000\000'; tail -c +5 "$data/NSTLOC.DAT" | head -c 640; } > "$locations"

seed bin_sizes_fuzz default.chc "$home/drive_c/zelta/fms/bin/NSTBLANK.CHC"
for f in "$fixtures"/config/*.chc; do seed bin_sizes_fuzz "$(basename "$f")" "$f"; done
seed config_files_fuzz nstconf.dat "$data/NSTCONF.DAT"
seed config_files_fuzz fnconf.dat "$data/FNCONF.DAT"
seed engine_parts_file_fuzz nstparts.dat "$data/NSTPARTS.DAT"
seed engine_parts_file_fuzz nststand.dat "$data/NSTSTAND.DAT"
seed file_name_list_fuzz regular.txt "$data/FileNameList.txt"
seed file_name_list_fuzz filler.txt "$data/FileNameListFiller.txt"
seed ini_file_fuzz suite.ini "$home/suite.ini"
seed ini_file_fuzz profile.ini "$home/profile.ini"
seed machine_files_fuzz nst.pr "$data/NST.PR"
seed machine_files_fuzz bracket.gmt "$demo/BRACKET.GMT"
seed material_file_fuzz nstmater.dat "$data/NSTMATER.DAT"
for f in "$fixtures"/mrp/*.mrp; do seed mrp_file_fuzz "$(basename "$f")" "$f"; done
seed mrp_file_fuzz demo.mrp "$inp/DEMO.MRP"
seed mrp_file_fuzz demofill.mrp "$inp/DEMOFILL.MRP"
for p in BRACKET PANEL VENTPNL; do
  seed nc_program_fuzz "$p.gcd" "$demo/$p.GCD"
  seed tool_data_file_fuzz "$p.gmt" "$demo/$p.GMT"
  seed part_program_filter_fuzz "$p.gcd" "$demo/$p.GCD"
  seed nc_import_fuzz "$p.nc" "$demo/nc/$p.NC"
done
printf 'N1 T1234567 X10\n(T1234567)\nM268\nT2\nM269\nN2 T12345 T12345678\r\n' > "$home/FILTER.GCD"
seed part_program_filter_fuzz blocks.gcd "$home/FILTER.GCD"
for f in "$fixtures"/nc/*.NC; do seed nc_import_fuzz "$(basename "$f")" "$f"; done
{ printf '\377'; head -c 1020 "$data/NSTTMP.DAT"; cat "$data/NSTQNTY.DAT"; } > "$home/NESTED"
seed nested_parts_file_fuzz run.dat "$home/NESTED"
seed pattern_file_fuzz nstptrn.dat "$data/NSTPTRN.DAT"
seed quantity_file_fuzz nstqnty.dat "$data/NSTQNTY.DAT"
seed real_output_fuzz realoutput.dat "$temp/RealOutput.dat"
seed sheet_file_fuzz nstsheet.dat "$data/NSTSHEET.DAT"
for f in "$demo"/*.GSP "$data/NST.PSP"; do seed special_tool_files_fuzz "$(basename "$f")" "$f"; done
seed special_tool_files_fuzz sptoolnamelist.txt "$temp/SpToolNameList.txt"
parts machine_class_fuzz current.dat "$data/NSTCONF.DAT" "$data/NST.PR"
seed conf_dlg_lib_fuzz nstconf.dat "$data/NSTCONF.DAT"
seed layout_exchange_fuzz layout.dat "$data/NSTPTRN.DAT" "$locations"
{ u16 1; printf '\000\000'; printf 'BLANK1'; head -c 32 /dev/zero; printf 'SPCC\000\000\000\000'; u16 1200; printf '\000\000'; head -c 14 /dev/zero; } > "$home/NSTBLANK.DAT"
seed blank_parts_fuzz nstblank.dat "$home/NSTBLANK.DAT"
seed profile_fuzz profile.ini "$home/profile.ini"
seed installation_open_fuzz suite.ini "$home/suite.ini"
printf '# load, edit, save\nfiles C:\\ZELTA\\INP\\DEMO.MRP\ncommand "&Load from MRP File..."\nedit 1 3 25\ndialog "Choose Pattern" press "Select All"\nfiles "/tmp/a b.mrp"\ndump\n' > "$home/script.txt"
seed cli_script_fuzz script.txt "$home/script.txt"
printf 'MSG OK Internal Error !\nDoes not search : or \\\n\033[2J\007\177\n' > "$home/text.txt"
seed cli_script_fuzz text.txt "$home/text.txt"
parts run_parts_fuzz run.dat "$data/NSTPARTS.DAT" "$data/NSTSTAND.DAT" "$data/FileNameList.txt"
parts run_results_fuzz run.dat "$data/NSTPTRN.DAT" "$data/NSTTMP.DAT" "$data/NSTQNTY.DAT" "$locations"
printf 'LIN 1.00,SCHED1,2\n1,c:\\zelta\\fms\\out\\,NEST0001,1,SPCC,1.200,1000.000,2000.000,61.5\n2,c:\\zelta\\fms\\out\\,NEST0002,3,SPCC,1.200,1000.000,2000.000,48.0\n' > "$home/SCHED1.LIN"
seed schedule_files_fuzz sched1.lin "$home/SCHED1.LIN"
seed batch_messages_fuzz baterror.msg engines/BATERROR.MSG
for f in "$fixtures"/batch/*.BER; do seed ber_file_fuzz "$(basename "$f")" "$f"; done
for f in "$fixtures"/batch/v*.RES "$fixtures"/batch/short.RES; do seed res_file_fuzz "$(basename "$f")" "$f"; done
seed sch_file_fuzz sched1.lin "$home/SCHED1.LIN"
seed outline_text_fuzz louvr.txt "$fixtures/setup/LOUVR.TXT"
seed spo_outline_fuzz louvr.txt "$fixtures/setup/LOUVR.TXT"
seed utl_file_fuzz part7.utl "$fixtures/setup/PART7.UTL"
# The unloading readers: count-framed records and layout text lines of the demo's own kind.
seed filler_aside_fuzz nststand.dat "$data/NSTSTAND.DAT"
seed kvl_bin_files_fuzz nstparts.dat "$data/NSTPARTS.DAT"
printf '1,0,0,1000,500,0\n2,1000,0,1000,500,90\n' > "$home/KELP.TXT"
seed kelp_files_fuzz layout.txt "$home/KELP.TXT"
# The common-line files: the growth values, a KLP file, a part's source file and a reassignment list.
seed hwt_growth_file_fuzz nsthwt.dat "$data/NSTHWT.DAT"
seed klp_file_fuzz bracket.klp "$demo/BRACKET.KLP"
seed source_file_fuzz n001.osr "$temp/~N001.OSR"
printf '2\n21 21\n5 6\n' > "$home/PAIRS.KlpToolAsin"
seed klp_tool_list_fuzz pairs.txt "$home/PAIRS.KlpToolAsin"
echo "Seeds written to $corpus/"
