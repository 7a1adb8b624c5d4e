#!/bin/sh
# Builds the test build (debug, warnings as errors, ASan and UBSan) and runs every test: first the
# core and talmiro-cli with the GUI switched off (no Qt needed), then the desktop program's Qt
# tests on the offscreen platform in a build with the GUI on, then every fuzz target once over
# its seed corpus (a regression run, no new exploration).
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh --gui --fuzz --tests
cmake --preset debug-asan
cmake --build --preset debug-asan
ctest --preset debug-asan -j "$(nproc)"
cmake --preset debug-asan-gui
cmake --build --preset debug-asan-gui
QT_QPA_PLATFORM=offscreen ctest --preset debug-asan-gui -j "$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -j "$(nproc)"
