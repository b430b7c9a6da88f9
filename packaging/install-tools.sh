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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
