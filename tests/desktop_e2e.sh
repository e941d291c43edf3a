#!/usr/bin/env bash
# The installed program as a person uses it, under Openbox (run by
# with_openbox.sh): keys sent with xdotool, window states read with xprop.
#   desktop_e2e.sh BUILD_FOLDER
set -euo pipefail
build=$1
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
program=$work/program
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
cmake --install "$build" --prefix "$program" >/dev/null

crlf() { printf '%s\r\n' "$@"; }
crlf '"R",4,"k1","Astronomy"' >"$program/SEARCHTreeview.dat"
mkdir -p "$program/SearchFiles"
crlf '"First","first words",""' '"Second","second words",""' >"$program/SearchFiles/R.dat"
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Lumbrook"
settings="$XDG_CONFIG_HOME/Lumbrook/Lumbrook Web Search.ini"
# Nothing answers there: the pages fail at once, the windows do not care.
printf '[Settings]\nSearchServiceBase=http://127.0.0.1:9\n' >"$settings"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*"; xprop -root _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW; exit 1; }
# Waits up to ten seconds for a condition.
until_true() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "$2"
}
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
state() { xprop -id "$1" _NET_WM_STATE WM_STATE 2>/dev/null; }
maximised() { state "$1" | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ'; }
normal() { state "$1" | grep -q 'window state: Normal' && ! state "$1" | grep -q HIDDEN; }
top() { [ "$(printf '%d' "$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')")" -eq "$1" ]; }
title() { xprop -id "$1" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//'; }

start() {
  (cd "$program" && exec ./LumbrookSearch >"$work/program.log" 2>&1) &
  pid=$!
}

# 1. The main window opens maximised.
start
until_true '[ -n "$(window "^Lumbrook Software - Web Search$")" ]' "the main window did not appear"
main=$(window "^Lumbrook Software - Web Search$")
until_true 'maximised $main' "the main window is not maximised"
echo "PASS: the main window opens maximised"

# 2. Two searches: the second window is the one shown, maximised, on top.
xdotool windowactivate --sync "$main"
xdotool key F12
until_true '[ -n "$(window "^Lumbrook Web Search")" ]' "the browser frame did not appear"
frame=$(window "^Lumbrook Web Search")
until_true '[ "$(title $frame)" = "Lumbrook Web Search - [First]" ]' "the first search is not shown"
until_true 'maximised $frame' "the frame is not maximised"
xdotool windowactivate --sync "$main"
xdotool key Down
sleep 0.3
xdotool key F12
until_true '[ "$(title $frame)" = "Lumbrook Web Search - [Second]" ]' "the second search is not shown"
until_true 'top $frame' "the frame is not on top"
echo "PASS: the second search shows in its own maximised window on top"

# 3. Closing the frame brings a minimised main window back, maximised.
xdotool windowminimize --sync "$main"
until_true '! normal $main' "the main window did not minimise"
xdotool windowactivate --sync "$frame"
xdotool key alt+F4
until_true '[ -z "$(window "^Lumbrook Web Search")" ]' "the frame did not close"
until_true 'normal $main' "the main window did not come back"
until_true 'maximised $main' "the main window came back not maximised"
echo "PASS: closing the frame brings the main window back"

xdotool windowactivate --sync "$main"
xdotool key alt+F4
until_true '! kill -0 $pid 2>/dev/null' "the program did not end"
pid=

# 4. A message box of the start is on top of the splash and has the focus.
printf '[Settings]\nSearchServiceBase=http://127.0.0.1:9\nMainLeft=not a number\n' >"$settings"
start
until_true '[ -n "$(window "^Error loading Lumbrook Seekwell$")" ]' "the start-up box did not appear"
box=$(window "^Error loading Lumbrook Seekwell$")
until_true 'top $box' "the start-up box is not on top"
until_true '[ "$(printf "%d" "$(xprop -root _NET_ACTIVE_WINDOW | sed "s/.*# //")")" -eq $box ]' \
  "the start-up box has no focus"
xdotool windowactivate --sync "$box"
xdotool key Return
until_true '[ -n "$(window "^Lumbrook Software - Web Search$")" ]' "the start did not go on"
echo "PASS: a start-up box is on top"
echo "4 passed, 0 failed"
