#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for SECONDS seconds
# (default 30), starting from its seed corpus in fuzz/corpus/<target>.
# New inputs go to a working corpus in the build folder; a crash leaves its
# input there as crash-* and fails the script.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBROOK_FUZZ_BUILD:-$here/build-fuzz}
seconds=${1:-30}
shift || true

bash "$here/scripts/lumbrook.sh" deps
if ! command -v clang++ >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang </dev/null
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DLUMBROOK_FUZZ=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_recordfile fuzz_treefile fuzz_searchfile fuzz_config fuzz_keywordquery fuzz_transfercheck
           fuzz_bookmarks)
fi

# Leaks of the toolkit's own one-time allocations are not findings.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$work" "$artifacts"
  echo "== $t: seed corpus, then $seconds s"
  # Every seed first, so that a reader change that crashes on one is caught.
  if ! "$build/fuzz/$t" -runs=0 -artifact_prefix="$artifacts/" "$here/fuzz/corpus/$t" >"$artifacts/seeds.log" 2>&1; then
    tail -30 "$artifacts/seeds.log"; failed=1; continue
  fi
  if "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" \
       "$work" "$here/fuzz/corpus/$t" >"$artifacts/run.log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
      "$artifacts/run.log" | sed 's/^/   /' || true
    grep -E '^#[0-9]+.*(cov|DONE)' "$artifacts/run.log" | tail -1 | sed 's/^/   /' || true
  else
    tail -40 "$artifacts/run.log"; failed=1
  fi
done
exit $failed
