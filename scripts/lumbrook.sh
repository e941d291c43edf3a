#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Lumbrook Search and installs it into its
# program folder; then either starts it ("run") or runs every test ("test").
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBROOK_BUILD:-$here/build}
program_folder=${LUMBROOK_HOME:-${HOME:-$here}/LumbrookSearch}

packages=(cmake make g++ pkg-config qt6-base-dev qt6-webengine-dev libgl-dev libxdo-dev
          libx11-dev xvfb xauth fonts-dejavu-core desktop-file-utils xdotool
          qt6-tools-dev qt6-documentation-tools)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}" </dev/null
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" --prefix "$program_folder"

# Chromium's sandbox cannot run as root; only a root session turns it off.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

case "$mode" in
  run)
    cd "$program_folder"
    exec ./LumbrookSearch
    ;;
  test)
    cd "$build"
    exec ctest --output-on-failure --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
