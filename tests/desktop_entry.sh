#!/usr/bin/env bash
# The program's place in the desktop: what the install puts into the prefix
# (menu entry, icons, software-centre description) passes the desktop's own
# checks, the run command's copy goes into the user's data folder, and the
# entry starts the installed program in its program folder. Run on an X
# screen by with_openbox.sh.
#   desktop_entry.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
for tool in desktop-file-validate appstreamcli gio xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
# A program folder whose name the entry must quote and escape. (GLib finds
# no program behind an Exec with "%%" in its path, so no "%" here.)
program="$work/Lumbrook Search \"\$1\""
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$program" >/dev/null
entry="$program/share/applications/lumbrook-search.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'Name=Lumbrook Search' "$entry" || fail "Name"
grep -qx 'Categories=Network;WebBrowser;Utility;' "$entry" || fail "Categories"
grep -qx 'Icon=lumbrook-search' "$entry" || fail "Icon"
appstreamcli validate --no-net "$program/share/metainfo/software.lumbrook.LumbrookSearch.metainfo.xml" \
  || fail "appstreamcli validate"

# The PNG icons at their sizes (width and height from the header), the SVG a drawing.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for s in 48 128; do
  png="$program/share/icons/hicolor/${s}x${s}/apps/lumbrook-search.png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  [ "$(size "$png")" = "${s}x${s}" ] || fail "$png is $(size "$png")"
done
svg="$program/share/icons/hicolor/scalable/apps/lumbrook-search.svg"
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" && grep -q '<rect ' "$svg" || fail "SVG"

# The run command's copy in the user's data folder.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
bash "$source/scripts/desktop-menu.sh" "$program"
user_entry="$XDG_DATA_HOME/applications/lumbrook-search.desktop"
cmp -s "$entry" "$user_entry" || fail "the user's entry"
for s in 48x48/apps/lumbrook-search.png 128x128/apps/lumbrook-search.png scalable/apps/lumbrook-search.svg; do
  [ -f "$XDG_DATA_HOME/icons/hicolor/$s" ] || fail "the user's icon $s"
done

# The desktop starts the entry: the installed program, in its own folder.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# On the X screen, whatever platform the caller's tests use.
unset QT_QPA_PLATFORM
(cd / && gio launch "$user_entry") || fail "gio launch"
for _ in $(seq 100); do
  for p in $(pgrep -x LumbrookSearch || true); do
    [ "$(readlink "/proc/$p/exe")" = "$program/LumbrookSearch" ] && pid=$p
  done
  [ -n "$pid" ] && break
  sleep 0.2
done
[ -n "$pid" ] || fail "the program did not start"
[ "$(readlink "/proc/$pid/cwd")" = "$program" ] || fail "started in $(readlink "/proc/$pid/cwd")"
# Its first window: the licence agreement of a first start.
shown=
for _ in $(seq 150); do
  shown=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | head -1 || true)
  [ -n "$shown" ] && break
  sleep 0.2
done
[ -n "$shown" ] || fail "the program showed no window"
echo "first window: $(xdotool getwindowname "$shown")"
echo "desktop entry: ok"
