#!/usr/bin/env bash
# The figures of growing collections in one table (see the README). Generates
# the collections once into a folder of its own, then takes every figure in a
# fresh process, in a display with a window manager when the machine has Xvfb
# and Openbox, offscreen otherwise. Build first with either README command.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bench=${LUMBROOK_BUILD:-$here/build}/tests/bench_scale
data=${LUMBROOK_BENCH_DATA:-${TMPDIR:-/tmp}/lumbrook-bench}
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ ! -f "$data/links300k.html" ]; then
  mkdir -p "$data"
  echo "Generating the collections into $data" >&2
  QT_QPA_PLATFORM=offscreen "$bench" --generate "$data"
fi
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $openbox $xvfb 2>/dev/null || true' EXIT
  sleep 1
  DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
  openbox=$!
  sleep 1
  export DISPLAY=$display
  unset QT_QPA_PLATFORM
fi
"$bench" "$data"
