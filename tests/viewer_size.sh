#!/usr/bin/env bash
# The viewer as installed: small, and linked to none of the libraries that
# only the main program uses (help, its database, libxdo).
#   viewer_size.sh BUILD_FOLDER
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work" --strip >/dev/null
size=$(stat -c %s "$work/SeekwellViewer")
if [ "$size" -ge 3000000 ]; then
  echo "FAIL: the installed viewer takes $size bytes"
  exit 1
fi
if ldd "$work/SeekwellViewer" | grep -E 'libQt6Help|libQt6Sql|libxdo'; then
  echo "FAIL: the viewer links the libraries above"
  exit 1
fi
echo "PASS: the viewer takes $size bytes and links none of the main program's own libraries"
echo "1 passed, 0 failed"
