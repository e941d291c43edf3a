#!/usr/bin/env bash
# Puts the desktop entry and icons of the program installed in PROGRAM_FOLDER
# into the user's data folder, so that the desktop's menu shows the program.
#   desktop-menu.sh PROGRAM_FOLDER
set -euo pipefail
folder=$1
data=${XDG_DATA_HOME:-${HOME:?neither XDG_DATA_HOME nor HOME is set}/.local/share}
mkdir -p "$data/applications"
cp "$folder/share/applications/lumbrook-search.desktop" "$data/applications/"
for size in 48x48 128x128 scalable; do
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$folder/share/icons/hicolor/$size/apps/"lumbrook-search.* "$data/icons/hicolor/$size/apps/"
done
# Menus that keep a cache learn of the entry now; without the tools they look
# at the folder themselves.
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$data/applications" >/dev/null 2>&1 || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" >/dev/null 2>&1 || true
fi
