#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Lumbrook Search and installs it into its
# program folder; then either starts it ("run") or runs every test ("test").
# "sanitize" builds the programs and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own and runs every test;
# "deps" only installs what is missing. LUMBROOK_WERROR=ON (as CI sets it) makes
# every compiler warning an error.
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBROOK_BUILD:-$here/build}
program_folder=${LUMBROOK_HOME:-${HOME:-$here}/LumbrookSearch}

packages=(cmake make g++ pkg-config qt6-base-dev libicu-dev libxml2-dev qt6-webengine-dev libgl-dev libxdo-dev
          libx11-dev xvfb xauth fonts-dejavu-core desktop-file-utils xdotool strace
          qt6-tools-dev qt6-documentation-tools openbox x11-utils libglib2.0-bin appstream
          qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme qt6-wayland sway wtype
          libqt6sql6-sqlite)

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

# Chromium's sandbox cannot run as root; only a root session turns it off.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

case "$mode" in
  deps)
    exit 0
    ;;
  sanitize)
    asan_build=${LUMBROOK_ASAN_BUILD:-$here/build-asan}
    cmake -S "$here" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBROOK_SANITIZE=ON \
      -DLUMBROOK_WERROR="${LUMBROOK_WERROR:-OFF}"
    cmake --build "$asan_build" -j "$(nproc)"
    # Leaks are looked for in this program's code; the toolkit's and the
    # system libraries' own one-time allocations are left out. The browser
    # engine frees some of its own objects with a sized delete of another
    # type, inside its library, which the check would report in every test
    # that closes a page.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    cd "$asan_build"
    exec ctest --output-on-failure --timeout 1200
    ;;
esac

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBROOK_WERROR="${LUMBROOK_WERROR:-OFF}"
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" --prefix "$program_folder" --strip

case "$mode" in
  run)
    # The menu entry is a convenience: the program starts without it.
    bash "$here/scripts/desktop-menu.sh" "$program_folder" \
      || echo "The desktop's menu entry could not be added; starting the program all the same." >&2
    cd "$program_folder"
    exec ./LumbrookSearch
    ;;
  test)
    cd "$build"
    exec ctest --output-on-failure --timeout 600
    ;;
  *)
    echo "usage: $0 run|test|sanitize|deps" >&2
    exit 2
    ;;
esac
