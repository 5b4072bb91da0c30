#!/usr/bin/env bash
# Builds the program, lays out its portable program folder dist/tikodaub (the executable beside
# "Images", "Clips" and "Bmps") when missing, and starts it. When the program in that folder is
# newer than every file it is built from (and its "Images" folder is there), it starts at once:
# no package check, no build.
set -euo pipefail
cd "$(dirname "$0")/.."
program=dist/tikodaub/tikodaub

# True when some file the program is built from changed after the program was laid out. Tests,
# benchmarks, documentation and the sample sources are not built into it.
sources_changed() {
  [ -x "$program" ] && [ -d dist/tikodaub/Images ] || return 0
  [ -n "$(find . \( -path ./build -o -path ./dist -o -path ./.git -o -path ./tests -o -path ./bench \
    -o -path ./fuzz -o -path ./docs -o -path ./art -o -path ./tools -o -name '*.md' \) -prune \
    -o -newer "$program" -print -quit)" ]
}

if sources_changed; then
  bash scripts/install-deps.sh
  # Configured once (without the tests, whose libraries a user need not have); the build itself
  # configures again when the build files change.
  grep -qx 'BUILD_TESTING:BOOL=OFF' build/release/CMakeCache.txt 2>/dev/null ||
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build build/release -j"$(nproc)" --target tikodaub
  bash scripts/layout-dist.sh build/release/tikodaub dist/tikodaub
fi
exec "$program"
