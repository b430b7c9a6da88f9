#!/usr/bin/env bash
# Checks the package `make deb` made: lintian finds no error (its warnings and
# notes are printed), the desktop entry and the AppStream metadata validate,
# and the package's own test passes: unpacked into a temporary root, its
# launcher run under a virtual display.
#   packaging/check.sh <build folder>
set -euo pipefail
build=${1:-build}
deb=$(ls -t "$build"/dist/kelvorant_*.deb 2>/dev/null | head -1 || true)
[ -f "$deb" ] || { echo "no package in $build/dist: make deb first" >&2; exit 1; }
echo "== $deb"

echo "== lintian"
lintian --info --fail-on error "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
echo "== desktop-file-validate"
desktop-file-validate "$work"/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$work"/usr/share/metainfo/*.metainfo.xml

echo "== the package's test"
"$(dirname "$0")/../scripts/run-tests.sh" "$build" 1 --output-on-failure -L package
