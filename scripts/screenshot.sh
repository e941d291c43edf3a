#!/usr/bin/env bash
# Makes docs/main-window.png, the README's picture: the installed program over
# a few categories and searches, with the preview of the selected search served
# by a small local stand-in for the search service, on a virtual X screen.
# Run it again when the window changes:  bash scripts/screenshot.sh
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBROOK_BUILD:-$here/build}
out=${1:-$here/docs/main-window.png}

bash "$here/scripts/lumbrook.sh" deps
if ! command -v import >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends imagemagick </dev/null
fi
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

work=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
program=$work/program
cmake --install "$build" --prefix "$program" >/dev/null

# A small collection.
crlf() { printf '%s\r\n' "$@"; }
crlf '"R",4,"k1","Astronomy"' '"k1",4,"k11","Exoplanets"' '"k1",4,"k12","Telescopes"' \
     '"R",4,"k2","Cooking"' '"k2",4,"k21","Bread"' '"R",4,"k3","Gardening"' \
     '"R",4,"k4","Travel"' >"$program/SEARCHTreeview.dat"
mkdir -p "$program/SearchFiles" "$program/SearchCatNotes"
crlf '"Transit surveys","exoplanet transit survey results","Tue, Dec 15, 2026 21:40"' \
     '"Habitable zone","habitable zone planets list","Mon, Dec 14, 2026 09:12"' \
     '"JWST spectra","JWST exoplanet atmosphere spectra","Thu, Dec 10, 2026 18:03"' \
     '"Radial velocity","radial velocity method","Wed, Nov 25, 2026 11:27"' \
     >"$program/SearchFiles/k11.dat"
crlf '"Sourdough starter","sourdough starter feeding schedule","Sat, Dec 12, 2026 08:15"' \
     >"$program/SearchFiles/k21.dat"
crlf '"Planets found by the transit method; check the newest catalogue first."' \
     >"$program/SearchCatNotes/k11.dat"

# The search service's stand-in: every page is a short list of results.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$port" >/dev/null 2>&1 <<'PY' &
import http.server, sys, urllib.parse
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        words = urllib.parse.unquote(self.path.partition("sKeyword=")[2]) or "search"
        items = "".join(f"<li><a href='#'>{words.title()} &mdash; result {i}</a>"
                        f"<br><small>A page about {words}, number {i}.</small></li>" for i in range(1, 7))
        body = (f"<html><body style='font-family:sans-serif'><h3>Results for {words}</h3>"
                f"<ol>{items}</ol></body></html>").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Page).serve_forever()
PY
pids+=($!)

# Settings of their own, pointing at the stand-in.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Lumbrook"
printf '[Settings]\nSearchServiceBase=http://127.0.0.1:%s\nMainLeft=0\nMainTop=0\nMainWidth=15600\nMainHeight=10800\n' \
  "$port" >"$XDG_CONFIG_HOME/Lumbrook/Lumbrook Web Search.ini"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1100x760x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Chromium's sandbox cannot run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
(cd "$program" && exec ./LumbrookSearch >"$work/program.log" 2>&1) &
pids+=($!)
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Lumbrook Software - Web Search$' 2>/dev/null | head -1) \
    && [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then echo "the main window did not appear:" >&2; cat "$work/program.log" >&2; exit 1; fi
sleep 2
# Open Astronomy, pick Exoplanets and its first search, with the mouse. The
# window stands at the screen's top left corner: there is no window manager.
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click "${3:-1}"; sleep 0.7; }
click 31 124       # Astronomy's expander
click 100 143      # Exoplanets
click 400 126      # its first search
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+0+0" +repage "$out"
echo "wrote $out"
