#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/program).
# KARVENTO_WERROR=ON makes compiler warnings errors (scripts/test.sh sets it);
# the setting stays in build/ until it is given again.
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
# ccache, where present, makes rebuilds across checkouts cheap; it is optional.
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -n "${KARVENTO_WERROR:-}" ] && options+=(-DKARVENTO_WERROR="$KARVENTO_WERROR")
# EXTRA_CMAKE_ARGS: further options, e.g. -DKARVENTO_SANITIZE=ON (scripts/test-sanitized.sh).
read -r -a extra <<<"${EXTRA_CMAKE_ARGS:-}"
cmake -S . -B "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${options[@]}" "${extra[@]}" >/dev/null
cmake --build "${BUILD_DIR:-build}" -j"$(nproc)"
