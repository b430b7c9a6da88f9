#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each: scripts/fuzz.sh FUZZ_BUILD SECONDS.
# Each target starts from the seed corpus in fuzz/corpus/<name> plus what
# earlier runs in this build folder found (kept in FUZZ_BUILD/corpus, never in
# the repository); a crash or a broken property leaves its input in
# FUZZ_BUILD/artifacts and fails the run.
set -euo pipefail
build="$(cd "$1" && pwd)"
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
# The toolkit keeps allocations for the life of the process: leak reports are
# its, not the readers'.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/fuzz_$name.log"
  if "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-" \
      "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} runs in ${seconds}s, clean"
  else
    echo "fuzz_$name: FAILED (log: $log)"
    tail -n 30 "$log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "Failed: ${failed[*]}"; exit 1; }
