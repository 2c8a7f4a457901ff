#!/usr/bin/env bash
# Installs the Debian packages the build, the program, the tests and the package need, when any
# is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimpleini-dev nlohmann-json3-dev libsqlite3-dev
  libnova-dev
  libopencc-dev libopencc-data opencc unicode-data libbz2-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  fonts-noto-cjk xvfb xauth
  dpkg-dev file lintian appstream desktop-file-utils help2man librsvg2-bin
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
