#!/usr/bin/env bash
# Runs every test: the suite in a normal build (with the end-to-end tests under Xvfb), again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the threading tests under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" "${TARGETS[@]}"
}

TARGETS=()
build build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/normal --output-on-failure -j"$jobs" -LE e2e
ctest --test-dir build/normal --output-on-failure -L e2e

build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTD_SANITIZE=ON -DTD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE e2e

TARGETS=(--target threads_tests)
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTD_TSAN=ON -DTD_BENCH=OFF
ctest --test-dir build/tsan --output-on-failure -L threads
