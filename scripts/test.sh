#!/usr/bin/env bash
# Runs every test: the layout of the formatted sources and the shell scripts (check-style.sh),
# then the suite in a normal build (with the end-to-end tests under Xvfb), again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (the end-to-end tests, a fixed-seed
# random-gesture soak and the BMP fuzz target's corpus included), and the threading tests under
# ThreadSanitizer. With clang present the BMP fuzz target also runs under libFuzzer for a while.
# The normal build also builds the benchmarks (not run here) and the Debian packages, which
# lintian and the desktop's validators check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
# Layout and shell scripts first: a finding fails the run before the long builds.
bash scripts/check-style.sh
jobs=$(nproc)
# The end-to-end scripts mostly wait for the program under test, each on a virtual screen of its
# own, so one more of them runs than there are processors.
e2e_jobs=$((jobs + 1))
# A compiler cache, where there is one, makes the builds after the first one quick.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DTD_WERROR=ON "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" "${TARGETS[@]}"
}

# Unit tests that need a real X display (the X11 present path) get a private Xvfb, kept from
# resetting between clients so a test never finds it briefly refusing connections; the
# end-to-end scripts start their own. The X server takes the display's lock itself and, through
# -displayfd, writes its number once it listens (or ends when another server has it, and the next
# is tried): nothing else running at the same time can take the same display.
start_display() {
  local n got fifo
  fifo=$(mktemp -u) && mkfifo "$fifo"
  for n in $(seq "${E2E_FIRST_DISPLAY:-90}" "${E2E_LAST_DISPLAY:-130}"); do
    [ ! -e "/tmp/.X$n-lock" ] || continue
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    got=""
    read -r -t 60 got <"$fifo" || true
    [ "$got" = "$n" ] && break
    kill $xvfb_pid 2>/dev/null || true
  done
  rm -f "$fifo"
  [ "$got" = "$n" ] || { echo "no free display for the unit tests"; exit 1; }
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
}

TARGETS=()
build build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTD_BENCH=ON
ctest --test-dir build/normal --output-on-failure -j"$e2e_jobs" -L e2e
start_display
ctest --test-dir build/normal --output-on-failure -j"$jobs" -LE 'e2e|soak'

# The Debian package pair, made from the normal build.
bash tests/desktop/debian_packages_test.sh build/normal

# Leaks fail the run, except the D-Bus library's own (scripts/lsan.supp). The program started by
# the end-to-end scripts reports into sanitizer_logs, which must stay empty.
build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTD_SANITIZE=ON -DTD_BENCH=OFF -DTD_FUZZ=ON
sanitizer_logs=$PWD/build/sanitize/sanitizer-logs
rm -rf "$sanitizer_logs" && mkdir -p "$sanitizer_logs"
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
# The shipped colouring pages are data: the normal build checks every one of them, and the code
# they go through is under the sanitizers in its own tests, so the six minutes the check takes
# here would find nothing more.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 GTEST_FILTER='-ShippedColouringPages.*' \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE e2e
ASAN_OPTIONS=detect_leaks=1:log_path=$sanitizer_logs/asan UBSAN_OPTIONS=print_stacktrace=1:log_path=$sanitizer_logs/ubsan \
  ctest --test-dir build/sanitize --output-on-failure -j"$e2e_jobs" -L e2e
if [ -n "$(ls -A "$sanitizer_logs")" ]; then
  cat "$sanitizer_logs"/*
  echo "sanitizer reports from the end-to-end runs"
  exit 1
fi
ASAN_OPTIONS=detect_leaks=1 build/sanitize/fuzz/bmp_fuzz tests/fixtures/bmp/good tests/fixtures/bmp/bad
TD_FUZZ_DECODE=1 ASAN_OPTIONS=detect_leaks=1 build/sanitize/fuzz/picture_header_fuzz tests/fixtures/pictures/hostile tests/fixtures/bmp/good

if command -v clang++ >/dev/null 2>&1; then
  TARGETS=(--target bmp_fuzz picture_header_fuzz)
  CC=clang CXX=clang++ build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTD_FUZZ=ON -DTD_SANITIZE=ON -DTD_BENCH=OFF -DTD_WERROR=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
  mkdir -p build/fuzz/corpus
  cp tests/fixtures/bmp/good/* tests/fixtures/bmp/bad/* build/fuzz/corpus/
  build/fuzz/fuzz/bmp_fuzz -max_total_time=60 -malloc_limit_mb=1200 build/fuzz/corpus
  mkdir -p build/fuzz/picture-corpus
  cp tests/fixtures/pictures/hostile/* build/fuzz/picture-corpus/
  build/fuzz/fuzz/picture_header_fuzz -max_total_time=60 -malloc_limit_mb=1200 build/fuzz/picture-corpus
fi

TARGETS=(--target threads_tests)
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTD_TSAN=ON -DTD_BENCH=OFF
ctest --test-dir build/tsan --output-on-failure -L threads
