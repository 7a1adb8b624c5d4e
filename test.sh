#!/bin/sh
# Builds the test build (debug, warnings as errors, ASan and UBSan) and runs every test: first the
# core and talmiro-cli with the GUI switched off (no Qt needed), then the desktop program's Qt
# tests on the offscreen platform in a build with the GUI on, then every fuzz target once over
# its seed corpus (a regression run, no new exploration).
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh --gui --fuzz
# The PostgreSQL server is only for the parts database cases over a server: where it cannot be
# installed those cases are skipped with a line of their own, and everything else still runs.
scripts/install-deps.sh --tests || echo "test.sh: postgresql could not be installed; the parts database cases over a server will be skipped" >&2
cmake --preset debug-asan
cmake --build --preset debug-asan
ctest --preset debug-asan -j "$(nproc)"
cmake --preset debug-asan-gui
cmake --build --preset debug-asan-gui
QT_QPA_PLATFORM=offscreen ctest --preset debug-asan-gui -j "$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -j "$(nproc)"
