#!/bin/sh
# Builds the test build (debug, warnings as errors, ASan and UBSan) and runs every test.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset debug-asan
cmake --build --preset debug-asan
ctest --preset debug-asan -j "$(nproc)"
