#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or the packages
# named as arguments instead (the Debian package's tools). Idempotent: does
# nothing when every package is already there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libwxgtk3.2-dev libwebkit2gtk-4.1-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev
  libx11-dev libxtst-dev  # the end-to-end test drives setup's and the browser's windows
  libssl-dev  # the fetcher tests' self-signed HTTPS server
  curl  # the fetcher benchmark's floor
  xvfb xauth
  libatspi2.0-dev at-spi2-core dbus-daemon  # the screen-reader test: a bus client on a private bus
  fonts-dejavu-core
  clang libclang-rt-14-dev  # make fuzz: libFuzzer and the sanitizers' runtimes
)

[ $# -gt 0 ] && packages=("$@")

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
