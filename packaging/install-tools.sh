#!/usr/bin/env bash
# Installs the Debian packages that making and checking the package need
# (make deb, make deb-check); make test needs none of them. Idempotent.
set -euo pipefail

packages=(
  dpkg-dev           # dpkg-shlibdeps: the package's Depends
  librsvg2-bin       # rsvg-convert: the icon's bitmap sizes
  lintian
  desktop-file-utils # desktop-file-validate
  appstream          # appstreamcli validate
)

exec "$(dirname "$0")/../scripts/install-deps.sh" "${packages[@]}"
