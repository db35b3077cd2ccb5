#!/usr/bin/env bash
# Installs the Debian 12 packages Quillbox needs to build, run and test.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev libuchardet-dev libgl-dev libzip-dev libfreexl-dev
  libqt6svg6 qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxcb1-dev libxtst-dev libxdamage-dev
  xvfb xauth imagemagick xdotool poppler-utils
  desktop-file-utils shared-mime-info dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
