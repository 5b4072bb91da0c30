#!/usr/bin/env bash
# Builds the program, lays out its portable program folder dist/tikodaub (the executable beside
# "Images", "Clips" and "Bmps") when missing, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target tikodaub
bash scripts/layout-dist.sh build/release/tikodaub dist/tikodaub
exec dist/tikodaub/tikodaub
