#!/usr/bin/env bash
# install-deps.sh [--test]: installs the Debian packages that building and running the program
# need, when any is missing; with --test also those the tests need (virtual screens, window
# managers, the tools that drive and photograph them, GoogleTest, Google Benchmark, the
# validators, lintian, and the style checkers clang-format, shellcheck, flake8 and black).
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libjpeg62-turbo-dev libpng-dev libfreetype-dev libfontconfig-dev libx11-dev libwayland-dev
  fonts-comic-neue fonts-liberation2 fonts-dejavu-core fonts-quicksand
)
if [ "${1:-}" = --test ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps imagemagick openbox sway grim xfwm4 xfce4-panel i3-wm dbus-x11 weston bindfs
    gnome-shell xdg-desktop-portal libglib2.0-bin
    desktop-file-utils appstream lintian shellcheck clang-format flake8 black dpkg-dev
  )
fi
# One query for all of them: a package that is not installed, or not known at all, is missing.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' "${packages[@]}" 2>/dev/null |
  awk '$1 == "ii" { sub(/:.*/, "", $2); print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
