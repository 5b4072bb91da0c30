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
  cmake -S . -B "$dir" -DTD_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" "${TARGETS[@]}"
}

# Unit tests that need a real X display (the X11 present path) get a private Xvfb; the
# end-to-end scripts start their own.
start_display() {
  local n
  for n in $(seq 90 130); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
  Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  export DISPLAY=:$n
}

TARGETS=()
build build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/normal --output-on-failure -L e2e
start_display
ctest --test-dir build/normal --output-on-failure -j"$jobs" -LE e2e

build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTD_SANITIZE=ON -DTD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE e2e

TARGETS=(--target threads_tests)
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTD_TSAN=ON -DTD_BENCH=OFF
ctest --test-dir build/tsan --output-on-failure -L threads
