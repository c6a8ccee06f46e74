#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/program).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
# ccache, where present, makes rebuilds across checkouts cheap; it is optional.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# EXTRA_CMAKE_ARGS: further options, e.g. -DKARVENTO_SANITIZE=ON (scripts/test-sanitized.sh).
read -r -a extra <<<"${EXTRA_CMAKE_ARGS:-}"
cmake -S . -B "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "${extra[@]}" >/dev/null
cmake --build "${BUILD_DIR:-build}" -j"$(nproc)"
