#!/bin/sh
# Builds Talmiro, creates the default installation when there is none, and starts the program.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
cli=build/release/src/shell/cli/talmiro-cli
home="${TALMIRO_HOME:-$HOME/.local/share/talmiro}"
if [ ! -f "$home/suite.ini" ]; then
  "$cli" --home "$home" init --demo
fi
demo="$home/drive_c/zelta/inp/DEMO.MRP"
if [ -f "$demo" ]; then
  "$cli" --home "$home" nest "$demo" || echo "The demo nesting run stopped early."
fi
echo "The installation in $home is ready. The desktop program is not built yet."
