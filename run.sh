#!/bin/sh
# Builds Talmiro, creates the default installation (the demo one) when there is none, and starts
# the desktop program. Without a display it says so and runs the headless demo instead: the demo
# parts list nested by talmiro-cli.
set -eu
cd "$(dirname "$0")"
home="${TALMIRO_HOME:-$HOME/.local/share/talmiro}"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  scripts/install-deps.sh --gui
  cmake --preset release-gui
  cmake --build --preset release-gui
  cli=build/release-gui/src/shell/cli/talmiro-cli
  if [ ! -f "$home/suite.ini" ]; then
    "$cli" --home "$home" init --demo
  fi
  exec build/release-gui/src/shell/qt/talmiro --home "$home"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the headless demo instead."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
cli=build/release/src/shell/cli/talmiro-cli
if [ ! -f "$home/suite.ini" ]; then
  "$cli" --home "$home" init --demo
fi
demo="$home/drive_c/zelta/inp/DEMO.MRP"
if [ -f "$demo" ]; then
  "$cli" --home "$home" nest "$demo" || echo "The demo nesting run stopped early."
fi
echo "The installation in $home is ready; start the desktop program with a display."
