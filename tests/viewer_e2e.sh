#!/usr/bin/env bash
# The installed viewer, run as a copy named after a category key that holds
# dots, in a program folder of its own: Enter on the first search starts the
# default browser (a stand-in made the default through a desktop entry) with
# exactly that search's keyword text, and the viewer ends.
set -euo pipefail
viewer=$1
dir=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$dir"' EXIT
key="lun.janv.52004140509"
cp "$viewer" "$dir/$key"
mkdir -p "$dir/SearchFiles" "$dir/bin" "$dir/share/applications" "$dir/config"
printf '"Owls","owl facts?","Tue, Sep 2, 2014 16:53:07"\r\n"Cats, big","lion tiger",""\r\n' \
  > "$dir/SearchFiles/$key.dat"
cat > "$dir/bin/firefox" <<'SCRIPT'
#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done > "$BROWSER_LOG"
SCRIPT
printf '#!/bin/sh\necho lumbrook-test-browser.desktop\n' > "$dir/bin/xdg-mime"
chmod +x "$dir/bin/firefox" "$dir/bin/xdg-mime"
printf '[Desktop Entry]\nType=Application\nName=Test browser\nExec=firefox %%u\n' \
  > "$dir/share/applications/lumbrook-test-browser.desktop"

export PATH="$dir/bin:$PATH" XDG_DATA_HOME="$dir/share" XDG_CONFIG_HOME="$dir/config"
export BROWSER_LOG="$dir/args" QT_QPA_PLATFORM=xcb
"$dir/$key" &
pid=$!

wid=""
for _ in $(seq 200); do
  wid=$(xdotool search --name '^Lumbrook - Web Search Viewer$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: the viewer's window did not appear"; exit 1; }
# Every copy has the one window class that the viewer entries name.
xprop -id "$wid" WM_CLASS | grep -q '"SeekwellViewer"$' \
  || { echo "FAIL: the viewer's window class is $(xprop -id "$wid" WM_CLASS)"; exit 1; }
xdotool windowfocus --sync "$wid"
# The viewer may end on the key's press, before its release is sent to a
# window that is gone; what counts is checked below.
xdotool key --window "$wid" Return 2>/dev/null || true

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: the viewer is still running"; exit 1; fi
wait "$pid" || { echo "FAIL: the viewer ended with an error"; exit 1; }
for _ in $(seq 50); do [ -s "$dir/args" ] && break; sleep 0.1; done
got=$(cat "$dir/args" 2>/dev/null || true)
if [ "$got" != "[owl facts?]" ]; then
  echo "FAIL: the browser was started with: $got"
  exit 1
fi
echo "1 passed, 0 failed"
