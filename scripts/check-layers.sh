#!/bin/sh
# Checks the layers of src/: every #include "folder/file.h" names a folder of the including
# file's own layer or of a layer below it. Folders of one layer include each other only in the
# system layer, which is one library. Prints each include that points up and fails if there is one.
# Usage: scripts/check-layers.sh [SRC_DIR]
set -eu
src=${1:-$(dirname "$0")/../src}
src=${src%/}

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" |
awk -v prefix="$src/" '
BEGIN {
  # The layers bottom up. ui/ and base/ may be included from anywhere: base is the lowest layer,
  # the ports sit right above it.
  n = split("base=0 ui=1 platform=2 records=3 suite=4 " \
            "app=5 entry=5 config=5 run=5 patterns=5 batch=5 unload=5 tools=5 exchange=5 drawing=5 " \
            "standins=6 shell/cli=7 shell/qt=7", table, " ")
  for (i = 1; i <= n; i++) { split(table[i], kv, "="); layer[kv[1]] = kv[2] + 0 }
  systemLayer = 5
  bad = 0
}
{
  line = substr($0, length(prefix) + 1)
  file = line; sub(/:.*/, "", file)
  from = file; sub(/\/[^\/]*$/, "", from)
  included = line; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
  if (included !~ /\//) next  # beside the including file
  to = included; sub(/\/[^\/]*$/, "", to)
  if (!(from in layer)) { print file ": folder " from " is not in the layer table"; bad = 1; next }
  if (!(to in layer)) { print file ": includes " included ", folder " to " is not in the layer table"; bad = 1; next }
  if (to == from || layer[to] < layer[from] || (layer[to] == systemLayer && layer[from] == systemLayer)) next
  print file ": includes " included (layer[to] == layer[from] ? " from another folder of its layer" : " from a layer above its own")
  bad = 1
}
END { exit bad }
'
