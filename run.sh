#!/bin/sh
# Builds Talmiro, installs it into ~/.local the ordinary way (`cmake --install`: talmiro and
# talmiro-cli in ~/.local/bin, the stand-in engine programs in ~/.local/lib/talmiro/engines, the
# desktop entry and the icon in ~/.local/share), creates the default installation (the demo one)
# when there is none, and starts the desktop program. Without a display it says so and runs the
# headless demo instead: the demo parts list nested by talmiro-cli.
set -eu
cd "$(dirname "$0")"
home="${TALMIRO_HOME:-$HOME/.local/share/talmiro}"
prefix="$HOME/.local"
bin="$prefix/bin"

# Installs the build of a preset into the prefix and says where the programs are.
install_build() {
  cmake --install "build/$1" --prefix "$prefix" > /dev/null
  echo "Installed $2 in $bin (the stand-in engines in $prefix/lib/talmiro/engines)."
  case ":$PATH:" in
    *":$bin:"*) ;;
    *) echo "$bin is not on your PATH yet: add the line  PATH=\"\$HOME/.local/bin:\$PATH\"  to ~/.profile" \
            "(or run the programs as $bin/talmiro-cli)." ;;
  esac
}

# The default installation, made by the installed talmiro-cli so that it runs the installed engines.
make_installation() {
  if [ ! -f "$home/suite.ini" ]; then
    "$bin/talmiro-cli" --home "$home" init --demo
  fi
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  scripts/install-deps.sh --gui
  cmake --preset release-gui
  cmake --build --preset release-gui
  install_build release-gui "talmiro and talmiro-cli (and Talmiro in the desktop's menu)"
  make_installation
  exec "$bin/talmiro" --home "$home"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the headless demo instead."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
install_build release "talmiro-cli"
make_installation
demo="$home/drive_c/zelta/inp/DEMO.MRP"
if [ -f "$demo" ]; then
  "$bin/talmiro-cli" --home "$home" nest "$demo" || echo "The demo nesting run did not reach its end (exit status $?)."
fi
echo "The installation in $home is ready; start the desktop program with a display."
