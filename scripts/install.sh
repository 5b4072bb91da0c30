#!/usr/bin/env bash
# install.sh [PREFIX]: builds the program and installs it as a desktop program under PREFIX
# (default: /usr/local as root, ~/.local otherwise): bin/tikodaub, its menu entry, icon, AppStream
# description, manual page and sample pictures (in share/tikodaub/samples, which only seed each
# user's own picture folder). install.sh --deb makes the Debian packages instead
# (build/release/tikodaub_VERSION_ARCH.deb and tikodaub-data_VERSION_all.deb, for apt install).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target tikodaub td_icons td_docs
if [ "${1:-}" = --deb ]; then
  # The package's library dependencies are read with dpkg-shlibdeps.
  command -v dpkg-shlibdeps >/dev/null || { [ "$(id -u)" = 0 ] || sudo_cmd=sudo; ${sudo_cmd:-} apt-get install -y -qq dpkg-dev; }
  (cd build/release && cpack -G DEB)
  exit 0
fi
prefix=${1:-}
if [ -z "$prefix" ]; then
  if [ "$(id -u)" = 0 ]; then prefix=/usr/local; else prefix=$HOME/.local; fi
fi
cmake --install build/release --prefix "$prefix"
