#!/usr/bin/env bash
# Runs the whole suite of a build folder. Window tests share a display's
# pointer and keyboard focus, so each takes one of several virtual displays of
# its own (ctest resource groups) and they run side by side; plain tests run
# beside them.
#   scripts/run-tests.sh <build folder> [jobs] [further ctest arguments]
set -euo pipefail

build=$1
jobs=${2:-$(nproc)}
shift $(( $# > 1 ? 2 : 1 ))
count=$jobs

servers=()
numbers=()
work=$(mktemp -d)
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Each server picks a free display number itself and writes it once it accepts
# connections.
for i in $(seq "$count"); do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display$i" >/dev/null 2>&1 &
  servers+=($!)
done
for i in $(seq "$count"); do
  for _ in $(seq 200); do
    [ -s "$work/display$i" ] && break
    kill -0 "${servers[$((i - 1))]}" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
  number=$(tr -dc '0-9' <"$work/display$i")
  [ -n "$number" ] || { echo "Xvfb gave no display" >&2; exit 1; }
  numbers+=("$number")
done

# The resource ctest hands out: one slot per display, named by its number.
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  for i in "${!numbers[@]}"; do
    [ "$i" -gt 0 ] && printf ', '
    printf '{"id": "x%s", "slots": 1}' "${numbers[$i]}"
  done
  printf ']}]}\n'
} >"$work/resources.json"

cd "$build"
# Tests that use no window still find a display, as under xvfb-run.
DISPLAY=":${numbers[0]}" ctest --resource-spec-file "$work/resources.json" -j "$jobs" "$@"
