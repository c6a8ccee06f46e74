#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs the suite there.
# The game_* tests are left out: they compile and play the Java templates and
# run no C++ of ours, so the sanitizers have nothing to watch in them. The
# example and pipeline tests stay: they run the sanitized `karvento convert`.
# This build exists for the tests alone: KARVENTO_TESTS_ONLY leaves out the
# benchmarks and the tools that no test runs. -O1 is the level the sanitizers
# are made for (every memory access still checked, about a quarter less
# compile time than -O2), and -g1 keeps the file and line of every frame in a
# report while dropping the variables' debugging information, which only a
# debugger reads.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-sanitize BUILD_TYPE=RelWithDebInfo BUILD_FLAGS="-O1 -g1 -DNDEBUG" \
  EXTRA_CMAKE_ARGS="-DKARVENTO_SANITIZE=ON -DKARVENTO_TESTS_ONLY=ON" scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# A sanitizer report fails the test that caused it.
# Leaks are left to the fuzz targets: the widget tests hold caches of Qt and
# fontconfig until exit, which the leak checker would report as ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -E '^game_'
