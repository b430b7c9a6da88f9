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

# The tests, and every program they start, run as a user of their own: a home
# and runtime folder made for this run, no session bus (a test that needs one
# starts its own), and so no accessibility bus that the toolkit's bridge would
# start through one; nothing of the desktop the suite is run from.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="disabled:"
export XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache"
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER

cd "$build"
# Tests that use no window still find a display, as under xvfb-run.
DISPLAY=":${numbers[0]}" ctest --resource-spec-file "$work/resources.json" -j "$jobs" "$@"
