#!/usr/bin/env bash
# The installed program in a Wayland session: sway without a screen, run as an
# unprivileged user (sway refuses root). The main window is a native Wayland
# window, F12 opens the browser frame, and the exit stores the window's size
# but leaves the stored position alone, which Wayland does not tell a program.
#   wayland_e2e.sh BUILD_FOLDER
set -euo pipefail
build=$1
for tool in sway swaymsg wtype python3 setpriv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" \
  || { echo "SKIP: qt6-wayland is not installed"; exit 77; }

work=$(mktemp -d)
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
chmod 755 "$work"
program=$work/program
cmake --install "$build" --prefix "$program" >/dev/null
crlf() { printf '%s\r\n' "$@"; }
crlf '"R",4,"k1","Astronomy"' >"$program/SEARCHTreeview.dat"
mkdir -p "$program/SearchFiles" "$work/config/Lumbrook" "$work/home" "$work/run"
crlf '"First","first words",""' >"$program/SearchFiles/R.dat"
settings="$work/config/Lumbrook/Lumbrook Web Search.ini"
printf '[Settings]\nSearchServiceBase=http://127.0.0.1:9\nMainLeft=1500\nMainTop=900\n' >"$settings"
printf 'output HEADLESS-1 resolution 1280x1024\n' >"$work/sway.conf"
chmod 700 "$work/run"

as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/config
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM

fail() { echo "FAIL: $*"; tail -20 "$work/program.log" 2>/dev/null || true; exit 1; }
until_true() {
  for _ in $(seq 150); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "$2"
}
"${as[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
until_true 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1' "sway did not start"
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -1)")
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -1)
export WAYLAND_DISPLAY SWAYSOCK
# A keyboard for the session: keys typed later arrive as from a real one.
"${as[@]}" wtype -s 600000 -k Shift_L -k Shift_L >/dev/null 2>&1 &
pids+=($!)

# The windows of the session as "shell|app_id|title" lines.
windows() {
  "${as[@]}" swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("name"):
        print("%s|%s|%s" % (n.get("shell"), n.get("app_id"), n.get("name")))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

(cd "$program" && QT_QPA_PLATFORM=wayland exec "${as[@]}" ./LumbrookSearch >"$work/program.log" 2>&1) &
pid=$!
pids+=($pid)
until_true 'windows | grep -qx "xdg_shell|LumbrookSearch|Lumbrook Software - Web Search"' \
  "the main window did not appear as a native Wayland window"
echo "PASS: the main window is a native Wayland window"

"${as[@]}" wtype -k F12
until_true 'windows | grep -q "^xdg_shell|LumbrookSearch|Lumbrook Web Search - \[First\]$"' \
  "F12 did not open the browser frame with the search"
echo "PASS: F12 opens the browser frame"

"${as[@]}" swaymsg '[title="^Lumbrook Software - Web Search$"] kill' >/dev/null
until_true '! kill -0 "$pid" 2>/dev/null' "the program did not end when its main window closed"
grep -qx 'MainLeft=1500' "$settings" && grep -qx 'MainTop=900' "$settings" \
  || fail "the stored position changed: $(grep Main "$settings" | tr '\n' ' ')"
grep -qx 'MainWidth=[0-9.]*' "$settings" && grep -qx 'MainHeight=[0-9.]*' "$settings" \
  || fail "the size was not stored: $(cat "$settings")"
echo "PASS: the exit stores the size and leaves the position as it was"
