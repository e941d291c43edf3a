#!/usr/bin/env bash
# Every whole-file rewrite is on the disk before it counts as done: the new
# bytes are synchronised, the file renamed over the old one, and then its
# folder synchronised, so that a power cut loses neither. Watched with strace
# over the export writer's own test.
#   durable_writes.sh BUILD_FOLDER
set -u
if ! command -v strace >/dev/null 2>&1; then
  echo "SKIP: strace is not installed" >&2
  exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The leak check of a sanitized build cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
QT_QPA_PLATFORM=offscreen strace -f -e trace=fsync,rename,linkat,openat -o "$log" \
  "$1/tests/tst_exportwriters" appendAndOverwrite >/dev/null 2>&1 || { echo "the writer's test failed"; exit 1; }
# Each commit: the file synchronised, then linked and renamed into place,
# then its folder opened as a folder (not for listing) and synchronised.
awk '
  function fail(why) { print why ": " $0; bad = 1 }
  /linkat\(|rename\(/ {
    if (state == 0) fail("put in place before its bytes were synchronised")
    state = 2; next
  }
  /O_DIRECTORY/ && !/O_NONBLOCK/ && state == 2 { state = 3; next }
  /fsync\(/ {
    if (state == 2) fail("something else synchronised before the folder")
    else if (state == 3) { commits++; state = 0 }
    else state = 1
  }
  END {
    if (state >= 2) fail("the last file put in place has no folder synchronised after it")
    if (commits == 0) { print "no commit seen"; bad = 1 }
    if (!bad) print commits " files put in place, each synchronised before and its folder after"
    exit bad
  }' "$log"
