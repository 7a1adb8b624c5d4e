#!/bin/sh
# Installs the Debian packages the build needs, and only those that are missing.
# Usage: scripts/install-deps.sh [--gui] [--fuzz] [--bench] [--tests]
set -eu

packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libsimpleini-dev libcli11-dev libarchive-dev libsqlite3-dev libpq-dev locales"
for option in "$@"; do
  case "$option" in
    --gui) packages="$packages qt6-base-dev adwaita-icon-theme fonts-dejavu-core" ;;
    --fuzz) packages="$packages clang libclang-rt-dev" ;;
    # The parts database tests over a server start a throwaway cluster of their own.
    --tests) packages="$packages postgresql" ;;
    # The benchmarks include the desktop program's.
    --bench) packages="$packages libbenchmark-dev qt6-base-dev adwaita-icon-theme fonts-dejavu-core" ;;
    *) echo "install-deps: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: the packages$missing are missing and neither root nor sudo is available" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
if ! $as_root apt-get install -y --no-install-recommends $missing; then
  $as_root apt-get update
  # shellcheck disable=SC2086
  $as_root apt-get install -y --no-install-recommends $missing
fi
